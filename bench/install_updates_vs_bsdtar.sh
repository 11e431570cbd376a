#!/usr/bin/env bash
# Times the module update installation (qvmtool install-updates, the viewer's
# installer without a window) against bsdtar, side by side in one hyperfine
# run, and prints the figures that must hold:
#   installing a 200 MB update of 500 modules   at most 1.3 x bsdtar -xf
#   a second run over 1,000 logged archives     under 100 ms
# The installation checks every entry before any module is replaced, as
# bsdtar does not; it still reads each entry's data once.
# Usage: bench/install_updates_vs_bsdtar.sh BUILD_DIR (-DQVL_BENCH=ON, Release)
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR}")
qvmtool=$build/tools/qvmtool/qvmtool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

echo "== making the update archives in $work"
mkdir -p "$work/src/modules" "$work/big" "$work/many"
for m in $(seq -w 0 499); do
    head -c 419430 /dev/urandom >"$work/src/modules/m$m.qvm"
done
"$qvmtool" rar create "$work/big/mods.qvu" --base "$work/src" modules
rm -rf "$work/src/modules" && mkdir -p "$work/src/modules"
for a in $(seq -w 0 999); do
    echo "module $a" >"$work/src/modules/s$a.qvm"
    "$qvmtool" rar create "$work/many/upd$a.qvu" --base "$work/src" "modules/s$a.qvm"
done
ls -l "$work/big/mods.qvu"

hyperfine --warmup 2 --runs 10 --export-json "$work/install.json" \
    --prepare "rm -rf $work/prog && mkdir $work/prog && $qvmtool clear-update-log" \
    -n bsdtar "bsdtar -xf $work/big/mods.qvu -C $work/prog" \
    -n install "$qvmtool install-updates $work/prog $work/big"

mkdir -p "$work/prog2"
echo "first run: $("$qvmtool" install-updates "$work/prog2" "$work/many" | grep -c installed) installed"
hyperfine --warmup 3 --runs 20 --export-json "$work/logged.json" \
    -n logged "$qvmtool install-updates $work/prog2 $work/many"

python3 - "$work/install.json" "$work/logged.json" <<'PY'
import json, sys
ok = True
results = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
ratio = results["install"] / results["bsdtar"]
ok &= ratio <= 1.3
print(f"Install 200 MB: installer {results['install']:.3f}s, bsdtar {results['bsdtar']:.3f}s, "
      f"ratio {ratio:.2f} (limit 1.3) {'ok' if ratio <= 1.3 else 'TOO SLOW'}")
logged = json.load(open(sys.argv[2]))["results"][0]["median"]
ok &= logged < 0.1
print(f"1,000 logged archives: {logged * 1000:.1f} ms (limit 100 ms) "
      f"{'ok' if logged < 0.1 else 'TOO SLOW'}")
sys.exit(0 if ok else 1)
PY

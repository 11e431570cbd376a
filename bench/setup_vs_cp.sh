#!/usr/bin/env bash
# Times qvlsetup against the plain tools doing the same work, side by side in
# one hyperfine run each, and prints the two ratios that must hold:
#   installing 500 MB (plain files and a stored RAR)   at most 1.2 x cp -r + bsdtar -xf
#   uninstalling 10,000 logged files                   at most 3   x rm -r
# Usage: bench/setup_vs_cp.sh BUILD_DIR (built with -DQVL_BENCH=ON, Release)
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR}")
qvmtool=$build/tools/qvmtool/qvmtool
qvlsetup=$build/src/setup/qvlsetup
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The installations' registry values and entries stay in here.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data LC_ALL=C
unset XDG_RUNTIME_DIR
mkdir -p "$HOME"

echo "== making 500 MB of components in $work"
mkdir -p "$work/big/plain" "$work/big/archived/data" "$work/many/files"
for f in $(seq -w 0 49); do
    head -c 5242880 /dev/urandom >"$work/big/plain/p$f.bin"
    head -c 5242880 /dev/urandom >"$work/big/archived/data/a$f.bin"
done
"$qvmtool" rar create "$work/big/data.rar" --base "$work/big/archived" data
rm -rf "$work/big/archived"
printf 'Source=%s/big/\nGroup=Plain\nAdditems=*.bin\nEnd\nGroup=Archived\nAdditems=@data.rar\nEnd\n' \
    "$work" >"$work/big/setup.ini"
for f in $(seq -w 0 9999); do
    echo "$f" >"$work/many/files/f$f.txt"
done
printf 'Source=%s/many/files/\nGroup=Many\nAdditems=*.txt\nEnd\n' "$work" >"$work/many/setup.ini"

hyperfine --warmup 1 --runs 5 --export-json "$work/install.json" \
    --prepare "rm -rf $work/out && mkdir $work/out" \
    -n "cp+bsdtar" "cp -r $work/big/plain/. $work/out/ && bsdtar -xf $work/big/data.rar -C $work/out" \
    -n qvlsetup "$qvlsetup --silent --dest $work/out/ --no-desktop --no-group $work/big/setup.ini"
rm -rf "$work/out"

"$qvlsetup" --silent --dest "$work/installed/" --no-desktop --no-group "$work/many/setup.ini" >/dev/null
hyperfine --warmup 1 --runs 10 --export-json "$work/uninstall.json" \
    --prepare "rm -rf $work/u && cp -a $work/installed $work/u" \
    -n rm "rm -r $work/u" \
    -n qvlsetup "$qvlsetup --silent $work/u/setup.log"

python3 - "$work/install.json" "$work/uninstall.json" <<'PY'
import json, sys
ok = True
for path, what, base, limit in ((sys.argv[1], "Install", "cp+bsdtar", 1.2),
                                (sys.argv[2], "Uninstall", "rm", 3.0)):
    results = {r["command"]: r["median"] for r in json.load(open(path))["results"]}
    ratio = results["qvlsetup"] / results[base]
    verdict = "ok" if ratio <= limit else "TOO SLOW"
    ok &= ratio <= limit
    print(f"{what}: qvlsetup {results['qvlsetup']:.3f}s, {base} {results[base]:.3f}s, "
          f"ratio {ratio:.2f} (limit {limit}) {verdict}")
sys.exit(0 if ok else 1)
PY

#!/usr/bin/env bash
# Times TRAR against bsdtar on the same stored archives, side by side in one
# hyperfine run, and prints the two ratios that must hold:
#   Extract of 200 MB in 2,000 files   at most 1.25 x bsdtar -xf
#   List of 20,000 entries             at most 1.5  x bsdtar -tf
# Usage: bench/rar_vs_bsdtar.sh BUILD_DIR (built with -DQVL_BENCH=ON, Release)
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR}")
qvmtool=$build/tools/qvmtool/qvmtool
bench=$build/bench/bench_rar
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
format=${QVL_BENCH_RAR_FORMAT:-rar4}
flags=()
[ "$format" = rar5 ] && flags+=(--rar5)

echo "== making the archives ($format) in $work"
mkdir -p "$work/big/files" "$work/many/files"
for d in $(seq -w 0 19); do
    mkdir -p "$work/big/files/d$d"
    for f in $(seq -w 0 99); do
        head -c 104857 /dev/urandom >"$work/big/files/d$d/f$f.bin"
    done
done
"$qvmtool" rar create "$work/big.rar" "${flags[@]}" --base "$work/big" files
for d in $(seq -w 0 199); do
    mkdir -p "$work/many/files/d$d"
    for f in $(seq -w 0 99); do
        echo "$d $f" >"$work/many/files/d$d/f$f.txt"
    done
done
"$qvmtool" rar create "$work/many.rar" "${flags[@]}" --base "$work/many" files
rm -rf "$work/big/files" "$work/many/files"
ls -l "$work/big.rar" "$work/many.rar"

mkdir -p "$work/out"
hyperfine --warmup 3 --runs 20 --export-json "$work/extract.json" \
    --prepare "rm -rf $work/out && mkdir $work/out" \
    -n bsdtar "bsdtar -xf $work/big.rar -C $work/out" \
    -n TRAR "$bench extract $work/big.rar $work/out/"
hyperfine --warmup 2 --runs 20 --export-json "$work/list.json" \
    -n bsdtar "bsdtar -tf $work/many.rar" \
    -n TRAR "$bench list $work/many.rar"

python3 - "$work/extract.json" "$work/list.json" <<'PY'
import json, sys
ok = True
for path, what, limit in ((sys.argv[1], "Extract", 1.25), (sys.argv[2], "List", 1.5)):
    results = {r["command"]: r["median"] for r in json.load(open(path))["results"]}
    ratio = results["TRAR"] / results["bsdtar"]
    verdict = "ok" if ratio <= limit else "TOO SLOW"
    ok &= ratio <= limit
    print(f"{what}: TRAR {results['TRAR']:.3f}s, bsdtar {results['bsdtar']:.3f}s, "
          f"ratio {ratio:.2f} (limit {limit}) {verdict}")
sys.exit(0 if ok else 1)
PY

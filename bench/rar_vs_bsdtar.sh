#!/usr/bin/env bash
# Times TRAR against bsdtar on the same stored archives and prints the two
# ratios that must hold:
#   Extract of 200 MB in 2,000 files   at most 1.1 x bsdtar -xf
#   List of 20,000 entries             at most 1.5 x bsdtar -tf
# The archives and the extracted files lie on a RAM disk (/dev/shm), so that
# the disk does not drown the difference, and the two programs run in turns
# (bsdtar first in one round, TRAR first in the next), so that a busy moment
# of a shared machine falls on both alike.
# Usage: bench/rar_vs_bsdtar.sh BUILD_DIR (built with -DQVL_BENCH=ON, Release)
# QVL_BENCH_RAR_FORMAT=rar5 times RAR 5 archives; QVL_BENCH_ROUNDS the rounds.
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR}")
qvmtool=$build/tools/qvmtool/qvmtool
bench=$build/bench/bench_rar
work=$(mktemp -d /dev/shm/qvl-rar-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
format=${QVL_BENCH_RAR_FORMAT:-rar4}
rounds=${QVL_BENCH_ROUNDS:-20}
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

python3 - "$work" "$bench" "$rounds" <<'PY'
import shutil, statistics, subprocess, sys, time

work, bench, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
out = f"{work}/out"

def timed(command, fresh_target):
    if fresh_target:
        shutil.rmtree(out, ignore_errors=True)
        subprocess.run(["mkdir", out], check=True)
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start

def compare(what, commands, fresh_target, limit):
    times = {name: [] for name in commands}
    for round in range(rounds + 2):  # the first two warm the caches
        order = list(commands) if round % 2 == 0 else list(reversed(commands))
        for name in order:
            seconds = timed(commands[name], fresh_target)
            if round >= 2:
                times[name].append(seconds)
    median = {name: statistics.median(values) for name, values in times.items()}
    ratio = median["TRAR"] / median["bsdtar"]
    verdict = "ok" if ratio <= limit else "TOO SLOW"
    print(f"{what}: TRAR {median['TRAR']:.3f}s, bsdtar {median['bsdtar']:.3f}s, "
          f"ratio {ratio:.2f} (limit {limit}) {verdict}", flush=True)
    return ratio <= limit

extract = compare("Extract", {
    "bsdtar": ["bsdtar", "-xf", f"{work}/big.rar", "-C", out],
    "TRAR": [bench, "extract", f"{work}/big.rar", f"{out}/"],
}, True, 1.1)
listing = compare("List", {
    "bsdtar": ["bsdtar", "-tf", f"{work}/many.rar"],
    "TRAR": [bench, "list", f"{work}/many.rar"],
}, False, 1.5)
sys.exit(0 if extract and listing else 1)
PY

#!/usr/bin/env bash
# qvmtool install-updates end to end, with archives made by qvmtool rar
# create: the result lines and exit status, the update log across runs and
# clear-update-log, and runs killed with SIGKILL at random moments, after
# which every module is either the old one or the new one, whole.
set -euo pipefail
qvmtool=$1
runs=${QVL_KILL_RUNS:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

modules=24
mkdir -p "$work/old/modules" "$work/new/modules" "$work/prog" "$work/updates"
for i in $(seq -w 1 $modules); do
    head -c 400000 /dev/zero | tr '\0' 'o' >"$work/old/modules/m$i.qvm"
    head -c 400000 /dev/zero | tr '\0' 'n' >"$work/new/modules/m$i.qvm"
done
touch -d '2020-01-01 00:00:00' "$work"/old/modules/*
touch -d '2024-01-01 00:00:00' "$work"/new/modules/*
"$qvmtool" rar create "$work/updates/mods.qvu" --base "$work/new" modules
printf 'not an update' >"$work/updates/readme.txt"
printf 'no RAR archive' >"$work/updates/broken_qvu.rar"
reset_program() {
    rm -rf "$work/prog/modules" && cp -a "$work/old/modules" "$work/prog/modules"
    "$qvmtool" clear-update-log
}

# A first run installs and reports the broken archive; a second passes over
# the installed one without testing it.
reset_program
if out=$("$qvmtool" install-updates "$work/prog" "$work/updates" 2>/dev/null); then
    fail "a failed test exits 0"
fi
[[ "$(sort <<<"$out")" == $'installed MODS.QVU\ntest-failed BROKEN_QVU.RAR' ]] || fail "first run: $out"
cmp -s "$work/prog/modules/m01.qvm" "$work/new/modules/m01.qvm" || fail "module not installed"
[[ ! -x "$work/prog/modules/m01.qvm" ]] || fail "an installed module is executable"
rm "$work/updates/broken_qvu.rar"
out=$("$qvmtool" install-updates "$work/prog" "$work/updates") || fail "second run failed"
[[ "$out" == "up-to-date MODS.QVU" ]] || fail "second run: $out"
"$qvmtool" clear-update-log
cp -a "$work/old/modules/m02.qvm" "$work/prog/modules/m02.qvm"
out=$("$qvmtool" install-updates "$work/prog" "$work/updates") || fail "run after clearing failed"
[[ "$out" == "installed MODS.QVU" ]] || fail "after clearing the log: $out"

# Killed at a random moment of a whole run: each module old or new.
reset_program
start=$(date +%s%N)
"$qvmtool" install-updates "$work/prog" "$work/updates" >/dev/null
whole=$((($(date +%s%N) - start) / 1000))  # microseconds
torn_runs=0
for run in $(seq 1 "$runs"); do
    reset_program
    "$qvmtool" install-updates "$work/prog" "$work/updates" >/dev/null 2>&1 &
    sleep "$(awk -v us=$((RANDOM * RANDOM % whole)) 'BEGIN { printf "%.6f", us / 1e6 }')"
    kill -9 $! 2>/dev/null || true
    wait $! 2>/dev/null || true
    new=0
    for i in $(seq -w 1 $modules); do
        module="$work/prog/modules/m$i.qvm"
        if cmp -s "$module" "$work/new/modules/m$i.qvm"; then
            new=$((new + 1))
        elif ! cmp -s "$module" "$work/old/modules/m$i.qvm"; then
            fail "run $run: m$i.qvm is neither old nor new"
        fi
    done
    if ((new > 0 && new < modules)); then torn_runs=$((torn_runs + 1)); fi
done
echo "qvmtool install-updates: ok ($runs killed runs, $torn_runs stopped between modules)"

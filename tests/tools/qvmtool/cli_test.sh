#!/usr/bin/env bash
# Drives qvmtool as a script would and compares its output line by line.
set -u
tool=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # expect NAME EXPECTED-OUTPUT COMMAND...
    local name=$1 expected=$2
    shift 2
    local actual
    actual=$("$@" 2>&1)
    if [ "$actual" != "$expected" ]; then
        echo "FAIL $name"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
        failures=$((failures + 1))
    fi
}

"$tool" build "$data/shop.src" -o "$work/shop.qvm" || exit 1
"$tool" build "$data/genind.src" -o "$work/genind.qvm" || exit 1

expect games "$(printf 'Ödland\t0301\t%s\t1\nZork\t0200\t%s\t1' \
    "$("$tool" games "$work/shop.qvm" | cut -f3 | head -1)" \
    "$("$tool" games "$work/shop.qvm" | cut -f3 | tail -1)")" "$tool" games "$work/shop.qvm"
expect english "$(printf 'English tip\nFür alle / for all\n')" \
    "$tool" block "$work/shop.qvm" tips
expect german "$(printf 'Deutscher Tipp\nFür alle / for all\n')" \
    "$tool" block "$work/shop.qvm" TIPS --cheatlng german
expect mark-b "$(printf 'Für alle / for all\n')" "$tool" block "$work/shop.qvm" tips --mark B
expect errlink "$(printf 'Missing text.\n')" "$tool" block "$work/shop.qvm" nolink
expect find-miss "-1 0" "$tool" find "$work/shop.qvm" nothing
expect find-key "0 0" "$tool" find "$work/shop.qvm" "[issuee]"
expect bad-option "usage: qvmtool block --mark takes E, G, B or M" \
    "$tool" block "$work/shop.qvm" tips --mark X
expect missing-module "qvmtool: Could not open neccessary file to run QVL (none.qvm)!" \
    "$tool" games "$work/none.qvm"

# A bad source names file and line, fails, and writes nothing.
expect broken "qvmtool: $data/broken.src:3: expected a number from 0 to 255, found \"x\"" \
    "$tool" build "$data/broken.src" -o "$work/broken.qvm"
"$tool" build "$data/broken.src" -o "$work/broken.qvm" 2>/dev/null && failures=$((failures + 1))
[ -e "$work/broken.qvm" ] && { echo "FAIL broken source left a file"; failures=$((failures + 1)); }
ls "$work" | grep -q XXXX && { echo "FAIL temporary file left"; failures=$((failures + 1)); }

[ $failures -eq 0 ] && echo "qvmtool command line: all checks passed"
exit $failures

#!/usr/bin/env bash
# qvmtool rar end to end: what create writes, list, test and extract read back
# in both formats; a damaged archive makes test and extract say so and fail.
set -euo pipefail
qvmtool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/src/GAME/sub"
printf 'alpha\r\n' >"$work/src/GAME/a.txt"
printf 'beta' >"$work/src/GAME/sub/b.txt"
touch -d '2001-02-03 04:05:06' "$work/src/GAME/a.txt"

for format in "" --rar5; do
    archive="$work/t$format.rar"
    "$qvmtool" rar create "$archive" $format --base "$work/src" --comment "hi" GAME
    listing=$("$qvmtool" rar list "$archive")
    expected=$(printf 'comment\thi\nGAME\t0\t0\nGAME/a.txt\t7\t7\t2001-02-03 04:05:06\t00000020\n')
    [[ "$(cut -f1-3 <<<"$listing" | head -2)" == "$(cut -f1-3 <<<"$expected" | head -2)" ]] ||
        fail "list $format: $listing"
    grep -qF "$(sed -n 3p <<<"$expected")" <<<"$listing" || fail "list $format time: $listing"
    "$qvmtool" rar test "$archive" >/dev/null || fail "test $format"
    "$qvmtool" rar extract "$archive" "$work/out$format" --flat game/sub/B.TXT >/dev/null
    [[ "$(cat "$work/out$format/sub/b.txt")" == beta ]] || fail "extract --flat $format"

    # One flipped data byte: reported as code 12, exit status 1.
    sed 's/alpha/alphA/' "$archive" >"$work/bad.rar"
    if out=$("$qvmtool" rar test "$work/bad.rar"); then fail "damaged test $format passed"; fi
    grep -qF $'error\t12\tCRC error, data damaged' <<<"$out" || fail "no error 12: $out"
    if "$qvmtool" rar extract "$work/bad.rar" "$work/bad$format" >/dev/null; then
        fail "damaged extract $format passed"
    fi
    [[ ! -e "$work/bad$format/GAME/a.txt" && -e "$work/bad$format/GAME/sub/b.txt" ]] ||
        fail "damaged extract $format wrote the wrong files"
done
echo "qvmtool rar: ok"

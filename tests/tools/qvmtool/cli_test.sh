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

# Positions counted by hand from the source: "Issue 3" and its line end take
# bytes 0-8, the block "tips" 9-72 (six lines and the end-of-block line), so
# the first entry list starts at 73 (position 75) and is 74 bytes long.
expect games "$(printf 'Ödland\t0301\t75\t1\nZork\t0200\t149\t1')" "$tool" games "$work/shop.qvm"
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
ls -A "$work" | grep -q '\.new-' && { echo "FAIL temporary file left"; failures=$((failures + 1)); }

# The benchmarks compare runs on generated databases, so the same arguments
# must keep giving the same bytes.
"$tool" gen "$work/gen" --systems 2 --games 40 --entries 3 --seed 5 >/dev/null
expect gen-bytes "$(printf '%s\n' \
    'bdbad7f7298d787961a159844bda1499  USER1.QVM' \
    'e95537ade8dbf9af66afdabdb7a28336  USER2.QVM' \
    '5ed1214958e71a0596170a642fbbc205  genind.qvm' \
    'e4ed2769989ed5ce3b12810bca8905d3  sys1.qvm' \
    '7fe48f8de1241adcb7cb4ecc6ab5fc48  sys2.qvm' \
    'c6beecd8c2cc25600c5eab4333d455f9  systems.qvm')" \
    env LC_ALL=C bash -c "cd '$work/gen' && md5sum *"

# File-system errors and damaged modules end with a message and status 1.
status() {  # status NAME EXPECTED-STATUS COMMAND...
    local name=$1 expected=$2
    shift 2
    "$@" >/dev/null 2>&1
    local actual=$?
    if [ "$actual" != "$expected" ]; then
        echo "FAIL $name: status $actual, expected $expected"
        failures=$((failures + 1))
    fi
}
expect gen-unwritable \
    "qvmtool: filesystem error: cannot create directories: No such file or directory [/proc/x/y/]" \
    "$tool" gen /proc/x/y
status gen-unwritable 1 "$tool" gen /proc/x/y
status rar-unwritable 1 "$tool" rar create /proc/x/y.rar --base "$data" shop.src
printf 'not a module' >"$work/short.qvm"
expect damaged "qvmtool: Damaged module $work/short.qvm: shorter than one directory record" \
    "$tool" games "$work/short.qvm"
status damaged 1 "$tool" games "$work/short.qvm"

# The side windows' readers on a small database: news topics and a text that
# starts with an empty line, the patch list whose first line is never a
# patch, and the module statistics with the alternate folder as an option and
# as the stored setting.
side=$work/side
mkdir -p "$side/alt" "$work/config/quorvel98"
for module in systems arcade news patchlst; do
    "$tool" build "$data/side/$module.src" -o "$side/$module.qvm" || exit 1
done
mv "$side/news.qvm" "$side/NEWS.QVM"
"$tool" build "$data/genind.src" -o "$side/genind.qvm" || exit 1
"$tool" build "$data/genind.src" -o "$side/alt/EXTRA.QVM" || exit 1
expect topics "$(printf 'Welcome\twelcome\n\tNo bar')" "$tool" topics "$side" NEWS.QVM
expect topics-german "$(printf 'Willkommen\twelcome\n\tNo bar')" \
    "$tool" topics "$side" news.qvm --cheatlng german
expect topic "Hello" "$tool" topic "$side" NEWS.QVM welcome
expect topic-missing "Missing text." "$tool" topic "$side" NEWS.QVM "No bar"
expect patches "$(printf '%s\n' $'status\t~G first line' $'Shared\tshared.zip\t1 KB\t1998-01-01' \
    $'English\ta&b.zip\t2 KB\t1998-02-02')" "$tool" patches "$side"
stats_rows=$(printf '%s\n' $' ARCADE.QVM\t#1141\t1\t2\t2\t1\t1\t1\t0\t0' \
    $' EXTRA.QVM\t#1143\t1\t0\t1\t1\t1\t0\t0\t0' \
    $' GONE.QVM\t#1142\t1\t1\t1\t0\t0\t0\t0\t1' \
    $'#1144\t-\t2\t2\t3\t2\t2\t1\t0\t0' $'#1145\t-\t3\t3\t4\t2\t2\t1\t0\t1')
expect stats "$stats_rows" "$tool" stats "$side" Arcade --altmoddir "$side/alt"
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel 98]\r\n"AltModDir"="%s"\r\n' \
    "$side/alt/" >"$work/config/quorvel98/HKEY_CURRENT_USER.reg"
expect stats-setting "$stats_rows" env XDG_CONFIG_HOME="$work/config" "$tool" stats "$side" Arcade
expect stats-no-system 'usage: qvmtool stats no system tab named "Pong"' \
    "$tool" stats "$side" Pong --altmoddir "$side/alt"

# The HTML export without a window: one cheat language only; the web site in
# each ZIP's note is this user's setting.
expect export-usage "usage: qvmtool export needs --cheatlng english or german" \
    "$tool" export "$side" Arcade
status export-both 1 "$tool" export "$side" Arcade --cheatlng both --out "$work/both"
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel 98]\r\n"WebSite"="%s"\r\n' \
    "http://site.example/" >"$work/config/quorvel98/HKEY_CURRENT_USER.reg"
status export 0 env XDG_CONFIG_HOME="$work/config" "$tool" export "$side" Arcade \
    --cheatlng english --out "$work/exp"
expect export-index "$(printf '%s\r\n' \
    'Pac-Man::p::Link::/cgi-bin/ext.cgi?pacman2:: External Link: Pac-Man [Link]::link.gif::-1' \
    'Pac-Man::p::HTML::/cgi-bin/dl.cgi?dir=cheats2&file=arcade_pacman3_arcadeqvm_html.zip&desc=Pages:: Download Pac-Man [HTML]::html.gif::-1')" \
    cat "$work/exp/arcade_eng.ind"
expect export-note "$(printf '%s\r\n' ---------------------------------------- \
    'Downloaded from QVL Online - http://site.example/' ----------------------------------------)" \
    bsdtar -xOf "$work/exp/arc/arcade_eng/arcade_pacman3_arcadeqvm_html.zip" qvlnetcc.txt
expect export-no-system 'qvmtool: No system named "Pong" in '"$work/gen/" \
    "$tool" export "$work/gen" Pong --cheatlng english --out "$work/exp"

[ $failures -eq 0 ] && echo "qvmtool command line: all checks passed"
exit $failures

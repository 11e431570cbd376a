#!/usr/bin/env bash
# The built setup folder as a user meets it: install without a window, find
# the viewer in the menus and on the desktop, start it, uninstall it again and
# find nothing of it left.
set -u
setup=$1
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export LC_ALL=C QT_QPA_PLATFORM=offscreen
unset XDG_RUNTIME_DIR DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME/Desktop"
dest="$work/My Games/Quorvel 98/"

"$setup/qvlsetup" --silent --dest "$dest" --menu >"$work/install.out" 2>&1 ||
    fail "install: $(cat "$work/install.out")"
for file in qvl98 systems.qvm lang_ger.qvm faq_ger.txt modules/pc.qvm modules/psx.qvm USER1.QVM setup.log; do
    [ -f "$dest$file" ] || fail "not installed: $file"
done
for entry in "$HOME/Desktop/Quorvel 98.desktop" "$XDG_DATA_HOME/applications/Quorvel 98.desktop" \
    "$XDG_DATA_HOME/applications/Quorvel 98/Uninstall Quorvel 98.desktop" \
    "$XDG_CONFIG_HOME/menus/applications-merged/Quorvel 98.menu"; do
    [ -f "$entry" ] || fail "no entry $entry"
done
grep -qx "Exec=\"${dest}qvl98\"" "$HOME/Desktop/Quorvel 98.desktop" ||
    fail "desktop entry does not start the viewer: $(cat "$HOME/Desktop/Quorvel 98.desktop")"
"${dest}qvl98" --version >/dev/null 2>&1 || fail "the installed viewer does not start"

# Uninstall as the menu entry does, without its question.
uninstaller=$(sed -n 's/^Exec="\([^"]*\)" .*/\1/p' "$XDG_DATA_HOME/applications/Quorvel 98/Uninstall Quorvel 98.desktop")
"$uninstaller" --silent "${dest}setup.log" >"$work/uninstall.out" 2>&1 ||
    fail "uninstall: $(cat "$work/uninstall.out")"
[ -e "$dest" ] && fail "left in the installation folder: $(find "$dest")"
left=$(find "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$work/My Games" -type f ! -name 'HKEY_*' 2>/dev/null | sort)
[ -z "$left" ] || fail "left behind: $left"
grep -q 'Quorvel 98\]' "$XDG_CONFIG_HOME"/quorvel98/HKEY_CURRENT_USER.reg && fail "settings key left"

[ "$failures" -eq 0 ] && echo "setup folder: install and uninstall passed"
exit $((failures > 0))

#!/usr/bin/env bash
# The viewer in a real notification area: started with "/t" it shows only its
# icon, a double click brings the window, and the tray menu's Close answered
# with Yes ends the program with its settings saved.
set -u
viewer=$1
. "$(dirname "$0")/../../support/xsession.sh"
if ! command -v wmdocker >/dev/null; then
    echo "SKIP: wmdocker (a notification area) is not installed"
    exit 77
fi
start_x_session
wmdocker >/dev/null 2>&1 &
children=("$!")
# The notification area must be there before the viewer looks for it.
timeout 30 xdotool search --sync --name "^Docker\$" >/dev/null
viewer_home '"ShowAbout"=dword:00000000'
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../../support/lsan-xcb.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

"$viewer" /t >/dev/null 2>"$work/viewer.err" &
program=$!
children+=("$program")
main_windows() {
    xdotool search --onlyvisible --name "^Quorvel '98 - " 2>/dev/null | wc -l
}
icon=$(timeout 30 xdotool search --sync --name "^Quorvel '98\$" | head -n 1)
if [ -z "$icon" ]; then
    echo "FAIL: no tray icon"
    exit 1
fi
if [ "$(main_windows)" -ne 0 ]; then
    echo "FAIL: a start with /t shows the window"
    exit 1
fi

xdotool mousemove --window "$icon" 12 12 click --repeat 2 --delay 80 1
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Quorvel '98 - " | head -n 1)
if [ -z "$window" ]; then
    echo "FAIL: a double click on the icon did not bring the window"
    exit 1
fi

# The tray menu's Close, answered with Yes, ends the program.
xdotool mousemove --window "$icon" 12 12 click 3
sleep 0.5
xdotool key --clearmodifiers Up Return
sleep 0.5
xdotool key --clearmodifiers Return
if ! timeout 30 tail --pid="$program" -f /dev/null; then
    echo "FAIL: Close answered with Yes did not end the program"
    exit 1
fi
wait "$program"
status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: the viewer ended with status $status:"
    cat "$work/viewer.err"
    exit 1
fi
if ! grep -q '"mainh"' "$settings"; then
    echo "FAIL: the settings were not saved when the program ended"
    exit 1
fi

#!/usr/bin/env bash
# The global hotkey under a real X server and window manager: first the
# hotkey and window raising on their own (hotkey_x11_test), then the viewer
# itself, called over a full-screen window and back from minimised, and the
# viewer's end when the X server goes away.
set -u
viewer=$1
x11test=$2
. "$(dirname "$0")/../../support/xsession.sh"
start_x_session
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../../support/lsan-xcb.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

if ! "$x11test"; then
    echo "FAIL: hotkey_x11_test"
    exit 1
fi

viewer_home '"ShowAbout"=dword:00000000'
# The run ends with the X server gone, where the toolkit ends the program at
# once and skips all clean-up: nothing it leaves is a leak of ours.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$viewer" >/dev/null 2>"$work/viewer.err" &
program=$!
children+=("$program")
window=$(timeout 30 xdotool search --sync --onlyvisible --name "Quorvel '98 - " | head -n 1)
if [ -z "$window" ]; then
    echo "FAIL: the viewer showed no window"
    cat "$work/viewer.err"
    exit 1
fi

# Waits up to 5 seconds for the command to succeed.
wait_for() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
inactive() { ! active "$1"; }

coproc cover { exec "$x11test" --cover; }
children+=("$cover_PID")
read -r -t 30 cover_window <&"${cover[0]}"
if ! wait_for active "$cover_window"; then
    echo "FAIL: the full-screen window did not become active"
    exit 1
fi
xdotool key ctrl+alt+d
if ! wait_for active "$window"; then
    echo "FAIL: Ctrl+Alt+D did not bring the viewer over the full-screen window"
    exit 1
fi

xdotool windowminimize --sync "$window"
wait_for inactive "$window"
xdotool key ctrl+alt+d
if ! wait_for active "$window"; then
    echo "FAIL: Ctrl+Alt+D did not bring the minimised viewer back"
    exit 1
fi

# The display going away ends the viewer, without a crash or a hang.
kill "$xserver"
if ! timeout 30 tail --pid="$program" -f /dev/null; then
    echo "FAIL: the viewer did not end when its X server went away"
    exit 1
fi
wait "$program"
status=$?
# A crash or undefined behaviour is a fault.
if [ "$status" -ge 128 ] || grep -q "ERROR: AddressSanitizer\|runtime error" "$work/viewer.err"; then
    echo "FAIL: the viewer ended badly ($status) when its X server went away:"
    cat "$work/viewer.err"
    exit 1
fi
echo "PASS"

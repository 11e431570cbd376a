#!/usr/bin/env bash
# The main window opens where it was closed, start after start, under a real
# X server and window manager: closing saves the place that the next start
# restores, so nothing creeps.
set -u
viewer=$1
. "$(dirname "$0")/../../support/xsession.sh"
start_x_session
# 300,200 800x600: mainx, mainy, mainw, mainh.
viewer_home '"ShowAbout"=dword:00000000' '"mainx"=dword:0000012c' '"mainy"=dword:000000c8' \
    '"mainw"=dword:00000320' '"mainh"=dword:00000258'

first=
for cycle in 1 2 3 4 5; do
    "$viewer" >/dev/null 2>&1 &
    program=$!
    children=("$program")
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "Quorvel '98 - " | head -n 1)
    if [ -z "$window" ]; then
        echo "FAIL: no window in cycle $cycle"
        exit 1
    fi
    place=$(xdotool getwindowgeometry "$window" | grep -o 'Position: [0-9,]*\|Geometry: [0-9x]*' | tr '\n' ' ')
    echo "cycle $cycle: $place"
    first=${first:-$place}
    if [ "$place" != "$first" ]; then
        echo "FAIL: the window moved from '$first' to '$place'"
        exit 1
    fi
    # Closed as a user closes it, through the window manager.
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    if ! timeout 30 tail --pid="$program" -f /dev/null; then
        echo "FAIL: the viewer did not end when its window was closed"
        exit 1
    fi
    children=()
done

#!/usr/bin/env bash
# The main window opens where it was closed, start after start, under a real
# X server and window manager: closing saves the place that the next start
# restores, so nothing creeps.
set -u
viewer=$1
for tool in Xvfb openbox xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xserver=$!
trap 'kill ${program:-} ${wm:-} "$xserver" 2>/dev/null; wait; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
wm=$!

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work
mkdir -p "$HOME" "$XDG_CONFIG_HOME/quorvel98" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
settings=$XDG_CONFIG_HOME/quorvel98/HKEY_CURRENT_USER.reg
# 300,200 800x600: mainx, mainy, mainw, mainh.
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel 98]\r\n"Version"="1.42"\r\n%s\r\n%s\r\n%s\r\n%s\r\n%s\r\n' \
    '"ShowAbout"=dword:00000000' '"mainx"=dword:0000012c' '"mainy"=dword:000000c8' \
    '"mainw"=dword:00000320' '"mainh"=dword:00000258' >"$settings"

first=
for cycle in 1 2 3 4 5; do
    "$viewer" >/dev/null 2>&1 &
    program=$!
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
    program=
done

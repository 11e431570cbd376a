#!/usr/bin/env bash
# Times the global hotkey: from Ctrl+Alt+D pressed through XTest to the
# viewer's window being the active one (the window manager's
# _NET_ACTIVE_WINDOW), 50 times, over a full-screen window, under Xvfb with
# openbox. Must hold: median under 30 ms, worst under 100 ms.
# Usage: bench/hotkey_latency.sh BUILD_DIR (built with -DQVL_BENCH=ON, Release)
set -u
build=$(realpath "${1:?usage: $0 BUILD_DIR}")
. "$(dirname "$0")/../tests/support/xsession.sh"
start_x_session
viewer_home '"ShowAbout"=dword:00000000'
"$build/sample/db/qvl98" >/dev/null 2>&1 &
children+=("$!")
window=$(timeout 30 xdotool search --sync --onlyvisible --name "Quorvel '98 - " | head -n 1)
if [ -z "$window" ]; then
    echo "the viewer showed no window"
    exit 1
fi
"$build/bench/bench_hotkey" "$window"

# A private X server with a real window manager for one test. Source it, then
# call start_x_session: it skips the test (exit 77) where Xvfb, openbox or
# xdotool are missing, and otherwise exports DISPLAY and QT_QPA_PLATFORM=xcb,
# sets `xserver` (the server's process id) and `work` (a temporary folder),
# and at exit stops the processes named in `children`, the window manager and
# the server, and removes the folder.
children=()

start_x_session() {
    local tool display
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
    trap 'kill "${children[@]}" ${wm:-} "$xserver" 2>/dev/null; wait; rm -rf "$work"' EXIT
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        sleep 0.1
    done
    if [ ! -e "/tmp/.X11-unix/X$display" ]; then
        echo "SKIP: Xvfb could not start a display"
        exit 77
    fi
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
    # The socket can appear before the server takes connections; a window
    # manager started then would end at once.
    for _ in $(seq 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.1
    done
    start_window_manager || start_window_manager || {
        echo "FAIL: openbox could not manage the test display"
        exit 1
    }
}

# Starts openbox and waits until it manages the screen: until then,
# activation requests go nowhere. False when it ended or never took over.
start_window_manager() {
    openbox >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 300); do
        kill -0 "$wm" 2>/dev/null || return 1
        if ! xdotool getactivewindow 2>&1 | grep -q "claims not to support\|Can't open"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# A settings file for the viewer in a fresh home under $work; its lines follow
# the settings key's header.
viewer_home() {
    export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work
    mkdir -p "$HOME" "$XDG_CONFIG_HOME/quorvel98" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    settings=$XDG_CONFIG_HOME/quorvel98/HKEY_CURRENT_USER.reg
    {
        printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel 98]\r\n"Version"="1.42"\r\n'
        printf '%s\r\n' "$@"
    } >"$settings"
}

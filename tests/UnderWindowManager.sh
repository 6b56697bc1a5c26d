#!/usr/bin/env bash
# Runs a test program (the arguments) on a virtual display of its own with a window manager, for the
# screen tests that need one (stacking, window frames), which the offscreen platform cannot give. The
# display's number is the one Xvfb finds free, so runs side by side never meet; Xvfb and openbox go when
# the test ends, however it ends. Without them, or without xdotool that clicks as the clerk does
# (scripts/setup.sh installs all three), the test is skipped (77).
set -u
for program in Xvfb openbox xdotool; do
    if ! command -v "$program" >/dev/null; then
        echo "$program is not installed: run scripts/setup.sh tests" >&2
        exit 77
    fi
done
work=$(mktemp -d)
server=""
manager=""
watcher=""
stop() {
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null
    [ -n "$manager" ] && kill "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    [ -n "$manager" ] && wait "$manager" 2>/dev/null
    [ -n "$server" ] && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM INT HUP

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
# openbox runs its start-up command once it manages the screen. PAYROLL_OPENBOX_CONFIG names another
# configuration of it (a taller title bar).
config=()
[ -n "${PAYROLL_OPENBOX_CONFIG:-}" ] && config=(--config-file "$PAYROLL_OPENBOX_CONFIG")
openbox --sm-disable "${config[@]}" --startup "touch $work/managing" >"$work/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 200); do
    [ -e "$work/managing" ] && break
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.05
done
if [ ! -e "$work/managing" ]; then
    echo "openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi
# Should this script be killed outright, the display and its window manager still go.
(
    while kill -0 $$ 2>/dev/null; do sleep 1; done
    kill "$manager" "$server" 2>/dev/null
) >/dev/null 2>&1 &
watcher=$!

# A test may hold the window manager still a while, as a busy machine does.
PAYROLL_WINDOW_MANAGER_PID=$manager QT_QPA_PLATFORM=xcb "$@"

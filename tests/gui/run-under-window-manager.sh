#!/bin/sh
# Runs a window test under a window manager, as every desktop has one: run through
# run-window-test.sh, it starts the manager named first (openbox, metacity) on the test's own
# display and runs the rest of the line once the manager has taken the display. A manager
# frames, places, sizes and activates the windows itself, which a bare X server leaves to the
# program.
manager=$1
shift
log=$(mktemp)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -f "$log"' EXIT
started=$(date +%s)
late() {
    [ $(($(date +%s) - started)) -gt 60 ]
}
# A manager that has taken the display names its own window on the root window; until then
# the program's windows would go unmanaged. A server under load may turn the manager away at
# first: it starts again.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if [ -z "$pid" ] || ! kill -0 $pid 2>/dev/null; then
        if late; then
            echo "run-under-window-manager: $manager did not take the display:" >&2
            cat "$log" >&2
            exit 1
        fi
        "$manager" >"$log" 2>&1 &
        pid=$!
    elif late; then
        echo "run-under-window-manager: $manager did not take the display in time" >&2
        exit 1
    fi
    sleep 0.05
done
"$@"

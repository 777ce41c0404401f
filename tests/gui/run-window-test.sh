#!/bin/sh
# Runs a window test on the current display, or on a virtual one when there is none. Under
# the leak checker, what the system's GUI libraries keep until exit is not our leak.
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"

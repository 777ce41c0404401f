#!/bin/sh
# Runs a window test on an X server of its own, so that tests running side by side never see
# each other's windows, pointer or keys. Under the leak checker, what the system's GUI
# libraries keep until exit is not our leak.
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
# The leak checker's reading of the thread-local blocks that the GL driver's libraries get
# when loaded guesses their bounds from the bytes before them, and now and then reads far off
# and crashes at exit, depending only on where the heap put them; without following
# __tls_get_addr it leaves those blocks alone.
ASAN_OPTIONS="intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export ASAN_OPTIONS
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$number"' EXIT
# The server writes its display number once it accepts clients.
tries=0
while [ ! -s "$number" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 500 ] || ! kill -0 $server 2>/dev/null; then
        echo "run-window-test: no X server" >&2
        exit 1
    fi
    sleep 0.01
done
DISPLAY=":$(cat "$number")" "$@"

#!/bin/sh
# Runs a test program under valgrind's memcheck, which sees the reads that the GL driver makes
# on our behalf (client arrays, shader state), and fails when an invalid read or write, or a
# jump on uninitialised memory, has the driver or our own code on its stack. What the
# toolkit's libraries report of their own (wx's string compares, the dynamic loader) is not
# ours and is left aside. Fails too when the program itself fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
valgrind --error-limit=no --num-callers=40 --log-file="$log" "$@"
status=$?
awk '
    /== (Invalid (read|write)|Conditional jump|Use of uninitialised|Invalid free)/ {
        if (record && ours) { print record; found = 1 }
        record = $0; ours = 0; next
    }
    /==[0-9]+== *$/ { if (record && ours) { print record; found = 1 } record = ""; ours = 0; next }
    record { record = record "\n" $0; if ($0 ~ /swrast_dri|: (\(anonymous namespace\)::)?qel/) ours = 1 }
    END { if (record && ours) { print record; found = 1 } exit found }
' "$log"
found=$?
[ $status -eq 0 ] && [ $found -eq 0 ]

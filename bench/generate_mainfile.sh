#!/bin/sh
# Writes a C++ source of about LINES lines to standard output that is nearly all main file:
# small functions with if/else, loops, switches and comments, and a class every 40 functions.
# Usage: bench/generate_mainfile.sh LINES
set -eu
awk -v lines="${1:?usage: generate_mainfile.sh LINES}" 'BEGIN {
    print "// Generated: small functions, a class every 40 functions."
    print "#include <cstddef>"
    n = 3
    for (f = 0; n < lines; ++f) {
        if (f % 40 == 0) {
            c = f / 40
            printf "/* Class %d keeps a counter. */\n", c
            printf "class Counter%d {\npublic:\n    explicit Counter%d(int start) : value(start) {}\n", c, c
            printf "    int next() { return ++value; }\n    int get() const { return value; }\n\n"
            printf "private:\n    int value;\n};\n\n"
            n += 11
        }
        printf "// Function %d mixes branches and loops.\n", f
        printf "int function%d(int a, int b)\n{\n    int sum = 0;\n", f
        printf "    for (int i = 0; i < a; ++i) {\n        if (i %% 3 == 0)\n            sum += i;\n"
        printf "        else if (i %% 3 == 1)\n            sum -= b;\n        else\n            sum ^= i;\n    }\n"
        printf "    while (sum > 1000)\n        sum /= 2; /* keep it small */\n"
        printf "    switch (b & 3) {\n    case 0:\n        return sum;\n    case 1:\n        return sum + 1;\n"
        printf "    default:\n        break;\n    }\n    return sum - b;\n}\n\n"
        n += 25
    }
}'

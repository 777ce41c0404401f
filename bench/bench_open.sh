#!/bin/sh
# Opening a source file end to end in ravo against the anchor clang++-14 -fsyntax-only on the
# same file with the same arguments: from the Open source command to the first frame of the
# main file's column, with recursive output on (the whole translation unit written by gccfe
# and read back). Budget: 2x the anchor. The two run in turn, round after round, and the
# medians are compared, since the machine is shared and single runs swing. The parts: parse
# (the command to the parse's end, dialogs included), read (to the column opened: the read
# thread, the text and the block tree) and first frame (to that column drawn).
#   bench/bench_open.sh [build-dir [rounds [source [arguments]]]]
# By default googletest's own gtest.cc (6,800 lines over the C++ standard library), which no
# test uses. Needs bench_open and gccfe built; starts Xvfb when there is no display.
set -eu
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
rounds=${2:-7}
source=$(realpath "${3:-/usr/src/googletest/googletest/src/gtest.cc}")
gtest=/usr/src/googletest/googletest
arguments=${4:-"-std=c++17 -I$gtest -I$gtest/include"}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$rounds" "$source" "$arguments"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }

echo "source: $source"
echo "arguments: $arguments"
: >"$work/rounds"
round=1
while [ "$round" -le "$rounds" ]; do
    start=$(now)
    # shellcheck disable=SC2086 # the arguments are words, as gccfe receives them
    clang++-14 -fsyntax-only $arguments "$source"
    anchor=$(echo "$(now) $start" | awk '{ printf "%.3f", $1 - $2 }')
    times=$("$build/bench/bench_open" "$build/gccfe" "$PWD/resources/default.prf" "$work" \
        "$source" "$arguments" 2>"$work/log") || { cat "$work/log" >&2; exit 1; }
    echo "$anchor $times" >>"$work/rounds"
    echo "$round $anchor $times" | awk '{ printf "round %d: clang++ -fsyntax-only %.3f s | open to first frame %.3f s = %.2fx (parse %.3f, read %.3f, first frame %.3f)\n", $1, $2, $3, $3 / $2, $4, $5, $6 }'
    round=$((round + 1))
done

# The median of each column: anchor, total, parse, read, first frame, and each round's ratio.
awk '{ print $0, $2 / $1 }' "$work/rounds" | awk '
    { for (i = 1; i <= NF; ++i) value[i, NR] = $i; fields = NF }
    END {
        for (i = 1; i <= fields; ++i) {
            for (j = 1; j <= NR; ++j) sorted[j] = value[i, j]
            for (j = 2; j <= NR; ++j)
                for (k = j; k > 1 && sorted[k - 1] > sorted[k]; --k) {
                    t = sorted[k]; sorted[k] = sorted[k - 1]; sorted[k - 1] = t
                }
            median[i] = NR % 2 ? sorted[(NR + 1) / 2] : (sorted[NR / 2] + sorted[NR / 2 + 1]) / 2
        }
        printf "median of %d rounds: clang++ -fsyntax-only %.3f s | open to first frame %.3f s = %.2fx of the anchor (budget 2x; median of the rounds'"'"' ratios %.2fx)\n", NR, median[1], median[2], median[2] / median[1], median[6]
        printf "median parts, as shares of the median total: parse %.3f s (%.0f%%), read %.3f s (%.0f%%), first frame %.3f s (%.0f%%)\n", median[3], 100 * median[3] / median[2], median[4], 100 * median[4] / median[2], median[5], 100 * median[5] / median[2]
    }'

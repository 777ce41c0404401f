#!/bin/sh
# Times gccfe against clang++-14 -fsyntax-only with the same arguments (the anchor) on
# generated main-file-heavy units of 40,000 and 160,000 lines (bench/generate_mainfile.sh), a
# translation unit that includes <wx/wx.h> and the largest source file of this project,
# writing the whole translation unit and with -fxmllocalscope; and their peak memory (maximum
# resident set size). The commands alternate in rounds (the machine's load falls on all of
# them alike) and each figure is the median of its rounds; the time ratio is the median of the
# rounds' own ratios, which a drift of the machine's speed between rounds leaves alone. Run by
# hand from the repository:
# bench/bench_gccfe.sh [build-dir] [rounds, default 7].
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-7}
gccfe=$(realpath "$build/gccfe")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bench/generate_mainfile.sh 40000 >"$work/main40k.cpp"
bench/generate_mainfile.sh 160000 >"$work/main160k.cpp"
printf '#include <wx/wx.h>\nint main() { return 0; }\n' >"$work/wx.cpp"
largest=$(find "$PWD/src" "$PWD/frontend" -name '*.cpp' -printf '%s %p\n' | sort -n | tail -1 | cut -d' ' -f2)
wxflags=$(wx-config --cxxflags)
projectflags="-std=c++17 -I$PWD/src -I/usr/lib/llvm-14/include -I/usr/include/libxml2 $wxflags"

# Appends "seconds KiB" of one run of a command (in the scratch directory) to a file.
run() { # file command...
    out=$1
    shift
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000 )) $(cat "$work/rss")" >>"$out"
}

# The median of a column of a file of numbers.
median() { # file column
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

cd "$work"
report() { # name time-budget-whole time-budget-local flags source
    name=$1 whole=$2 local=$3 flags=$4 source=$5
    rm -f anchor.t whole.t local.t
    for _ in $(seq "$rounds"); do
        run anchor.t clang++-14 -fsyntax-only $flags "$source"
        run whole.t "$gccfe" $flags "$source"
        run local.t "$gccfe" -fxmllocalscope $flags "$source"
    done
    for mode in whole local; do
        budget=$whole
        [ "$mode" = local ] && budget=$local
        paste -d' ' anchor.t "$mode.t" | awk '{ print $3 / $1 }' >ratio.t
        echo "$name $mode $(median anchor.t 1) $(median $mode.t 1) $budget" \
             "$(median anchor.t 2) $(median $mode.t 2) $(median ratio.t 1)" | awk '{
            printf "%-18s %-5s clang++ -fsyntax-only %6.3f s | gccfe %6.3f s = %.2fx (budget %.1fx)", $1, $2, $3 / 1e6, $4 / 1e6, $8, $5
            printf " | peak memory %4.0f MiB | %4.0f MiB = %.2fx (budget 1.5x)\n", $6 / 1024, $7 / 1024, $7 / $6 }'
    done
}
report "main40k.cpp" 1.3 1.3 "" "$work/main40k.cpp"
report "main160k.cpp" 1.3 1.3 "" "$work/main160k.cpp"
report "wx.h" 1.2 1.2 "$wxflags" "$work/wx.cpp"
report "$(basename "$largest")" 1.5 1.2 "$projectflags" "$largest"

#!/bin/sh
# Times gccfe against clang++-14 -fsyntax-only with the same arguments (the anchor) on a
# translation unit that includes <wx/wx.h> and on the largest source file of this project,
# writing the whole translation unit and with -fxmllocalscope. Run by hand from the
# repository: bench/bench_gccfe.sh [build-dir]. Uses hyperfine when installed.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
gccfe=$(realpath "$build/gccfe")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '#include <wx/wx.h>\nint main() { return 0; }\n' >"$work/wx.cpp"
largest=$(find "$PWD/src" "$PWD/frontend" -name '*.cpp' -printf '%s %p\n' | sort -n | tail -1 | cut -d' ' -f2)
wxflags=$(wx-config --cxxflags)
projectflags="-std=c++17 -I$PWD/src -I/usr/lib/llvm-14/include -I/usr/include/libxml2 $wxflags"

# Mean wall time in seconds of a command run in the scratch directory.
measure() {
    if command -v hyperfine >/dev/null 2>&1; then
        hyperfine -N -w 1 -r 5 --export-json "$work/t.json" "$1" >/dev/null 2>&1
        sed -n 's/.*"mean": *\([0-9.]*\).*/\1/p' "$work/t.json" | head -1
    else
        start=$(date +%s.%N)
        for _ in 1 2 3 4 5; do sh -c "$1" >/dev/null 2>&1 || true; done
        echo "$(date +%s.%N) $start" | awk '{ printf "%.3f", ($1 - $2) / 5 }'
    fi
}

cd "$work"
report() { # name flags source
    anchor=$(measure "clang++-14 -fsyntax-only $2 $3")
    whole=$(measure "$gccfe $2 $3")
    local=$(measure "$gccfe -fxmllocalscope $2 $3")
    echo "$1" "$anchor" "$whole" "$local" | awk '{
        printf "%-22s clang++ -fsyntax-only %.3f s | gccfe %.3f s = %.2fx (budget 1.5x) | -fxmllocalscope %.3f s = %.2fx (budget 1.2x)\n",
               $1, $2, $3, $3 / $2, $4, $4 / $2 }'
}
report "wx.h" "$wxflags" "$work/wx.cpp"
report "$(basename "$largest")" "$projectflags" "$largest"

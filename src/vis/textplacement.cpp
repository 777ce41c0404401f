/*
 * Places lines vertically in a text area. lineBaseline gives a line's baseline row, counted from
 * the bottom, and visibleLines inverts that formula to find the lines whose baselines lie within
 * one line height of the area.
 */
#include "vis/textplacement.h"

#include <algorithm>

static long long floorDiv(long long a, long long b)
{
    // Rounds toward minus infinity, so -7 divided by 2 gives -4 where C++ division gives -3.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

static long long ceilDiv(long long a, long long b)
{
    return -floorDiv(-a, b);
}

static int within(long long value, int low, int high)
{
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

long long lineBaseline(const qelTextLayout& layout, int line)
{
    const long long lh = layout.lineHeight;
    return layout.areaHeight - line * lh - lh + layout.yOffset + layout.descent;
}

qelLineRange visibleLines(const qelTextLayout& layout, int lineCount)
{
    if (lineCount <= 0)
        return {0, 0};
    // A line height below 1 is treated as 1, so the divisions below never divide by zero.
    const long long lh = std::max(1, layout.lineHeight);
    const long long shift = static_cast<long long>(layout.yOffset) + layout.descent;
    // baseline >= -lh and baseline <= areaHeight + lh, solved for the line.
    const long long first = ceilDiv(shift - 2 * lh, lh);
    const long long last = floorDiv(layout.areaHeight + shift, lh);
    const int begin = within(first, 0, lineCount);
    return {begin, std::max(begin, within(last + 1, 0, lineCount))};
}

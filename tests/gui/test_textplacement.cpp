#include "vis/textplacement.h"

#include <gtest/gtest.h>

namespace {

// A line is drawn when its baseline lies within one line height of the text area.
bool drawn(const qelTextLayout& layout, int line)
{
    const long long y = lineBaseline(layout, line);
    return -layout.lineHeight <= y && y <= layout.areaHeight + layout.lineHeight;
}

const qelTextLayout layouts[] = {
    // area, line height, descent, char width, view width, y offset, x offset
    {770, 10, 3, 6, 264, 0, 0},   {770, 10, 3, 6, 264, 5, 0},    {770, 10, 3, 6, 264, 12345, 0},
    {770, 2, 0, 1, 264, 999, 0},  {770, 16, 5, 10, 798, 3, 77},  {1, 10, 3, 6, 264, 0, 0},
    {0, 10, 3, 6, 264, 40, 0},    {100, 7, 2, 4, 50, 699, 13},   {100, 1, 0, 1, 50, 0, -3},
    {770, 40, 9, 24, 264, 18, 5},
};

TEST(TextPlacement, TheLineRangeHoldsExactlyTheLinesThatAreDrawn)
{
    for (const qelTextLayout& layout : layouts) {
        for (int lineCount : {0, 1, 3, 80, 2000}) {
            const qelLineRange range = visibleLines(layout, lineCount);
            for (int line = 0; line < lineCount; ++line)
                ASSERT_EQ(range.first <= line && line < range.end, drawn(layout, line))
                    << "offset " << layout.yOffset << ", height " << layout.lineHeight
                    << ", lines " << lineCount << ", line " << line;
        }
    }
}

} // namespace

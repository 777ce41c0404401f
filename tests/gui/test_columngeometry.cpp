/*
 * Tests the pure geometry of the column view: how a qelColumnLayout gives column widths, the total
 * width, the text area height, the column, character and line under a pixel, and the horizontal
 * and vertical scrollbar settings. Each table row carries its inputs with every expected output,
 * so one row checks all of these functions at once; PrintTo and the name generator let each row
 * report under its own name. The vertical rows measure columns hanging at their own offsets on one
 * page with a 400-pixel window, and a last test pins how an offset is kept within its text.
 */
#include "vis/columngeometry.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a qelScrollbarSetting when an EXPECT_EQ on one fails.
std::ostream& operator<<(std::ostream& out, const qelScrollbarSetting& s)
{
    return out << "{" << s.position << ", " << s.thumb << ", " << s.range << ", " << s.refresh
               << "}";
}

namespace {

// The setting expected whenever no scrollbar is needed; the vertical NoColumn row expects the same
// values.
const qelScrollbarSetting empty = {1, 1, 1, false};

// A client height of 430 less the 30-pixel header gives the 400-pixel text area that every row
// checks; lines of 10 pixels and characters of 6 fix all the numbers in the table.
qelColumnLayout layoutOf(int columns, int clientWidth, int percent, int horizontalScroll)
{
    qelColumnLayout layout;
    layout.columnCount = columns;
    layout.clientWidth = clientWidth;
    layout.clientHeight = 430;
    layout.headerHeight = 30;
    layout.lineHeight = 10;
    layout.charWidth = 6;
    layout.columnWidthPercent = percent;
    layout.minColumnWidth = 50;
    layout.horizontalScroll = horizontalScroll;
    return layout;
}

// One layout and one pointer position, with everything the geometry says about them.
struct LayoutCase
{
    const char* name;
    qelColumnLayout layout;
    int x, y;
    // One vertical scroll offset in pixels per column, which qelLineAt adds to the pointer's line.
    std::vector<int> offsets;
    // The expected results, in the order the test checks them.
    int width, total, column, character, line, clampedScroll;
    qelScrollbarSetting horizontal;
};

// gtest prints a parameter through PrintTo when one exists, so a failing row shows its name rather
// than its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

// A copy with one field changed, so each table row stays a single expression.
qelColumnLayout withLongestLine(qelColumnLayout layout, int characters)
{
    layout.longestLine = characters;
    return layout;
}

qelColumnLayout withMinimumWidth(qelColumnLayout layout, int minimum)
{
    layout.minColumnWidth = minimum;
    return layout;
}

const LayoutCase layoutCases[] = {
    // 800 / 3 = 266; pixels 798 and 799 lie right of the last column: column 3, no line.
    {"ThreeColumnsShareTheWidth", layoutOf(3, 800, 100, 0), 798, 100, {0, 0, 0},
     266, 798, 3, 0, 0, 0, empty},
    {"ThreeColumnsMiddleOne", layoutOf(3, 800, 100, 0), 300, 100, {0, 50, 0},
     266, 798, 1, 5, 12, 0, empty},
    // Two of three fit: 400 each, 1200 in all, the scroll runs from 0 to 400.
    {"HalfWidthShowsTwoOfThree", layoutOf(3, 800, 50, 300), 10, 130, {40, 0, 0},
     400, 1200, 0, 51, 14, 300, {300, 800, 1200, true}},
    {"ScrollPastTheEndClamps", layoutOf(3, 800, 50, 500), 10, 130, {0, 0, 0},
     400, 1200, 1, 18, 10, 400, {500, 800, 1200, true}},
    {"NegativeScrollClamps", layoutOf(3, 800, 50, -20), 30, 130, {0, 0, 0},
     400, 1200, 0, 1, 10, 0, {-20, 800, 1200, true}},
    {"EveryColumnAsWideAsTheWindow", layoutOf(3, 800, 0, 0), 810, 40, {0, 0, 0},
     800, 2400, 1, 1, 1, 0, {0, 800, 2400, true}},
    // 800 / 20 = 40 is raised to the minimum 50: the columns overflow the window.
    {"NarrowColumnsKeepTheMinimum", layoutOf(20, 800, 100, 0), 799, 100, std::vector<int>(20, 0),
     50, 1000, 15, 8, 7, 0, {0, 800, 1000, true}},
    // A lone column spans the window; the scroll runs over its longest line.
    {"LoneColumnScrollsByCharacters", withLongestLine(layoutOf(1, 800, 100, 100), 200), 10, 35,
     {0}, 800, 1200, 0, 18, 0, 100, {100, 800, 1200, true}},
    {"LoneColumnShorterThanTheWindow", withLongestLine(layoutOf(1, 800, 100, 100), 50), 10, 95,
     {20}, 800, 300, 0, 18, 8, 0, empty},
    // Truncation toward zero: the header rows just above the text give line 0, higher
    // ones -1, -2; above the window 0.
    {"HeaderJustAboveTheText", layoutOf(1, 800, 100, 0), 10, 25, {0}, 800, 0, 0, 1, 0, 0, empty},
    {"HigherInTheHeader", layoutOf(1, 800, 100, 0), 10, 5, {0}, 800, 0, 0, 1, -2, 0, empty},
    {"HeaderOfAScrolledColumn", layoutOf(1, 800, 100, 0), 10, 5, {40}, 800, 0, 0, 1, 1, 0, empty},
    {"AboveTheWindow", layoutOf(1, 800, 100, 0), 10, -1, {0}, 800, 0, 0, 1, 0, 0, empty},
    // The default 100 % would divide by 1 - 1 with no column.
    {"NoColumn", layoutOf(0, 800, 100, 0), 10, 100, {}, 800, 0, 0, 1, 0, 0, empty},
    {"NoColumnAtHalfWidth", layoutOf(0, 800, 50, 0), 10, 100, {}, 800, 0, 0, 1, 0, 0, empty},
    // A minimum of 0 with more columns than pixels: width 1, so nothing divides by 0.
    {"MoreColumnsThanPixels", withMinimumWidth(layoutOf(1000, 500, 100, 0), 0), 10, 100, {},
     1, 1000, 10, 0, 0, 0, {0, 500, 1000, true}},
};

// An empty fixture, needed only so that TEST_P can take a LayoutCase.
class ColumnLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(ColumnLayout, MapsPixelsToColumnsCharactersAndLines)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(qelColumnWidth(c.layout), c.width);
    EXPECT_EQ(qelTotalWidth(c.layout), c.total);
    // Every layout has the same client height and header, so every row expects 400 here.
    EXPECT_EQ(qelTextAreaHeight(c.layout), 400);
    EXPECT_EQ(qelColumnAt(c.layout, c.x), c.column);
    // Starting at -1 shows that qelCharAt writes the column it found.
    int column = -1;
    EXPECT_EQ(qelCharAt(c.layout, c.x, &column), c.character);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(qelLineAt(c.layout, c.offsets, c.x, c.y), c.line);
    EXPECT_EQ(qelClampedHorizontalScroll(c.layout), c.clampedScroll);
    EXPECT_EQ(qelHorizontalScrollbar(c.layout), c.horizontal);
}

// The generator names each instance after its row; gtest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnLayout, ::testing::ValuesIn(layoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Columns hanging at their own offsets on one virtual page.
struct VerticalCase
{
    const char* name;
    // Each extent holds the column's text height, then its offset: in the first row 1000 pixels of
    // text at offset 100.
    std::vector<qelColumnExtent> columns;
    // The rows fit extent = maxOffset + maxRest + 400: 100 + (1000 − 100 − 400) + 400 = 1000, and
    // for the lone column 50 + 1550 + 400 = 2000; shorter texts add no rest, and no column leaves
    // a range of 0.
    int extent, maxOffset, maxRest, range;
    qelScrollbarSetting bar;
};

void PrintTo(const VerticalCase& c, std::ostream* out)
{
    *out << c.name;
}

const VerticalCase verticalCases[] = {
    {"TwoColumnsAtTheirOwnOffsets", {{1000, 100}, {300, 0}}, 1000, 100, 500, 1000,
     {100, 400, 1000, true}},
    {"LoneColumnRangeIsItsText", {{2000, 50}}, 2000, 50, 1550, 2000, {50, 400, 2000, true}},
    {"ShortColumnsStillGetARange", {{300, 0}, {200, 0}}, 400, 0, 0, 400, {0, 400, 400, true}},
    {"NoColumnIsTheEmptySetting", {}, 400, 0, 0, 0, {1, 1, 1, false}},
};

class VerticalLayout : public ::testing::TestWithParam<VerticalCase>
{
};

TEST_P(VerticalLayout, MeasuresTheVirtualPage)
{
    const VerticalCase& c = GetParam();
    // Starting at -1 shows that qelVerticalExtent writes both outputs.
    int maxOffset = -1, maxRest = -1;
    EXPECT_EQ(qelVerticalExtent(c.columns, 400, &maxOffset, &maxRest), c.extent);
    EXPECT_EQ(maxOffset, c.maxOffset);
    EXPECT_EQ(maxRest, c.maxRest);
    // Null outputs are accepted and change nothing about the result.
    EXPECT_EQ(qelVerticalExtent(c.columns, 400, nullptr, nullptr), c.extent);
    EXPECT_EQ(qelVerticalRange(c.columns, 400), c.range);
    EXPECT_EQ(qelVerticalScrollbar(c.columns, 400), c.bar);
}

INSTANTIATE_TEST_SUITE_P(Cases, VerticalLayout, ::testing::ValuesIn(verticalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnOffset, StaysWithinItsText)
{
    struct
    {
        // With a window of 400, an offset stays between 0 and textHeight − 400: 700 in 1000 gives
        // 600, and a text no taller than the window gives 0.
        int offset, textHeight, expected;
    } const cases[] = {
        {-5, 1000, 0},  {100, 1000, 100}, {700, 1000, 600}, {600, 1000, 600},
        {50, 300, 0},   {50, 400, 0},     {0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qelClampedOffset(c.offset, c.textHeight, 400), c.expected)
            << c.offset << " in " << c.textHeight;
}

} // namespace

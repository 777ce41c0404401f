/*
 * These tests check how a code block is laid out as three rectangles: the first line, a middle
 * band, and the last line. They cover nodeRectangles, the conversion of a block's fields by
 * blockExtent, hasArea, results that exceed int, and hidesInView against a view. The parameterised
 * cases go through CoverTheBlocksLines, and the other tests each hold their own table. Worked
 * example: extent {2, 3, 2, 7, 0, 20} gives a middle at x 3 × 6 = 18, width (7 − 3 + 1) × 6 = 30,
 * and y 100 − 10 × 2 = 80.
 */
#include "vis/nodeshape.h"

#include "blocktree.h"

#include <gtest/gtest.h>

#include <ostream>

// EXPECT_EQ on whole rectangles needs this equality, since qelRect is compared field by field.
static bool operator==(const qelRect& a, const qelRect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Lets gtest print a mismatched rectangle as {x, y, w, h} instead of raw bytes.
static std::ostream& operator<<(std::ostream& out, const qelRect& r)
{
    return out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace {

struct ShapeCase
{
    const char* name;
    int xOffset;
    int yOffset;
    qelBlockExtent extent;
    qelRect first;
    qelRect middle; // for two lines only the width counts
    qelRect last;
};

// gtest calls this to name a failing case by its text instead of dumping the struct.
void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class NodeRectangles : public ::testing::TestWithParam<ShapeCase>
{
};

// Characters 6 pixels wide, lines 10 high, a text area 100 high: line L's top is 100 - 10 L.
TEST_P(NodeRectangles, CoverTheBlocksLines)
{
    const ShapeCase& c = GetParam();
    // The offsets are subtracted: scrolled by 12 and −15, the one-line middle moves from (18, 80)
    // to (6, 95).
    const qelNodeShape shape = nodeRectangles(c.xOffset, c.yOffset, 6, 10, c.extent, 100);
    EXPECT_EQ(shape.first, c.first);
    EXPECT_EQ(shape.last, c.last);
    // Only the two-line cases pair a zero-height middle with a first line that has height; there
    // the middle's position is left free. One-line cases have a zero-height first line, so they
    // take the full comparison.
    if (c.middle.h == 0 && c.first.h != 0) {
        EXPECT_EQ(shape.middle.w, c.middle.w);
        EXPECT_EQ(shape.middle.h, 0);
    } else {
        EXPECT_EQ(shape.middle, c.middle);
    }
    // The shape's top is the first rectangle's y, even when that rectangle is empty, as in the
    // one-line cases at y 80.
    EXPECT_EQ(shape.top(), c.first.y);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, NodeRectangles,
    ::testing::Values(
        ShapeCase{"one line: the middle only", 0, 0, {2, 3, 2, 7, 0, 20},
                  {18, 80, 30, 0}, {18, 80, 30, 10}, {18, 90, 30, 0}},
        ShapeCase{"one line, scrolled right and down", 12, -15, {2, 3, 2, 7, 0, 20},
                  {6, 95, 30, 0}, {6, 95, 30, 10}, {6, 105, 30, 0}},
        ShapeCase{"two aligned lines", 0, 0, {0, 0, 1, 9, 0, 9},
                  {0, 100, 60, 10}, {0, 0, 60, 0}, {0, 90, 60, 10}},
        ShapeCase{"two ragged lines: the middle spans both", 0, 0, {4, 5, 5, 2, 1, 11},
                  {30, 60, 42, 10}, {0, 0, 66, 0}, {6, 50, 12, 10}},
        ShapeCase{"two lines, the first right of the last", 0, 0, {0, 8, 1, 2, 0, 11},
                  {48, 100, 24, 10}, {0, 0, 72, 0}, {0, 90, 18, 10}},
        ShapeCase{"three ragged lines", 0, 0, {1, 4, 3, 6, 2, 12},
                  {24, 90, 54, 10}, {12, 80, 66, 10}, {12, 70, 30, 10}},
        ShapeCase{"ten aligned lines", 0, 0, {0, 0, 9, 12, 0, 12},
                  {0, 100, 78, 10}, {0, 90, 78, 80}, {0, 10, 78, 10}},
        ShapeCase{"ten lines scrolled", 6, -30, {0, 2, 9, 12, 1, 12},
                  {6, 130, 66, 10}, {0, 120, 72, 80}, {0, 40, 72, 10}}));

TEST(NodeShape, BlockFieldsBecomeZeroBasedExceptLeft)
{
    qelBlock block;
    block.startLine = 3;
    block.startColumn = 5;
    block.endLine = 7;
    block.endColumn = 2;
    block.left = 1;
    block.right = 12;
    // Line and column numbers and right each drop by one, so 3 becomes 2 and 12 becomes 11, while
    // left stays 1.
    const qelBlockExtent e = blockExtent(block);
    EXPECT_EQ(e.firstLine, 2);
    EXPECT_EQ(e.firstColumn, 4);
    EXPECT_EQ(e.lastLine, 6);
    EXPECT_EQ(e.lastColumn, 1);
    EXPECT_EQ(e.left, 1);
    EXPECT_EQ(e.right, 11);
}

TEST(NodeShape, OnlyShapesWithAreaAreDrawable)
{
    const struct
    {
        const char* name;
        qelBlockExtent extent;
        bool drawable;
    } cases[] = {
        {"one line", {2, 3, 2, 7, 0, 20}, true},
        {"three lines", {1, 4, 3, 6, 2, 12}, true},
        {"one line ending before it starts", {2, 7, 2, 3, 0, 20}, false},
        {"last line before the first", {5, 0, 3, 4, 0, 20}, false},
        {"last line just before the first", {5, 0, 4, 4, 0, 20}, false},
        {"first line ending before it starts", {1, 9, 3, 4, 0, 5}, false},
    };
    // A shape is drawable only if some rectangle keeps a positive area, which these inverted
    // extents must not.
    for (const auto& c : cases)
        EXPECT_EQ(hasArea(nodeRectangles(0, 0, 6, 10, c.extent, 100)), c.drawable) << c.name;
}

TEST(NodeShape, PositionsFromFilesCannotOverflow)
{
    const int huge = 2000000000;
    // Column times width and the offsets pass 2,000,000,000, beyond int. The checks require x
    // positive, y negative, and a width that does not wrap when added in long long.
    const qelNodeShape shape =
        nodeRectangles(-huge, huge, 1000, 1000, {huge, huge, huge, huge, -huge, huge}, huge);
    EXPECT_GT(shape.first.x, 0);
    EXPECT_LT(shape.first.y, 0);
    EXPECT_GE(static_cast<long long>(shape.first.x) + shape.first.w, shape.first.x);
}

} // namespace

namespace {

// A 100 x 100 view; the back shape is three ragged lines from y 90 down to 60.
TEST(NodeShape, AShapeHidesAnotherOnlyWhereTheViewShowsIt)
{
    const qelNodeShape back{{24, 90, 54, 10}, {12, 80, 66, 10}, {12, 70, 30, 10}};
    const struct
    {
        const char* name;
        qelNodeShape front;
        int viewWidth;
        bool hides;
    } cases[] = {
        {"one wider line block over all", {{0, 95, 100, 0}, {0, 95, 100, 40}, {0, 55, 100, 0}},
         100, true},
        {"one line short at the bottom", {{0, 95, 100, 0}, {0, 95, 100, 30}, {0, 65, 100, 0}},
         100, false},
        {"three lines that cover",
         {{20, 90, 60, 10}, {10, 80, 70, 10}, {10, 70, 40, 10}}, 100, true},
        {"three lines, the last too short",
         {{20, 90, 60, 10}, {10, 80, 70, 10}, {10, 70, 30, 5}}, 100, false},
        {"narrower, but the view ends where it does",
         {{0, 95, 40, 0}, {0, 95, 40, 40}, {0, 55, 40, 0}}, 40, true},
        {"narrower in a wide view", {{0, 95, 40, 0}, {0, 95, 40, 40}, {0, 55, 40, 0}}, 100,
         false},
    };
    // Only the part inside the viewWidth × 100 view counts, so a 40-wide front hides the back only
    // when the view is 40 wide.
    for (const auto& c : cases)
        EXPECT_EQ(hidesInView(c.front, back, c.viewWidth, 100), c.hides) << c.name;
    const qelNodeShape below{{0, -10, 50, 10}, {0, -20, 50, 10}, {0, -30, 50, 10}};
    // Every line of this shape lies below y 0, outside the view, so even an empty front hides it.
    EXPECT_TRUE(hidesInView(qelNodeShape{}, below, 100, 100)) << "nothing in view to hide";
}

} // namespace

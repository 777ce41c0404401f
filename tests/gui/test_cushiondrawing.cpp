/*
 * Tests how a node shape, given as three rectangles, is drawn: drawNodeCushion and drawNodeFlat
 * write into a RecordingSink, and the tests compare its recorded call texts or its textured quads.
 * The cushion helper fixes colour and bias, so each expected list depends only on the shape. Fixed
 * cases pin exact quads, texture ranges and ramps. A seeded random sweep checks that texture
 * coordinates stay in [0, 1] for every drawable shape.
 */
#include "recordingsink.h"

#include "vis/cushiondrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using Calls = std::vector<std::string>;

// Draws with colour (1, 0.5, 0) and bias 0.12 and returns the calls in order; the 0.12 in every
// expected bias call comes from here.
Calls cushion(const qelNodeShape& shape)
{
    RecordingSink sink;
    drawNodeCushion(sink, qelColor(1, 0.5f, 0), 0.12f, shape);
    return sink.calls;
}

// True when a call starts with edge or corner: rfind from position 0 only matches a prefix.
bool anyRamp(const Calls& calls)
{
    for (const std::string& call : calls)
        if (call.rfind("edge", 0) == 0 || call.rfind("corner", 0) == 0)
            return true;
    return false;
}

TEST(CushionDrawing, ASingleLineIsOneWholeCushionWithoutRamps)
{
    // Rectangles read as x, top, width, height: the middle one, 30 by 10, becomes quad 18 80 48
    // 70, with x1 = 18 + 30 and y1 = 80 - 10, while the two zero-height ones draw nothing.
    EXPECT_EQ(cushion({{18, 80, 30, 0}, {18, 80, 30, 10}, {18, 90, 30, 0}}),
              (Calls{"quad 18 80 48 70 s 0..1 t 0..1", "color 18 80 30 10",
                     "bias 0.12 18 80 30 10"}));
}

TEST(CushionDrawing, TwoLinesApartAreTwoWholeCushions)
{
    EXPECT_EQ(cushion({{48, 100, 24, 10}, {0, 0, 72, 0}, {0, 90, 18, 10}}),
              (Calls{"quad 48 100 72 90 s 0..1 t 0..1", "color 48 100 24 10",
                     "bias 0.12 48 100 24 10", "quad 0 90 18 80 s 0..1 t 0..1",
                     "color 0 90 18 10", "bias 0.12 0 90 18 10"}));
}

TEST(CushionDrawing, TwoOverlappingLinesShareOneCushionDarkenedAlongTheStep)
{
    // Texture coordinates are fractions of the joint box, x 0..90 and y 100..80: the first line's
    // x 30..90 gives s 30/90 = 0.333..1, and its y 100..90 gives t 0..0.5.
    EXPECT_EQ(cushion({{30, 100, 60, 10}, {0, 0, 90, 0}, {0, 90, 60, 10}}),
              (Calls{"quad 30 100 90 90 s 0.333..1 t 0..0.5", "color 30 100 60 10",
                     "edge 60 90 90 95 0", "edge 30 100 45 90 1", "corner 60 90 45 95 0",
                     "bias 0.12 30 100 60 10", "quad 0 90 60 80 s 0..0.667 t 0.5..1",
                     "color 0 90 60 10", "edge 0 90 30 85 0", "edge 60 90 45 80 1",
                     "corner 30 85 45 90 1", "bias 0.12 0 90 60 10"}));
}

TEST(CushionDrawing, RaggedLinesDarkenTheirConcaveEdgesAndCorners)
{
    // The joint box is x 12..78, 66 wide: the first line starts at 24, so s begins at 12/66 =
    // 0.182, and its 10 rows are a third of the 30, so t ends at 0.333.
    EXPECT_EQ(cushion({{24, 90, 54, 10}, {12, 80, 66, 10}, {12, 70, 30, 10}}),
              (Calls{"quad 24 90 78 80 s 0.182..1 t 0..0.333", "color 24 90 54 10",
                     "edge 24 90 51 80 1", "bias 0.12 24 90 54 10",
                     "quad 12 70 42 60 s 0..0.455 t 0.667..1", "color 12 70 30 10",
                     "edge 42 70 27 60 1", "bias 0.12 12 70 30 10",
                     "quad 12 80 78 70 s 0..1 t 0.333..0.667", "edge 12 80 24 75 0",
                     "corner 24 80 51 75 0", "edge 42 70 78 80 0", "corner 42 70 27 80 0",
                     "color 12 80 66 10", "bias 0.12 12 80 66 10"}));
}

TEST(CushionDrawing, AlignedEdgesGetNoRamps)
{
    const struct
    {
        const char* name;
        qelNodeShape shape;
    } cases[] = {
        {"two aligned lines", {{0, 100, 60, 10}, {0, 0, 60, 0}, {0, 90, 60, 10}}},
        {"ten aligned lines", {{0, 100, 78, 10}, {0, 90, 78, 80}, {0, 10, 78, 10}}},
        {"ragged only inside", {{0, 100, 78, 10}, {0, 90, 78, 30}, {0, 60, 78, 10}}},
    };
    // Each case must still draw something, so the lack of ramps cannot come from an empty draw.
    for (const auto& c : cases) {
        const Calls calls = cushion(c.shape);
        EXPECT_FALSE(anyRamp(calls)) << c.name;
        EXPECT_FALSE(calls.empty()) << c.name;
    }
}

TEST(CushionDrawing, FlatDrawingFillsTheNonEmptyRectangles)
{
    RecordingSink line;
    drawNodeFlat(line, qelColor(), {{18, 80, 30, 0}, {18, 80, 30, 10}, {18, 90, 30, 0}});
    EXPECT_EQ(line.calls, Calls{"flat 18 80 30 10"});
    RecordingSink block;
    drawNodeFlat(block, qelColor(), {{24, 90, 54, 10}, {12, 80, 66, 10}, {12, 70, 30, 10}});
    EXPECT_EQ(block.calls,
              (Calls{"flat 24 90 54 10", "flat 12 80 66 10", "flat 12 70 30 10"}));
}

// Any drawable shape of a block as the block tree makes them (its left at most its start
// column, its right at least its end column) gets texture coordinates inside the texture,
// never NaN.
TEST(CushionDrawing, TextureCoordinatesStayInsideTheTextureForAnyDrawableShape)
{
    // A fixed seed makes a failing round reproducible from the round number printed.
    std::mt19937 random(7);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    int drawn = 0;
    for (int round = 0; round < 20000; ++round) {
        const int firstLine = pick(0, 6);
        const int firstColumn = pick(0, 12);
        const int lastColumn = pick(-2, 12);
        // The last line may come before the first and the last column may be negative, while left
        // and right are kept around the columns as the comment above requires.
        const qelBlockExtent extent{firstLine,
                                    firstColumn,
                                    firstLine + pick(-1, 4),
                                    lastColumn,
                                    firstColumn - pick(0, 4),
                                    std::max(firstColumn, lastColumn) + pick(0, 3)};
        const qelNodeShape shape = nodeRectangles(pick(-20, 20), pick(-20, 20), pick(1, 7),
                                                  pick(1, 9), extent, 100);
        // Shapes without area are skipped and not counted in drawn.
        if (!hasArea(shape))
            continue;
        ++drawn;
        RecordingSink sink;
        drawNodeCushion(sink, qelColor(), 0.12f, shape);
        ASSERT_FALSE(sink.quads.empty());
        // Every s and t at every corner must lie in [0, 1] within 1e-6 of rounding; NaN fails both
        // comparisons and so fails the assertion.
        for (const qelTexturedQuad& quad : sink.quads)
            for (int corner = 0; corner < 4; ++corner)
                for (float value : {quad.s[corner], quad.t[corner]})
                    ASSERT_TRUE(value >= -1e-6f && value <= 1 + 1e-6f)
                        << "round " << round << ": " << value;
    }
    // At least 1000 of the 20000 rounds must draw, so the skip above cannot hollow out the check.
    EXPECT_GT(drawn, 1000);
}

} // namespace

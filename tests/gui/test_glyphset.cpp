#include "vis/glfont.h"
#include "vis/glyphset.h"

#include <gtest/gtest.h>

namespace {

int pixelsInRow(const qelGlyph& glyph, int row)
{
    int count = 0;
    for (int x = 0; x < glyph.width; ++x)
        count += glyph.pixel(x, row);
    return count;
}

TEST(GlyphSet, HasTheMetricsOfCourierAtItsHeight)
{
    struct
    {
        int height, expectedHeight, width, descent;
    } const cases[] = {
        {10, 10, 6, 3},
        {16, 16, 10, 5},
        {0, 1, 1, 1}, // heights below 1 are 1
        {-4, 1, 1, 1},
    };
    for (const auto& c : cases) {
        qelGlyphSet glyphs;
        ASSERT_TRUE(glyphs.load(c.height)) << c.height;
        EXPECT_EQ(glyphs.getHeight(), c.expectedHeight) << c.height;
        EXPECT_EQ(glyphs.getWidth(), c.width) << c.height;
        EXPECT_EQ(glyphs.getDescent(), c.descent) << c.height;
    }
}

TEST(GlyphSet, OnlyPrintableBytesHaveGlyphs)
{
    qelGlyphSet glyphs;
    ASSERT_TRUE(glyphs.load(16));
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == 127)
            continue; // whatever the face shows for DEL
        const bool printable = byte > ' ' && byte < 127;
        EXPECT_EQ(glyphs.glyph(static_cast<unsigned char>(byte)).isBlank(), !printable) << byte;
    }
}

// Rows run from the top: a T has its bar in the first row and only its stem in the last; the
// glyphs stand on the baseline, and an underscore lies at or below it.
TEST(GlyphSet, BitmapsRunFromTheTopAndStandOnTheBaseline)
{
    qelGlyphSet glyphs;
    ASSERT_TRUE(glyphs.load(16));
    const qelGlyph& t = glyphs.glyph('T');
    ASSERT_FALSE(t.isBlank());
    EXPECT_GT(pixelsInRow(t, 0), 2 * pixelsInRow(t, t.rows - 1));
    EXPECT_EQ(t.top - t.rows, 0);
    const qelGlyph& v = glyphs.glyph('V');
    EXPECT_GT(pixelsInRow(v, 0), pixelsInRow(v, v.rows - 1));
    const qelGlyph& underscore = glyphs.glyph('_');
    EXPECT_LE(underscore.top, 0);
    EXPECT_GE(underscore.top - underscore.rows, -glyphs.getDescent());
    const qelGlyph& g = glyphs.glyph('g');
    EXPECT_LT(g.top - g.rows, 0); // its descender
    // Every glyph fits its cell, give or take the pixel that a bitmap may overhang.
    for (int byte = 33; byte < 127; ++byte) {
        const qelGlyph& glyph = glyphs.glyph(static_cast<unsigned char>(byte));
        EXPECT_GE(glyph.left, -1) << byte;
        EXPECT_LE(glyph.left + glyph.width, glyphs.getWidth() + 1) << byte;
    }
}

TEST(VisibleCells, CoverTheViewWithACellOfMargin)
{
    struct
    {
        const char* name;
        int x, length, left, right, first, count;
    } const cases[] = {
        {"whole line inside", 0, 10, 0, 100, 0, 10},
        {"line scrolled left", -60, 100, 0, 60, 9, 12},
        {"line starting right of the view", 200, 5, 0, 100, 0, 0},
        {"line ending left of the view", -100, 5, 0, 100, 5, 0},
        {"empty line", 0, 0, 0, 100, 0, 0},
        {"view in the middle", 0, 100, 61, 119, 9, 12},
    };
    for (const auto& c : cases) {
        int first = -1;
        EXPECT_EQ(qelVisibleCells(c.x, 6, c.length, c.left, c.right, &first), c.count) << c.name;
        if (c.count > 0) {
            EXPECT_EQ(first, c.first) << c.name;
        }
    }
}

} // namespace

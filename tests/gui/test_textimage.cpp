// A column's text composed into one picture of glyph counts must hold what drawing every glyph
// on its own puts on each pixel, and its passes must pick out the lines asked for.
#include "gui/canvasfixture.h"

#include "textbuffer.h"
#include "vis/gltextimage.h"
#include "vis/glyphset.h"
#include "vis/textimage.h"
#include "vis/textplacement.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Lines whose glyphs overlap their neighbours' cells and, at small heights, the lines above
// and below: descenders, underscores, slashes, accents, runs longer than the view.
const char* const lines[] = {
    "int main(int argc, char** argv) { return argc > 1 ? 0 : 1; }",
    "    // gjpqy_ |W~{j@Q} ////\\\\\\\\ ______",
    "",
    "jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj",
    "\"quite a long string, jumpy\" + 'q' + `g`;",
    "________________________________________________________________",
    "WWWWWWWWWWMMMMMMMMMM%%%%%%%%%%@@@@@@@@@@",
    "  }",
};

struct Text
{
    qelTextBuffer buffer;
    Text()
    {
        for (int copy = 0; copy < 6; ++copy)
            for (const char* line : lines)
                buffer.addLine(strdup(line));
    }
};

// Per pixel of the view, the glyph pixels that lines first to last put there, the even and the
// odd lines apart, drawing each glyph of every line on its own.
std::vector<int> glyphCounts(const qelGlyphSet& glyphs, const qelTextLayout& layout,
                             const qelTextBuffer& text, int first, int last)
{
    // There are two slots per pixel: [2*at] sums even lines and [2*at+1] sums odd lines, the same
    // layout image.counts is checked against. For example, pixel (3, 1) in a 300-wide view has at
    // 303 and uses slots 606 and 607.
    std::vector<int> counts(static_cast<size_t>(layout.viewWidth * layout.areaHeight) * 2, 0);
    for (int line = first; line <= last; ++line) {
        const char* bytes = text.getLine(static_cast<uint32_t>(line));
        const long long baseline = lineBaseline(layout, line);
        for (int cell = 0; bytes[cell]; ++cell) {
            const qelGlyph& glyph = glyphs.glyph(static_cast<unsigned char>(bytes[cell]));
            for (const qelGlyphPixel& pixel : glyph.setPixels) {
                // The cell's left edge moves left by the horizontal scroll. With cell 5, charWidth
                // 6, xOffset 14 and dx 2, x is 30-14+2 = 18. Pixels that fall outside the view are
                // dropped one by one, so lines above, below or past the right edge count only
                // their visible part.
                const long long x = cell * layout.charWidth - layout.xOffset + pixel.dx;
                const long long y = baseline + pixel.dy;
                if (x >= 0 && x < layout.viewWidth && y >= 0 && y < layout.areaHeight)
                    ++counts[static_cast<size_t>(y * layout.viewWidth + x) * 2 +
                             static_cast<size_t>(line & 1)];
            }
        }
    }
    return counts;
}

// How many of the passes draw each pixel, as the coverage shader keeps fragments.
std::vector<int> passHits(const qelTextImage& image, const std::vector<qelCoveragePass>& passes)
{
    // There is one slot per pixel, not two, because a pass's count already merges the parities it
    // asks for.
    std::vector<int> hits(static_cast<size_t>(image.width * image.height), 0);
    for (const qelCoveragePass& pass : passes)
        for (int y = std::max(0, pass.bottom); y < std::min(image.height, pass.top); ++y)
            for (int x = 0; x < image.width; ++x) {
                const size_t at = static_cast<size_t>(y * image.width + x);
                // A pass that takes only one parity ignores the other slot, so overlapping
                // neighbours of the other parity cannot push the count over its level.
                const int count = (pass.evenLines ? image.counts[at * 2] : 0) +
                                  (pass.oddLines ? image.counts[at * 2 + 1] : 0);
                // Each pass adds at most one per pixel, and only on rows from bottom up to but not
                // including top, clipped to the image.
                hits[at] += count >= pass.level;
            }
    return hits;
}

// A font height, the view's size, and its vertical and horizontal scroll. Heights 2 and 3 make
// glyphs of neighbouring lines overlap heavily.
struct Case
{
    int height;
    int viewWidth, areaHeight;
    int yOffset, xOffset;
};

const Case cases[] = {
    {10, 300, 200, 0, 0},   {10, 300, 200, 37, 0}, {16, 250, 170, 123, 14},
    {2, 120, 60, 9, 0},     {3, 90, 77, 40, 5},    {24, 400, 300, 5, 0},
};

// The text composed in a case's view, with what composed it.
struct Composed
{
    qelGlyphSet glyphs;
    qelTextLayout layout{};
    qelTextImage image;

    // Loads the glyphs for the case's height, builds the layout from their metrics and the case,
    // then composes the image. A failed load is reported but construction still goes on.
    Composed(const Case& c, const qelTextBuffer& text)
    {
        EXPECT_TRUE(glyphs.load(c.height));
        // The fields in order are area height, line height, descent, char width, view width, y
        // offset and x offset.
        layout = qelTextLayout{c.areaHeight,      glyphs.getHeight(), glyphs.getDescent(),
                               glyphs.getWidth(), c.viewWidth,        c.yOffset,
                               c.xOffset};
        composeText(glyphs, layout, text, image);
    }
};

// Height and y offset are enough to tell the six cases apart in a trace.
std::string caseName(const Case& c)
{
    return "height " + std::to_string(c.height) + ", offset " + std::to_string(c.yOffset);
}

// Checks both slots of every pixel exactly. Any pixel holding ink must lie inside mayHoldText and
// inside its row's [rowStart, rowEnd) span. Any pixel where two or more glyph pixels stack must
// lie inside [overlapBottom, overlapTop). maxCount must equal the largest combined count.
TEST(TextImage, CountsWhatDrawingEveryGlyphPutsOnEachPixel)
{
    const Text text;
    for (const Case& c : cases) {
        SCOPED_TRACE(caseName(c));
        const Composed composed(c, text.buffer);
        const qelTextImage& image = composed.image;
        ASSERT_EQ(image.width, c.viewWidth);
        ASSERT_EQ(image.height, c.areaHeight);
        const std::vector<int> wanted = glyphCounts(composed.glyphs, composed.layout, text.buffer,
                                                    0, text.buffer.getLineCount() - 1);
        // Tracks the largest even plus odd sum over the view, which maxCount must match.
        int most = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const size_t at = static_cast<size_t>(y * image.width + x);
                ASSERT_EQ(image.counts[at * 2], wanted[at * 2]) << x << ", " << y;
                ASSERT_EQ(image.counts[at * 2 + 1], wanted[at * 2 + 1]) << x << ", " << y;
                const int both = wanted[at * 2] + wanted[at * 2 + 1];
                most = std::max(most, both);
                if (both > 0) {
                    EXPECT_TRUE(image.mayHoldText(x, y, x + 1, y + 1)) << x << ", " << y;
                    ASSERT_GE(x, image.rowStart[static_cast<size_t>(y)]);
                    ASSERT_LT(x, image.rowEnd[static_cast<size_t>(y)]);
                }
                if (both > 1) {
                    ASSERT_GE(y, image.overlapBottom);
                    ASSERT_LT(y, image.overlapTop);
                }
            }
        EXPECT_EQ(image.maxCount, most);
    }
}

TEST(TextImage, PassesDrawEachGlyphPixelOfTheLinesAskedForOnce)
{
    const Text text;
    for (const Case& c : cases) {
        SCOPED_TRACE(caseName(c));
        const Composed composed(c, text.buffer);
        const qelTextLayout& layout = composed.layout;
        const qelTextImage& image = composed.image;
        const qelGlyphReach reach = glyphReach(composed.glyphs);
        // The run passes rely on this property of the glyph reach at this line height, so it is
        // asserted before any run is checked.
        ASSERT_TRUE(lineRowsApart(reach, layout.lineHeight));
        const qelLineRange shown = visibleLines(layout, text.buffer.getLineCount());
        // Every line, and runs of one, two and several lines about the view's middle.
        std::vector<std::pair<int, int>> runs{{0, text.buffer.getLineCount() - 1}};
        const int middle = (shown.first + shown.end) / 2;
        for (int length : {1, 2, 3, 6})
            runs.emplace_back(middle, middle + length - 1);
        runs.emplace_back(shown.first, shown.first);
        for (const auto& [first, last] : runs) {
            // Only the run covering the whole buffer uses allLinesPasses; every other run uses
            // lineRunPasses.
            const bool all = first == 0 && last == text.buffer.getLineCount() - 1;
            const std::vector<qelCoveragePass> passes =
                all ? allLinesPasses(image) : lineRunPasses(image, layout, reach, first, last);
            const std::vector<int> hits = passHits(image, passes);
            const std::vector<int> wanted =
                glyphCounts(composed.glyphs, layout, text.buffer, first, last);
            // Every pixel must be drawn exactly as many times as the run's lines put glyph pixels
            // on it, summed over both parities.
            for (size_t at = 0; at < hits.size(); ++at)
                ASSERT_EQ(hits[at], wanted[at * 2] + wanted[at * 2 + 1])
                    << "lines " << first << " to " << last << ", pixel "
                    << at % static_cast<size_t>(image.width) << ", "
                    << at / static_cast<size_t>(image.width);
        }
    }
}

// A released texture is made anew at the next upload, whatever the size of the images.
using GLTextImage = CanvasTest;

// After a release, a second upload must create a texture holding the new bytes.
TEST_F(GLTextImage, UploadAfterReleaseHoldsTheNewCounts)
{
    showAndPaint();
    ASSERT_TRUE(canvas->makeCurrent());
    qelTextImage image;
    image.width = 3;
    image.height = 2;
    // The 3 by 2 image has 12 bytes, two per pixel, the even and odd counts.
    image.counts.assign(12, 0);
    qelGLTextImage texture;
    texture.upload(image);
    texture.release();
    for (size_t k = 0; k < image.counts.size(); ++k)
        image.counts[k] = static_cast<unsigned char>(k + 1);
    texture.upload(image);
    // A nonzero name shows the upload after release made a texture again.
    ASSERT_NE(texture.getTexture(), 0u);
    std::vector<unsigned char> read(image.counts.size());
    glBindTexture(GL_TEXTURE_2D, texture.getTexture());
    // A row is 3 texels of 2 bytes, 6 bytes in all, which is not a multiple of the default
    // alignment of 4. Alignment 1 makes the read-back packed exactly like counts.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Luminance-alpha returns two bytes per texel, so the read-back lines up byte for byte with
    // the even/odd pairs.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, read.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(read, image.counts);
    texture.release();
}

} // namespace

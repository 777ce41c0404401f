/*
 * Checks two helpers behind the colour swatch: colorByte, which turns a float colour component
 * into a byte, and swatchPixels, which fills an RGB buffer with a swatch image. The byte cases pin
 * truncation rather than rounding, and clamping at both ends, NaN and the infinities included. The
 * pixel tests read every pixel back through pixelAt with the swatch's row width and expect an
 * outer ring of swatchMaskColor, a ring of swatchFrameColor just inside it, and the colour's bytes
 * in all the rest.
 */
#include "gui/colorswatch.h"

#include "colorprofile.h"
#include "gui/swatchpixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One input component and the byte that colorByte must give for it.
struct ByteCase
{
    float component;
    int byte;
};

TEST(ColorByte, TruncatesTowardZeroAndClamps)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The cases fit a scale of 255 with truncation: 0.5 gives 127.5, kept as 127, and 0.999 gives
    // 254.7, kept as 254; below 0 and NaN give 0, above 1 and infinity give 255.
    const ByteCase cases[] = {{0.0f, 0},       {1.0f, 255},   {0.5f, 127}, {0.999f, 254},
                              {1.0f / 255, 1}, {-0.5f, 0},    {2.0f, 255}, {nan, 0},
                              {infinity, 255}, {-infinity, 0}};
    for (const ByteCase& c : cases) {
        // The component is printed with each failure, so a failing row can be told apart from the
        // others.
        SCOPED_TRACE(c.component);
        EXPECT_EQ(colorByte(c.component), c.byte);
    }
}

// A colour, a name for the trace, and the bytes expected inside the frame.
struct SwatchCase
{
    const char* name;
    qelColor color;
    qelRgb inside;
};

TEST(SwatchPixels, ColourInAGreyFrameInATransparentBorder)
{
    // A colour whose bytes equal the mask colour is expected one step darker in green, so that it
    // still shows; out-of-range components clamp as colorByte does.
    const SwatchCase cases[] = {
        {"white", {1.0f, 1.0f, 1.0f}, {255, 255, 255}},
        {"built-in selection colour", {1.0f, 0.5f, 0.0f}, {255, 127, 0}},
        // The mask colour itself would vanish.
        {"mask colour", {1.0f, 1.0f, 0.0f}, {255, 254, 0}},
        {"out of range", {2.0f, -1.0f, 0.5f}, {255, 0, 127}},
        {"black", {0.0f, 0.0f, 0.0f}, {0, 0, 0}},
    };
    for (const SwatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Three bytes per pixel; pixelAt finds a pixel by the row width passed to it.
        const std::vector<unsigned char> pixels = swatchPixels(c.color, 16, 16);
        ASSERT_EQ(pixels.size(), 16u * 16u * 3u);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The border is the outermost ring at 0 and 15, the frame the ring just inside it
                // at 1 and 14.
                const bool border = x == 0 || y == 0 || x == 15 || y == 15;
                const bool frame = !border && (x == 1 || y == 1 || x == 14 || y == 14);
                const qelRgb expected = border  ? swatchMaskColor
                                        : frame ? swatchFrameColor
                                                : c.inside;
                // ASSERT stops the loop at the first wrong pixel rather than reporting up to 256
                // of them.
                ASSERT_EQ(pixelAt(pixels, 16, x, y), expected) << "at " << x << ", " << y;
            }
        }
    }
}

// With a width of 6 and a height of 5, the border takes x 0 and 5 and y 0 and 4, the frame x 1 and
// 4 and y 1 and 3, which leaves x 2 to 3 of row 2 for the colour.
TEST(SwatchPixels, RowsAreAsWideAsTheSwatch)
{
    // 6 x 5: one row of colour, four columns wide.
    const std::vector<unsigned char> pixels = swatchPixels(qelColor(0, 0, 1), 6, 5);
    ASSERT_EQ(pixels.size(), 6u * 5u * 3u);
    // A buffer laid out with the wrong row width would put these pixels in other places.
    for (int x = 2; x <= 3; ++x)
        EXPECT_EQ(pixelAt(pixels, 6, x, 2), (qelRgb{0, 0, 255})) << x;
    EXPECT_EQ(pixelAt(pixels, 6, 4, 2), swatchFrameColor);
    EXPECT_EQ(pixelAt(pixels, 6, 5, 2), swatchMaskColor);
    EXPECT_EQ(pixelAt(pixels, 6, 2, 3), swatchFrameColor);
}

} // namespace

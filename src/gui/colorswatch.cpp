/*
 * Builds a swatch's pixel data: each colour component becomes a clamped byte, then the colour
 * fills a grey frame inside a border of the mask colour.
 */
#include "gui/colorswatch.h"

#include "colorprofile.h"

unsigned char colorByte(float component)
{
    const double value = component * 255.0;
    // The negated test also catches NaN, which fails every comparison.
    if (!(value > 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    // Truncates: 0.5 gives 127.5, so 127.
    return static_cast<unsigned char>(value);
}

std::vector<unsigned char> swatchPixels(const qelColor& color, int width, int height)
{
    qelRgb inside{colorByte(color.red), colorByte(color.green), colorByte(color.blue)};
    if (inside == swatchMaskColor)
        inside.green = 254;
    std::vector<unsigned char> pixels;
    pixels.reserve(3 * width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const bool frame = x == 1 || y == 1 || x == width - 2 || y == height - 2;
            const qelRgb& pixel = border ? swatchMaskColor : frame ? swatchFrameColor : inside;
            pixels.insert(pixels.end(), {pixel.red, pixel.green, pixel.blue});
        }
    }
    return pixels;
}

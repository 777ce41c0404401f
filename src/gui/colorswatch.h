#ifndef RAVO_GUI_COLORSWATCH_H
#define RAVO_GUI_COLORSWATCH_H

#include <vector>

struct qelColor;

struct qelRgb
{
    unsigned char red;
    unsigned char green;
    unsigned char blue;

    bool operator==(const qelRgb& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

// The swatches' transparent colour, and the grey of their frame.
constexpr qelRgb swatchMaskColor{255, 255, 0};
constexpr qelRgb swatchFrameColor{200, 200, 200};

// A colour component, nominally 0 to 1, as a byte: times 255 toward zero, clamped to 0-255
// (a colour read from a profile file may lie outside; NaN gives 0).
unsigned char colorByte(float component);

// The RGB bytes, row by row, of a width x height swatch: the colour inside a one-pixel grey
// frame inside a one-pixel border of the mask colour. A colour that comes out as the mask
// colour is drawn one step less green, so that no swatch turns transparent.
std::vector<unsigned char> swatchPixels(const qelColor& color, int width, int height);

#endif

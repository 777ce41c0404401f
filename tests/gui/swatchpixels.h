#ifndef RAVO_TESTS_GUI_SWATCHPIXELS_H
#define RAVO_TESTS_GUI_SWATCHPIXELS_H

#include "gui/colorswatch.h"

#include <ostream>
#include <vector>

// The pixel at (x, y) of RGB rows of the given width.
inline qelRgb pixelAt(const std::vector<unsigned char>& pixels, int width, int x, int y)
{
    const size_t at = 3 * (static_cast<size_t>(y) * width + x);
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

inline void PrintTo(const qelRgb& rgb, std::ostream* out)
{
    *out << '(' << int(rgb.red) << ", " << int(rgb.green) << ", " << int(rgb.blue) << ')';
}

#endif

#ifndef RAVO_VIS_PIXELRECT_H
#define RAVO_VIS_PIXELRECT_H

#include <algorithm>

// The pixels x0 <= x < x1, y0 <= y < y1 of the window, y upwards as GL counts them.
struct qelPixelRect
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool isEmpty() const { return x0 >= x1 || y0 >= y1; }
};

inline qelPixelRect intersection(const qelPixelRect& a, const qelPixelRect& b)
{
    return qelPixelRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                        std::min(a.y1, b.y1)};
}

#endif

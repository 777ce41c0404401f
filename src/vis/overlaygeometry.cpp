/*
 * Computes the float boxes and point lists that view overlays are drawn from: a header with
 * rounded ends, the spotlight around the pointer, and a scaled-down preview of the column layout.
 * Each function reads only its inputs and fills its output, returning false where the input allows
 * no geometry. headerArcCount sets how many points each quarter-circle corner of the header gets.
 */
#include "vis/overlaygeometry.h"

#include <cmath>

// The single-precision constants the drawing has always used.
static const float pi = 3.1415927410125732f;
static const float halfPi = 1.5707963705062866f;

int headerArcCount(int radius)
{
    // A radius below 2 gives no corners, and the header becomes a plain box.
    if (radius < 2)
        return 0;
    // The angle that a chord of one pixel spans on the circle.
    const float chordAngle = 2.0f * std::asin(1.0f / (2.0f * static_cast<float>(radius)));
    return static_cast<int>(std::floor(halfPi / chordAngle));
}

qelHeaderShape headerShape(int width, int height)
{
    qelHeaderShape shape;
    // Half the height as radius makes each end a semicircle, its two corners meeting at the
    // vertical centre.
    shape.radius = height / 2;
    const int n = headerArcCount(shape.radius);
    if (n == 0) {
        shape.body = qelBox{0, 0, static_cast<float>(width), static_cast<float>(height)};
        return shape;
    }
    const float r = static_cast<float>(shape.radius);
    const float right = static_cast<float>(width - shape.radius);
    // The body runs between the corner centres, from r to width - r, at full height.
    shape.body = qelBox{r, 0, right, static_cast<float>(height)};
    // Centre and the directions in which cos and sin go from it, per corner.
    const struct
    {
        float cx, cy, dx, dy;
    } corners[] = {{r, r, -1, 1}, {r, r, -1, -1}, {right, r, 1, -1}, {right, r, 1, 1}};
    for (const auto& corner : corners) {
        qelHeaderCorner arc{{corner.cx, corner.cy}, {}};
        arc.points.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // t runs from 0 to 1 over the n points, so both ends of the quarter arc are included.
            float t = static_cast<float>(i) / static_cast<float>(n - 1);
            if (t > 1.0f)
                t = 1.0f;
            const float a = t * 0.5f * pi;
            arc.points.push_back(
                {corner.cx + corner.dx * r * std::cos(a), corner.cy + corner.dy * r * std::sin(a)});
        }
        shape.corners.push_back(std::move(arc));
    }
    return shape;
}

bool spotlightGeometry(const qelSpotlightInput& in, qelSpotlight& out)
{
    const bool severalColumns = in.columnCount >= 2;
    if (severalColumns && in.columnWidth <= 0)
        return false;
    // In pixel mode the cursor size is used as is; otherwise it counts characters and lines, so a
    // 4-by-2 cursor with 8-pixel cells and 16-pixel lines gives half sizes 16 and 16.
    int hw = in.cursorWidth / 2;
    int hh = in.cursorHeight / 2;
    if (!in.sizeInPixels) {
        hw = in.charWidth * in.cursorWidth / 2;
        hh = in.lineHeight * in.cursorHeight / 2;
    }
    // With several columns the scrolled x is reduced to a position within one column: width 300,
    // scroll 250 and pointer 100 give 50.
    const int cx =
        severalColumns ? (in.horizontalScroll + in.pointerX) % in.columnWidth : in.pointerX;
    // The pointer's y counts down from below the header, while the box is y-upwards within the
    // text area.
    const int cy = in.areaHeight - (in.pointerY - in.headerHeight);
    out.rect = qelBox{static_cast<float>(cx - hw), static_cast<float>(cy - hh),
                      static_cast<float>(cx + hw), static_cast<float>(cy + hh)};
    // The line bounds stay in the pointer's downward coordinates, extended one line height below.
    out.lineTopY = in.pointerY - hh;
    out.lineBottomY = in.pointerY + hh + in.lineHeight;
    return true;
}

bool layoutPreviewGeometry(const qelLayoutPreviewInput& in, qelLayoutPreview& out)
{
    const int area = in.canvasHeight - in.headerHeight;
    const int n = static_cast<int>(in.textHeights.size());
    if (area <= 0 || in.verticalExtent <= 0 || n == 0)
        return false;
    const float extent = static_cast<float>(in.verticalExtent);
    const float total = static_cast<float>(in.totalWidth);
    // At most 0.8 of the text area's height and of the width.
    float s = static_cast<float>(area) * 0.8f / extent;
    if (static_cast<float>(in.canvasWidth) * 0.8f < total * s)
        s = static_cast<float>(in.canvasWidth) * 0.8f / total;
    // The preview is centred on the canvas horizontally and on the text area vertically.
    const int x0 = static_cast<int>(static_cast<float>(in.canvasWidth / 2) - total * s / 2);
    const int y0 = static_cast<int>(static_cast<float>(area / 2) - extent * s / 2);
    const int cw = static_cast<int>(static_cast<float>(in.columnWidth) * s);
    const int m = static_cast<int>(static_cast<float>(in.maxOffset) * s);
    const float top = static_cast<float>(y0) + extent * s;
    const float left = static_cast<float>(x0);
    const float right = static_cast<float>(x0 + n * cw);
    out.all = qelBox{left, static_cast<float>(y0), right, top};
    out.columns.clear();
    for (int i = 0; i < n; ++i) {
        const size_t c = static_cast<size_t>(i);
        const int th = static_cast<int>(static_cast<float>(in.textHeights[c]) * s);
        // A column without an offset entry takes 0; its scaled offset raises it, while maxOffset
        // lowers every column.
        const int o = c < in.offsets.size() ? static_cast<int>(static_cast<float>(in.offsets[c]) * s) : 0;
        out.columns.push_back(qelBox{static_cast<float>(x0 + i * cw), top - th - m + o,
                                     static_cast<float>(x0 + (i + 1) * cw), top - m + o});
    }
    // The shown box marks the area's scaled height, measured down from top - m.
    out.shown = qelBox{left, top - m, right, top - m - static_cast<float>(area) * s};
    return true;
}

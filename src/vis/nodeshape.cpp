/*
 * Turns a block's line and column extent into three stacked screen rectangles and tests shapes for
 * drawability and for hiding one another. blockExtent makes the block's positions 0-based,
 * nodeRectangles places the first line, the middle lines and the last line in the viewport's
 * y-upwards pixels, and hidesInView clips both shapes to the view to decide whether the front
 * covers the back. Arithmetic runs in long long and is clamped to a bound before narrowing to int.
 */
#include "vis/nodeshape.h"

#include "blocktree.h"

#include <algorithm>

// Far beyond any window, and small enough that sums of a few never overflow.
static const long long coordinateBound = 1 << 28;

static int bounded(long long value)
{
    return static_cast<int>(std::clamp(value, -coordinateBound, coordinateBound));
}

static qelRect rect(long long x, long long y, long long w, long long h)
{
    return qelRect{bounded(x), bounded(y), bounded(w), bounded(h)};
}

qelBlockExtent blockExtent(const qelBlock& block)
{
    // Subtracting in long long keeps the smallest int from wrapping; left is already 0-based and
    // passes unchanged.
    auto lower = [](int value) { return static_cast<int>(std::max(-coordinateBound, value - 1LL)); };
    return qelBlockExtent{lower(block.startLine), lower(block.startColumn), lower(block.endLine),
                          lower(block.endColumn), block.left, lower(block.right)};
}

qelNodeShape nodeRectangles(int xOffset, int yOffset, int charWidth, int lineHeight,
                            const qelBlockExtent& e, int areaHeight)
{
    const long long cw = charWidth, lh = lineHeight, ox = xOffset;
    auto lineTop = [&](long long line) { return areaHeight - line * lh - yOffset; };
    qelNodeShape shape;
    // A one-line block is a single middle rectangle; first and last become zero-height strips at
    // its top and bottom, so top and bottom still hold.
    if (e.lastLine == e.firstLine) {
        shape.middle = rect(e.firstColumn * cw - ox, lineTop(e.firstLine),
                            (static_cast<long long>(e.lastColumn) - e.firstColumn + 1) * cw, lh);
        shape.first = {shape.middle.x, shape.middle.y, shape.middle.w, 0};
        shape.last = {shape.middle.x, shape.middle.y + shape.middle.h, shape.middle.w, 0};
        return shape;
    }
    shape.first = rect(e.firstColumn * cw - ox, lineTop(e.firstLine),
                       (static_cast<long long>(e.right) - e.firstColumn + 1) * cw, lh);
    shape.last = rect(e.left * cw - ox, lineTop(e.lastLine),
                      (static_cast<long long>(e.lastColumn) - e.left + 1) * cw, lh);
    const qelRect& f = shape.first;
    const qelRect& l = shape.last;
    // Two lines leave the middle without height; it starts at the last line's x and spans the
    // union of both lines, so a first line from 40 to 100 and a last from 0 to 60 give x 0 and
    // width 100.
    if (static_cast<long long>(e.lastLine) - e.firstLine == 1) {
        // Only the width of the bounding box is used.
        long long right = std::max<long long>(f.x + f.w, l.x + l.w);
        shape.middle = rect(l.x, f.y - f.h, right - std::min(f.x, l.x), 0);
        return shape;
    }
    // The middle lines start one line below the first line's top and span the columns from left to
    // right.
    shape.middle = rect(l.x, static_cast<long long>(f.y) - f.h,
                        (static_cast<long long>(e.right) - e.left + 1) * cw,
                        (static_cast<long long>(e.lastLine) - e.firstLine - 1) * lh);
    return shape;
}

bool hasArea(const qelNodeShape& shape)
{
    // A zero-height rectangle may have any width, one with height needs width, and the middle's
    // width must be positive in every case.
    auto drawable = [](const qelRect& r) { return r.h >= 0 && (r.h == 0 || r.w > 0); };
    return shape.middle.w > 0 && drawable(shape.first) && drawable(shape.middle) &&
           drawable(shape.last) && shape.first.h + shape.middle.h + shape.last.h > 0;
}

namespace {

// A rectangle as its edges, clipped to the view; empty when x0 >= x1 or y0 >= y1.
struct Span
{
    int x0;
    int x1;
    int y0; // bottom
    int y1; // top
};

Span clipped(const qelRect& r, int viewWidth, int viewHeight)
{
    // y0 is the bottom edge y - h; all edges are clamped to the view, so a rectangle outside it
    // comes out empty.
    return Span{std::max(r.x, 0), std::min(r.x + r.w, viewWidth), std::max(r.y - r.h, 0),
                std::min(r.y, viewHeight)};
}

} // namespace

bool hidesInView(const qelNodeShape& front, const qelNodeShape& back, int viewWidth,
                 int viewHeight)
{
    for (const qelRect* b : {&back.first, &back.middle, &back.last}) {
        const Span behind = clipped(*b, viewWidth, viewHeight);
        // Back rectangles without height or without pixels in view need no covering.
        if (b->h <= 0 || behind.x0 >= behind.x1 || behind.y0 >= behind.y1)
            continue;
        // The front's rectangles lie one above the other, so the heights they cover at full
        // width add up.
        int covered = 0;
        for (const qelRect* f : {&front.first, &front.middle, &front.last}) {
            const Span over = clipped(*f, viewWidth, viewHeight);
            // A front rectangle counts only when it spans the whole clipped width of the back one;
            // narrower pieces are not combined side by side.
            if (f->h <= 0 || over.x0 > behind.x0 || over.x1 < behind.x1)
                continue;
            covered += std::max(0, std::min(over.y1, behind.y1) - std::max(over.y0, behind.y0));
        }
        // Any back rectangle left partly uncovered means the back shape shows.
        if (covered < behind.y1 - behind.y0)
            return false;
    }
    return true;
}

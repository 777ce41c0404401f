/*
 * Merges a frame's damage rectangles in place into bounding boxes wherever that costs no extra
 * pixels; empties go first, and each join restarts the pair scan, since the grown box may now join
 * a rectangle already passed.
 */
#include "vis/damagerects.h"

namespace {

long long area(const qelPixelRect& r)
{
    // Empty counts 0, and the product is taken in 64 bits so it cannot overflow int.
    return r.isEmpty() ? 0 : static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
}

qelPixelRect boundingBox(const qelPixelRect& a, const qelPixelRect& b)
{
    return qelPixelRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                        std::max(a.y1, b.y1)};
}

} // namespace

void joinOverlappingRects(std::vector<qelPixelRect>& rects)
{
    rects.erase(std::remove_if(rects.begin(), rects.end(),
                               [](const qelPixelRect& r) { return r.isEmpty(); }),
                rects.end());
    // A frame has a few rectangles; a join may let the box join others, so look again.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                const qelPixelRect box = boundingBox(rects[i], rects[j]);
                // Example: x 0–10 and 5–15, both y 0–10, give a box of 150 ≤ 100 + 100, so they
                // join; x 0–10 and 20–30 give 300 > 200 and stay apart.
                if (area(box) > area(rects[i]) + area(rects[j]))
                    continue;
                rects[i] = box;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
    }
}

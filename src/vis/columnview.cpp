/*
 * Compares two snapshots of what a column's viewport is drawn from, field by field through
 * std::tie; samePicture builds on sameText, and scrolledUpBy builds on samePicture.
 */
#include "vis/columnview.h"

#include <cstdlib>
#include <tuple>

namespace {

auto textOf(const qelColumnView& v)
{
    return std::tie(v.column, v.text, v.columnChanges);
}

} // namespace

bool sameLayout(const qelTextLayout& a, const qelTextLayout& b)
{
    return std::tie(a.areaHeight, a.lineHeight, a.descent, a.charWidth, a.viewWidth, a.yOffset,
                    a.xOffset) == std::tie(b.areaHeight, b.lineHeight, b.descent, b.charWidth,
                                           b.viewWidth, b.yOffset, b.xOffset);
}

bool sameText(const qelColumnView& a, const qelColumnView& b)
{
    return textOf(a) == textOf(b) && sameLayout(a.layout, b.layout);
}

bool samePicture(const qelColumnView& a, const qelColumnView& b)
{
    return sameText(a, b) &&
           std::tie(a.blocks, a.textAlpha, a.fadeAlpha, a.bias, a.selectionChanges,
                    a.profileChanges, a.textureBuilds) ==
               std::tie(b.blocks, b.textAlpha, b.fadeAlpha, b.bias, b.selectionChanges,
                        b.profileChanges, b.textureBuilds);
}

int scrolledUpBy(const qelColumnView& from, const qelColumnView& to)
{
    qelColumnView unscrolled = to;
    unscrolled.layout.yOffset = from.layout.yOffset;
    const long long by = static_cast<long long>(to.layout.yOffset) - from.layout.yOffset;
    // Copying `to` with the old offset leaves the scroll as the only difference that can remain;
    // long long keeps the difference of two extreme offsets from overflowing. Example: offsets 100
    // then 130 in a 400-pixel area give 30.
    if (!samePicture(from, unscrolled) || std::llabs(by) >= to.layout.areaHeight)
        return 0;
    return static_cast<int>(by);
}

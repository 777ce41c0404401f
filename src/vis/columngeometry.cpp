/*
 * Pixel arithmetic for the side-by-side columns, with no state of its own: hit tests from window
 * coordinates to column, character and line, clamped scroll offsets and scroll-bar settings, all
 * taken from a qelColumnLayout or from per-column extents. Column width underlies the hit tests,
 * the total width and the horizontal bar.
 */
#include "vis/columngeometry.h"

#include <algorithm>
#include <climits>

const qelScrollbarSetting qelEmptyScrollbar = {1, 1, 1, false};

int qelColumnWidth(const qelColumnLayout& layout)
{
    // With no column the plain formula divides by 1 - p, which is 0 at the default 100 %.
    const double share = std::max(0, layout.columnWidthPercent) / 100.0;
    // Example: clientWidth 800 with three columns at 50 % gives 800 / (0.5 * 2 + 1) = 400, so two
    // columns fill the area and the third is reached by scrolling; at 100 % each column gets 266.
    const int further = std::max(0, layout.columnCount - 1);
    const double width = layout.clientWidth / (share * further + 1.0);
    int result = width >= INT_MAX ? INT_MAX : static_cast<int>(width);
    if (result < layout.minColumnWidth)
        result = layout.minColumnWidth;
    // Every hit test divides by it.
    return std::max(1, result);
}

int qelTextAreaHeight(const qelColumnLayout& layout)
{
    return layout.clientHeight - layout.headerHeight;
}

int qelTotalWidth(const qelColumnLayout& layout)
{
    // A lone column is as wide as its longest line, whatever the client width.
    if (layout.columnCount == 1)
        return layout.longestLine * layout.charWidth;
    return layout.columnCount > 1 ? qelColumnWidth(layout) * layout.columnCount : 0;
}

int qelColumnAt(const qelColumnLayout& layout, int x)
{
    if (layout.columnCount <= 1)
        return 0;
    return (layout.horizontalScroll + x) / qelColumnWidth(layout);
}

int qelCharAt(const qelColumnLayout& layout, int x, int* column)
{
    const int pixel = layout.horizontalScroll + x;
    if (layout.columnCount <= 1) {
        *column = 0;
        return pixel / layout.charWidth;
    }
    const int width = qelColumnWidth(layout);
    *column = pixel / width;
    // Example: column width 400, charWidth 8, scroll 0 and x 830 give column 2, and the 30 pixels
    // into it give character 3.
    return pixel % width / layout.charWidth;
}

int qelLineInColumn(const qelColumnLayout& layout, int y, int offset)
{
    if (y < 0)
        return 0;
    return (y + offset - layout.headerHeight) / layout.lineHeight;
}

int qelLineAt(const qelColumnLayout& layout, const std::vector<int>& offsets, int x, int y)
{
    if (y < 0 || layout.columnCount == 0)
        return 0;
    const int column = qelColumnAt(layout, x);
    // Columns right of the last one, and columns with no offset entry, count as no column.
    if (column < 0 || column >= layout.columnCount || column >= static_cast<int>(offsets.size()))
        return 0;
    return qelLineInColumn(layout, y, offsets[static_cast<size_t>(column)]);
}

int qelClampedOffset(int offset, int textHeight, int areaHeight)
{
    if (offset < 0 || textHeight <= areaHeight)
        return 0;
    return std::min(offset, textHeight - areaHeight);
}

int qelClampedHorizontalScroll(const qelColumnLayout& layout)
{
    const int room = qelTotalWidth(layout) - layout.clientWidth;
    if (room <= 0)
        return 0;
    return std::clamp(layout.horizontalScroll, 0, room);
}

int qelVerticalExtent(const std::vector<qelColumnExtent>& columns, int areaHeight, int* maxOffset,
                      int* maxRest)
{
    int above = 0, below = 0;
    for (const qelColumnExtent& column : columns) {
        above = std::max(above, column.offset);
        // A column at a negative offset counts as unscrolled for what hangs below. Example: with
        // an area of 400, a column with text 1000 at offset 200 (400 below) and one with 300 at
        // offset 0 give a height of 400 + 200 + 400 = 1000.
        below = std::max(below, column.textHeight - std::max(column.offset, 0) - areaHeight);
    }
    if (maxOffset)
        *maxOffset = above;
    if (maxRest)
        *maxRest = below;
    return areaHeight + above + below;
}

int qelVerticalRange(const std::vector<qelColumnExtent>& columns, int areaHeight)
{
    if (columns.empty())
        return 0;
    if (columns.size() == 1)
        return columns.front().textHeight;
    return qelVerticalExtent(columns, areaHeight, nullptr, nullptr);
}

qelScrollbarSetting qelVerticalScrollbar(const std::vector<qelColumnExtent>& columns,
                                         int areaHeight)
{
    const int range = qelVerticalRange(columns, areaHeight);
    if (range == 0)
        return qelEmptyScrollbar;
    int maxOffset = 0;
    qelVerticalExtent(columns, areaHeight, &maxOffset, nullptr);
    return {maxOffset, areaHeight, range, true};
}

qelScrollbarSetting qelHorizontalScrollbar(const qelColumnLayout& layout)
{
    const int total = qelTotalWidth(layout);
    if (layout.clientWidth < total)
        return {layout.horizontalScroll, layout.clientWidth, total, true};
    return qelEmptyScrollbar;
}

#ifndef RAVO_VIS_COLUMNGEOMETRY_H
#define RAVO_VIS_COLUMNGEOMETRY_H

#include <vector>

// The layout of the columns side by side below the header row, as plain numbers: window
// pixels, y growing downwards from the top of the client area. The canvas fills one from
// its state and the variables at each use.
struct qelColumnLayout
{
    int columnCount = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int headerHeight = 30;     // visColumnHeaderHeight
    int lineHeight = 16;       // of the column font; every line takes this many pixels
    int charWidth = 8;         // of the column font
    int columnWidthPercent = 100; // appColumnWidth: how much of each further column fits
    int minColumnWidth = 50;   // visColumnMinWidth
    int horizontalScroll = 0;  // pixels of the columns left of the client area
    int longestLine = 0;       // in characters, of the lone column's text
};

// One column's vertical state.
struct qelColumnExtent
{
    int textHeight; // line count times line height
    int offset;     // pixels of its text above the text area
};

// What one scroll bar is given.
struct qelScrollbarSetting
{
    int position;
    int thumb;
    int range;
    bool refresh;

    bool operator==(const qelScrollbarSetting& other) const
    {
        return position == other.position && thumb == other.thumb && range == other.range &&
               refresh == other.refresh;
    }
};

// Width of each column: the client area holds 1 + p (n - 1) of them for p = appColumnWidth
// / 100, but no less than the minimum and at least 1. No column is laid out as one.
int qelColumnWidth(const qelColumnLayout& layout);
int qelTextAreaHeight(const qelColumnLayout& layout);
// The width of the side-by-side columns; with one column, that of its longest line.
int qelTotalWidth(const qelColumnLayout& layout);

// Column index under window x, not bounded by the column count.
int qelColumnAt(const qelColumnLayout& layout, int x);
// Character column under window x; column gets the column index.
int qelCharAt(const qelColumnLayout& layout, int x, int* column);
// Text line of a column with the offset under window y: 0 for y < 0; rows of the header
// just above the text give 0, higher ones -1, -2, ...
int qelLineInColumn(const qelColumnLayout& layout, int y, int offset);
// Text line under (x, y); 0 when no column lies under x. offsets holds every column's.
int qelLineAt(const qelColumnLayout& layout, const std::vector<int>& offsets, int x, int y);

// The offset kept within [0, max(0, textHeight - areaHeight)].
int qelClampedOffset(int offset, int textHeight, int areaHeight);
// The horizontal scroll kept within [0, max(0, totalWidth - clientWidth)].
int qelClampedHorizontalScroll(const qelColumnLayout& layout);

// Height of the virtual page on which every column hangs at its own offset: the text area,
// maxOffset pixels above it and maxRest below it. Either out-parameter may be null.
int qelVerticalExtent(const std::vector<qelColumnExtent>& columns, int areaHeight, int* maxOffset,
                      int* maxRest);
// 0 with no column, the text height of a lone column, else the vertical extent.
int qelVerticalRange(const std::vector<qelColumnExtent>& columns, int areaHeight);

// Nothing to scroll: position 1, thumb 1, range 1, without refresh.
extern const qelScrollbarSetting qelEmptyScrollbar;
qelScrollbarSetting qelVerticalScrollbar(const std::vector<qelColumnExtent>& columns,
                                         int areaHeight);
qelScrollbarSetting qelHorizontalScrollbar(const qelColumnLayout& layout);

#endif

#ifndef RAVO_VIS_NODESHAPE_H
#define RAVO_VIS_NODESHAPE_H

// A rectangle in a column viewport's pixels, y upwards: its top-left corner is (x, y) and it
// covers x to x + w and y - h to y. A height of 0 makes it empty.
struct qelRect
{
    int x;
    int y;
    int w;
    int h;
};

// The screen shape of a block: its first line, its middle lines and its last line.
struct qelNodeShape
{
    qelRect first;
    qelRect middle;
    qelRect last;

    int top() const { return first.y; }
    int bottom() const { return first.y - first.h - middle.h - last.h; }
};

// A block's text extent, every field 0-based: the first line from firstColumn to right, the
// middle lines from left to right, the last line from left to lastColumn.
struct qelBlockExtent
{
    int firstLine;
    int firstColumn;
    int lastLine;
    int lastColumn;
    int left;
    int right;
};

struct qelBlock;

// The 0-based extent of a block, whose lines and columns are 1-based except its left.
qelBlockExtent blockExtent(const qelBlock& block);

// The shape of an extent whose line L has its top at areaHeight - L * lineHeight - yOffset,
// shifted left by xOffset. Coordinates far outside any window are held at a bound, since
// positions come from files.
qelNodeShape nodeRectangles(int xOffset, int yOffset, int charWidth, int lineHeight,
                            const qelBlockExtent& extent, int areaHeight);

// Whether the shape can be drawn: some height, and no rectangle of height without width.
bool hasArea(const qelNodeShape& shape);

// Whether the front shape covers every pixel of the back shape that lies in the view from
// (0, 0) to (viewWidth, viewHeight). A cushion replaces what lies below it, so a block hidden
// so by a child need not be drawn.
bool hidesInView(const qelNodeShape& front, const qelNodeShape& back, int viewWidth,
                 int viewHeight);

#endif

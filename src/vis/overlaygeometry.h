#ifndef RAVO_VIS_OVERLAYGEOMETRY_H
#define RAVO_VIS_OVERLAYGEOMETRY_H

#include <vector>

// The geometry of the overlays that complete a frame: the column header's rounded ends, the
// spotlight and the column-layout preview. No drawing here.

struct qelPoint
{
    float x;
    float y;
};

// A rectangle by two corners, in a viewport's pixels with y upwards.
struct qelBox
{
    float x0;
    float y0;
    float x1;
    float y1;
};

// Points on a quarter circle around a centre, one pixel's chord apart.
struct qelHeaderCorner
{
    qelPoint centre;
    std::vector<qelPoint> points;
};

// A header box of width w and height h: a pill with half discs of radius h / 2 at both ends.
// Below radius 2 the arcs have too few points, and the box is a plain rectangle.
struct qelHeaderShape
{
    int radius;
    std::vector<qelHeaderCorner> corners; // upper left, lower left, lower right, upper right
    qelBox body;
};

// How many points an arc of a quarter circle of the radius gets; 0 below radius 2.
int headerArcCount(int radius);
qelHeaderShape headerShape(int width, int height);

// What the spotlight needs to know of the canvas and the pointer.
struct qelSpotlightInput
{
    int pointerX; // window pixels, y downwards
    int pointerY;
    int cursorWidth; // visSLCursorWidth and visSLCursorHeight
    int cursorHeight;
    bool sizeInPixels;      // otherwise characters and lines of the column font
    int charWidth;          // column font
    int lineHeight;         // column font
    int columnCount;
    int columnWidth;
    int horizontalScroll;
    int headerHeight;
    int areaHeight;
};

struct qelSpotlight
{
    qelBox rect; // in the column's text viewport
    // The window y whose lines are drawn dark, from the top down to the bottom.
    int lineTopY;
    int lineBottomY;
};

// False when there is no spot to draw: no column width to place it in.
bool spotlightGeometry(const qelSpotlightInput& in, qelSpotlight& out);

// What the column-layout preview needs to know of the columns.
struct qelLayoutPreviewInput
{
    int canvasWidth;
    int canvasHeight;
    int headerHeight;
    int verticalExtent; // getVerticalExtent
    int maxOffset;      // the largest vertical offset of the columns
    int totalWidth;
    int columnWidth;
    std::vector<int> textHeights; // per column
    std::vector<int> offsets;     // per column
};

struct qelLayoutPreview
{
    qelBox all;                  // the whole virtual area
    std::vector<qelBox> columns; // each column's text
    qelBox shown;                // what the window shows
};

// False when there is nothing to scale: no text area, no extent or no column.
bool layoutPreviewGeometry(const qelLayoutPreviewInput& in, qelLayoutPreview& out);

#endif

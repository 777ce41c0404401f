#ifndef RAVO_VIS_DAMAGERECTS_H
#define RAVO_VIS_DAMAGERECTS_H

#include "vis/pixelrect.h"

#include <vector>

// Joins rectangles into their bounding box wherever the box holds no more pixels than the two
// hold together, until no two join: the pixels that both cover (a spot that moved a little
// covers most of where it was) are then drawn again once, in one draw, and no pixel more is.
// Empty rectangles go.
void joinOverlappingRects(std::vector<qelPixelRect>& rects);

#endif

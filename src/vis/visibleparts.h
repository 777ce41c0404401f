#ifndef RAVO_VIS_VISIBLEPARTS_H
#define RAVO_VIS_VISIBLEPARTS_H

#include "vis/nodeshape.h"

#include <cstddef>
#include <vector>

// What shows of block shapes drawn one over the other, when each cushion replaces what lies
// below it: every pixel then needs painting by its last shape only, and deep nesting no
// longer fills the view many times over.
struct qelVisibleParts
{
    // Shape i shows in rects[first[i]] up to rects[first[i + 1]], pieces within the view that
    // do not overlap each other or the pieces of any other shape.
    std::vector<qelRect> rects;
    std::vector<size_t> first;
};

// The parts of the shapes, given in drawing order, that no later shape covers, within the
// view from (0, 0) to (viewWidth, viewHeight). The shapes must nest as blocks do: each later
// shape lies inside an earlier one or apart from it, and the shapes inside one (or at the top
// level) follow each other in reading order without overlapping. False when they do not;
// parts is then of no use. Shapes must have area (hasArea).
bool visibleParts(const std::vector<qelNodeShape>& shapes, int viewWidth, int viewHeight,
                  qelVisibleParts& parts);

// Whether every pixel between the corners (x0, y0) and (x1, y1), given in any order, lies in
// the shape.
bool shapeHolds(const qelNodeShape& shape, int x0, int y0, int x1, int y1);

#endif

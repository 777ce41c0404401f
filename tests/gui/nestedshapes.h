#ifndef RAVO_TESTS_GUI_NESTEDSHAPES_H
#define RAVO_TESTS_GUI_NESTEDSHAPES_H

#include "vis/nodeshape.h"
#include "vis/visibleparts.h"

#include <functional>
#include <vector>

// Random block shapes as a structure pass draws them: block extents as the block tree makes
// them (each inside its parent, siblings in reading order, a block's left at most its start
// column and its right beyond its children's), in drawing order, laid out in a small view
// with random offsets, character widths and line heights, so that many reach out of it.
struct NestedShapes
{
    std::vector<qelNodeShape> shapes;
    int viewWidth;
    int viewHeight;
};

// Runs the check on that many random scenes, each with the visible parts of its shapes,
// which must nest.
void forRandomScenes(unsigned seed, int rounds,
                     const std::function<void(const NestedShapes&, const qelVisibleParts&)>& check);

// Whether the pixel whose lower left corner is (x, y) lies in the rectangle.
bool rectHolds(const qelRect& rect, int x, int y);

#endif

#ifndef RAVO_VIS_GLROWCOPY_H
#define RAVO_VIS_GLROWCOPY_H

#include "vis/scrollshift.h"

#include <vector>

// Copies the bands of rows of an area of the window whose bottom row is y0 within the back
// buffer of the current context, each between window columns x0 and x1, in their order. The
// software renderer copies such a band as plain memory, which costs far less than drawing its
// pixels again. False, with nothing copied, when the GL cannot copy within a frame buffer
// (before OpenGL 3.0).
bool qelCopyBackBufferRows(int x0, int x1, int y0, const std::vector<qelRowBand>& bands);

#endif

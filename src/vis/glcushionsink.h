#ifndef RAVO_VIS_GLCUSHIONSINK_H
#define RAVO_VIS_GLCUSHIONSINK_H

#include "vis/cushionbatch.h"
#include "vis/cushiondrawing.h"

#include <vector>

// Draws the cushion primitives with OpenGL 1.1 and the cushion textures, each at once. Each
// call sets the blend, texture and colour state it needs; the stencil state is the caller's.
class qelGLCushionSink : public qelCushionSink
{
public:
    void flatRectangle(const qelColor& color, const qelRect& rect) override;
    void cushionQuad(const qelColor& color, const qelTexturedQuad& quad) override;
    void colorPass(const qelColor& color, const qelRect& rect) override;
    void edgeRamp(int x0, int y0, int x1, int y1, int orientation) override;
    void cornerRamp(int x0, int y0, int x1, int y1, int orientation) override;
    void biasOverlay(const qelColor& color, float bias, const qelRect& rect) override;
};

// One GL_QUADS quad with its texture coordinates, in the current state.
void drawTexturedQuad(const qelTexturedQuad& quad);

// The batches in their order, one vertex-array draw each, with the blend and texture state of
// its pass; the stencil state is the caller's. The current colour is undefined afterwards.
void drawCushionBatches(const std::vector<const qelCushionBatch*>& batches);

#endif

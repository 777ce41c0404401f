#ifndef RAVO_VIS_CUSHIONBATCH_H
#define RAVO_VIS_CUSHIONBATCH_H

#include "vis/cushiondrawing.h"

#include <cstddef>
#include <vector>

// The cushion primitives of a column's blocks as a few large draws instead of several draws
// per block. Each block is cut to the parts of it that show (visibleParts), so that no two
// blocks share a pixel; then every pixel sees exactly the blends that its block's own drawing
// gives it, in the same order, and the primitives of all blocks that come at the same step of
// that order can go in one draw.

enum class qelCushionPass
{
    flat,       // the colour, blended as the caller set it
    cushion,    // (colour, cushion texture value)
    color,      // colour times destination alpha
    edgeRamp,   // the destination times the edge ramp
    cornerRamp, // the destination times the corner ramp
    bias,       // the colour with alpha bias over the destination
};

// One corner of a quad.
struct qelCushionVertex
{
    float x, y;
    float s, t;
    float r, g, b, a;
};

// Quads of one pass, four vertices each, in corner order.
struct qelCushionBatch
{
    int step;
    qelCushionPass pass;
    std::vector<qelCushionVertex> vertices;
};

class qelCushionBatcher : public qelCushionSink
{
public:
    // Forgets every batch.
    void clear();
    // What follows is drawn for a block of this shape that shows only in the pieces.
    void startBlock(const qelNodeShape& shape, const qelRect* pieces, size_t count);

    void flatRectangle(const qelColor& color, const qelRect& rect) override;
    void cushionQuad(const qelColor& color, const qelTexturedQuad& quad) override;
    void colorPass(const qelColor& color, const qelRect& rect) override;
    void edgeRamp(int x0, int y0, int x1, int y1, int orientation) override;
    void cornerRamp(int x0, int y0, int x1, int y1, int orientation) override;
    void biasOverlay(const qelColor& color, float bias, const qelRect& rect) override;

    // False once a primitive reached outside its block's shape: it would change pixels of
    // other blocks, so the batches do not draw what the primitives one by one would.
    bool isFaithful() const { return faithful; }
    // Batches in the order to draw them; those of the same step touch different pixels.
    std::vector<const qelCushionBatch*> inOrder() const;

private:
    // A primitive over the quad, clipped to the block's pieces, after the block's earlier
    // primitives that share pixels with it.
    void add(qelCushionPass pass, const qelTexturedQuad& quad, const qelColor& color,
             float alpha);
    qelCushionBatch& batch(int step, qelCushionPass pass);

    // Where each primitive of the current block went: its pixels and its step.
    struct Placed
    {
        int x0, y0, x1, y1;
        int step;
    };

    std::vector<qelCushionBatch> batches;
    const qelNodeShape* shape = nullptr;
    const qelRect* pieces = nullptr;
    size_t pieceCount = 0;
    std::vector<Placed> placed;
    bool faithful = true;
};

#endif

/*
 * Collects the cushion primitives that arrive through the qelCushionSink interface into vertex
 * batches keyed by step and pass. startBlock names the block's shape and its visible pieces. Every
 * primitive after that is clipped to those pieces, placed at a step after the block's earlier
 * primitives that it overlaps, and appended as quads to its batch. inOrder then lists the
 * non-empty batches by step.
 */
#include "vis/cushionbatch.h"

#include "vis/visibleparts.h"

#include <algorithm>

void qelCushionBatcher::clear()
{
    for (qelCushionBatch& b : batches)
        b.vertices.clear();
    // The batches themselves stay, only emptied, so their vectors keep their storage, and inOrder
    // skips them while they are empty.
    placed.clear();
    shape = nullptr;
    faithful = true;
}

void qelCushionBatcher::startBlock(const qelNodeShape& blockShape, const qelRect* blockPieces,
                                   size_t count)
{
    shape = &blockShape;
    pieces = blockPieces;
    pieceCount = count;
    placed.clear();
}

qelCushionBatch& qelCushionBatcher::batch(int step, qelCushionPass pass)
{
    for (qelCushionBatch& b : batches)
        if (b.step == step && b.pass == pass)
            return b;
    // A step and pass not seen before gets a new batch at the end, which inOrder's stable sort
    // keeps behind the earlier batches of the same step.
    batches.push_back(qelCushionBatch{step, pass, {}});
    return batches.back();
}

void qelCushionBatcher::add(qelCushionPass pass, const qelTexturedQuad& q, const qelColor& color,
                            float alpha)
{
    const int x0 = std::min(q.x0, q.x1), x1 = std::max(q.x0, q.x1);
    const int y0 = std::min(q.y0, q.y1), y1 = std::max(q.y0, q.y1);
    // Degenerate quads draw nothing, and neither do primitives sent before any startBlock or after
    // clear.
    if (x0 == x1 || y0 == y1 || !shape)
        return;
    if (!shapeHolds(*shape, x0, y0, x1, y1))
        faithful = false;
    // After every earlier primitive of the block that it overlaps.
    int step = 0;
    // Example: a first quad takes step 0, a second that overlaps it takes step 1, and a third that
    // overlaps only the first also takes step 1; primitives of one block that share a step share
    // no pixel.
    for (const Placed& p : placed)
        if (p.x0 < x1 && x0 < p.x1 && p.y0 < y1 && y0 < p.y1)
            step = std::max(step, p.step + 1);
    placed.push_back(Placed{x0, y0, x1, y1, step});

    std::vector<qelCushionVertex>& out = batch(step, pass).vertices;
    const qelQuadCoordinate s(q.s, q), t(q.t, q);
    for (size_t i = 0; i < pieceCount; ++i) {
        const qelRect& piece = pieces[i];
        const int cx0 = std::max(x0, piece.x), cx1 = std::min(x1, piece.x + piece.w);
        // A rect spans y from y - h up to y, so the piece's band is cut out that way.
        const int cy0 = std::max(y0, piece.y - piece.h), cy1 = std::min(y1, piece.y);
        if (cx0 >= cx1 || cy0 >= cy1)
            continue;
        const int xs[4] = {cx0, cx1, cx1, cx0};
        const int ys[4] = {cy0, cy0, cy1, cy1};
        // Texture coordinates are evaluated at the clipped corners, so each clipped part keeps the
        // mapping of the whole quad.
        for (int corner = 0; corner < 4; ++corner)
            out.push_back(qelCushionVertex{static_cast<float>(xs[corner]),
                                           static_cast<float>(ys[corner]),
                                           s(q, xs[corner], ys[corner]),
                                           t(q, xs[corner], ys[corner]), color.red, color.green,
                                           color.blue, alpha});
    }
}

void qelCushionBatcher::flatRectangle(const qelColor& color, const qelRect& rect)
{
    add(qelCushionPass::flat, untexturedQuad(rect), color, 1.0f);
}

void qelCushionBatcher::cushionQuad(const qelColor& color, const qelTexturedQuad& quad)
{
    add(qelCushionPass::cushion, quad, color, 1.0f);
}

void qelCushionBatcher::colorPass(const qelColor& color, const qelRect& rect)
{
    add(qelCushionPass::color, untexturedQuad(rect), color, 1.0f);
}

void qelCushionBatcher::edgeRamp(int x0, int y0, int x1, int y1, int orientation)
{
    qelTexturedQuad quad;
    if (rampQuad(x0, y0, x1, y1, orientation, quad))
        add(qelCushionPass::edgeRamp, quad, qelColor(), 1.0f);
}

void qelCushionBatcher::cornerRamp(int x0, int y0, int x1, int y1, int orientation)
{
    qelTexturedQuad quad;
    if (rampQuad(x0, y0, x1, y1, orientation, quad))
        add(qelCushionPass::cornerRamp, quad, qelColor(), 1.0f);
}

void qelCushionBatcher::biasOverlay(const qelColor& color, float bias, const qelRect& rect)
{
    add(qelCushionPass::bias, untexturedQuad(rect), color, bias);
}

std::vector<const qelCushionBatch*> qelCushionBatcher::inOrder() const
{
    std::vector<const qelCushionBatch*> order;
    for (const qelCushionBatch& b : batches)
        if (!b.vertices.empty())
            order.push_back(&b);
    std::stable_sort(order.begin(), order.end(),
                     [](const qelCushionBatch* a, const qelCushionBatch* b) {
                         return a->step < b->step;
                     });
    return order;
}

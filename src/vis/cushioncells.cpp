/*
 * Turns the cushion primitives of a column's blocks into cells: rectangles whose four vertices
 * carry the colour, the bias, the cushion coordinates and the coordinates of up to two ramps, kept
 * in one list per ramp pairing and text flag. compose puts a shape that holds every block in
 * front, so visibleParts also yields the background's pieces. It then runs each block through
 * startBlock, drawNodeCushion (whose sink calls record primitives through add) and finishBlock,
 * which cuts each piece at the primitives' edges, matches cells to primitives and merges cells
 * that can share one quad. Anything the cells cannot express clears faithful, and compose returns
 * it.
 */
#include "vis/cushioncells.h"

#include <algorithm>

namespace {

// Texture coordinates at pixel corners may round a hair below a whole number.
const float coordinateSlack = 1e-4f;

} // namespace

bool qelCushionCells::compose(const std::vector<qelNodeShape>& shapes,
                              const std::vector<qelColor>& colors, float bias, int viewWidth,
                              int viewHeight, const qelTextImage* columnText, bool background,
                              bool rampsEndAtOne)
{
    clear();
    text = columnText;
    rampsMayRunOut = rampsEndAtOne;
    // A shape beyond every block's bounds holds them all: what shows of it is the background.
    const int far = 1 << 29;
    const qelRect whole{-far, far, 2 * far, 2 * far};
    withView.assign(1, qelNodeShape{{whole.x, whole.y, whole.w, 0}, whole,
                                    {whole.x, whole.y - whole.h, whole.w, 0}});
    withView.insert(withView.end(), shapes.begin(), shapes.end());
    // parts.first[i] is where shape i's pieces begin in parts.rects, and parts.first[i + 1] is
    // where they end; shape 0 is the background, so block i's pieces sit at index i + 1.
    if (!visibleParts(withView, viewWidth, viewHeight, parts))
        return false;
    if (background)
        addBackground(parts.rects.data(), parts.first[1]);
    // Each block is cut completely by finishBlock before the next one starts; the loop stops at
    // the first block that proves unfaithful.
    for (size_t i = 0; i < shapes.size() && faithful; ++i) {
        const size_t first = parts.first[i + 1];
        startBlock(withView[i + 1], parts.rects.data() + first, parts.first[i + 2] - first);
        drawNodeCushion(*this, colors[i], bias, withView[i + 1]);
        finishBlock();
    }
    return faithful;
}

qelRampKind qelCushionCells::firstRamp(int kind)
{
    // The kind modulo half the count picks a pairing of first and second ramp; the upper half
    // repeats the same pairings for cells where text may show.
    const qelRampKind first[kinds / 2] = {qelRampKind::none, qelRampKind::edge,
                                          qelRampKind::corner, qelRampKind::edge,
                                          qelRampKind::edge, qelRampKind::corner};
    return first[kind % (kinds / 2)];
}

qelRampKind qelCushionCells::secondRamp(int kind)
{
    const qelRampKind second[kinds / 2] = {qelRampKind::none, qelRampKind::none,
                                           qelRampKind::none, qelRampKind::edge,
                                           qelRampKind::corner, qelRampKind::corner};
    return second[kind % (kinds / 2)];
}

void qelCushionCells::clear()
{
    for (std::vector<qelCellVertex>& kind : cells)
        kind.clear();
    blank.clear();
    primitives.clear();
    shape = nullptr;
    faithful = true;
}

void qelCushionCells::addBackground(const qelRect* pieces, size_t count)
{
    // A background piece where text may show still becomes a cell, with no cushion or ramps, in
    // the text half of the kinds; the other pieces are kept as plain rectangles in blank.
    const qelColor white(1.0f, 1.0f, 1.0f);
    for (size_t i = 0; i < count; ++i) {
        const qelRect& r = pieces[i];
        // A bias of 1 leaves the colour as it is, whatever the cushion says.
        if (text && text->mayHoldText(r.x, r.y - r.h, r.x + r.w, r.y))
            push(r.x, r.y - r.h, r.x + r.w, r.y, white, 1.0f, nullptr, nullptr, 0);
        else
            blank.push_back(qelPixelRect{r.x, r.y - r.h, r.x + r.w, r.y});
    }
}

void qelCushionCells::startBlock(const qelNodeShape& blockShape, const qelRect* blockPieces,
                                 size_t count)
{
    shape = &blockShape;
    pieces = blockPieces;
    pieceCount = count;
    primitives.clear();
}

void qelCushionCells::finishBlock()
{
    // Clearing the shape afterwards makes add ignore primitives until the next startBlock.
    for (size_t i = 0; i < pieceCount && faithful; ++i)
        cutPiece(pieces[i]);
    primitives.clear();
    shape = nullptr;
}

void qelCushionCells::add(Kind kind, const qelTexturedQuad& q, const qelColor& color, float alpha)
{
    const int x0 = std::min(q.x0, q.x1), x1 = std::max(q.x0, q.x1);
    const int y0 = std::min(q.y0, q.y1), y1 = std::max(q.y0, q.y1);
    if (x0 == x1 || y0 == y1 || !shape)
        return;
    // Most primitives lie within one of the shape's rectangles; the others are looked at whole.
    const auto within = [&](const qelRect& r) {
        return r.h > 0 && r.x <= x0 && x1 <= r.x + r.w && r.y - r.h <= y0 && y1 <= r.y;
    };
    // A primitive outside the shape only clears faithful; it is still recorded.
    if (!within(shape->first) && !within(shape->middle) && !within(shape->last) &&
        !shapeHolds(*shape, x0, y0, x1, y1))
        faithful = false;
    primitives.push_back(Primitive{kind, x0, y0, x1, y1, q, qelQuadCoordinate(q.s, q),
                                   qelQuadCoordinate(q.t, q), color, alpha});
}

void qelCushionCells::cutPiece(const qelRect& piece)
{
    const int px0 = piece.x, px1 = piece.x + piece.w;
    const int py0 = piece.y - piece.h, py1 = piece.y;
    inPiece.clear();
    // The piece's own edges are the outermost cuts, and every primitive edge strictly inside the
    // piece adds one more.
    xs.assign({px0, px1});
    ys.assign({py0, py1});
    for (const Primitive& p : primitives) {
        if (p.x1 <= px0 || p.x0 >= px1 || p.y1 <= py0 || p.y0 >= py1)
            continue;
        inPiece.push_back(&p);
        for (int x : {p.x0, p.x1})
            if (x > px0 && x < px1)
                xs.push_back(x);
        for (int y : {p.y0, p.y1})
            if (y > py0 && y < py1)
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // Every primitive begins and ends on the cuts, so it covers a cell whole or not at all.
    // Cells of a row join where they can, then rows of the same columns.
    joinedRows.clear();
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        row.clear();
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // Example: in a piece over x 0..100, where the cushion, colour and bias cover
            // everything and an edge ramp covers x 0..10, the cuts fall at 0, 10 and 100, giving
            // two cells, only the first of which has the ramp.
            Cell cell{xs[i], ys[j], xs[i + 1], ys[j + 1], nullptr, nullptr, nullptr, {}, 0};
            for (const Primitive* p : inPiece) {
                if (p->x0 > cell.x0 || p->x1 < cell.x1 || p->y0 > cell.y0 || p->y1 < cell.y1)
                    continue;
                // A flat primitive has no slot and is not a ramp, so any cell it covers makes the
                // block unfaithful, as does a second cushion, colour or bias, or a third ramp.
                const Primitive** slot = p->kind == Kind::cushion ? &cell.cushion
                                         : p->kind == Kind::color ? &cell.color
                                         : p->kind == Kind::bias  ? &cell.bias
                                                                  : nullptr;
                if (p->kind == Kind::edge || p->kind == Kind::corner) {
                    if (cell.rampCount == 2) {
                        faithful = false;
                        return;
                    }
                    cell.ramps[cell.rampCount++] = p;
                } else if (!slot || *slot) {
                    faithful = false;
                    return;
                } else {
                    *slot = p;
                }
            }
            if (!cell.cushion || !cell.color || !cell.bias) {
                faithful = false;
                return;
            }
            // A cell joins its left neighbour in the row when join allows it.
            if (row.empty() || !join(row.back(), cell, row.back()))
                row.push_back(cell);
        }
        for (const Cell& cell : row) {
            // Vertical joining takes a merged cell that ends where this row begins and spans the
            // same x range, so the union stays a rectangle.
            auto above = std::find_if(joinedRows.begin(), joinedRows.end(), [&](const Cell& c) {
                return c.y1 == cell.y0 && c.x0 == cell.x0 && c.x1 == cell.x1;
            });
            if (above == joinedRows.end() || !join(*above, cell, *above))
                joinedRows.push_back(cell);
        }
    }
    for (const Cell& cell : joinedRows)
        emit(cell);
}

bool qelCushionCells::rampRunsOut(const Primitive& ramp, int x0, int y0, int x1, int y1) const
{
    // Ramps run out only when compose was told they end at one; otherwise no ramp may spread over
    // a cell it did not cover.
    if (!rampsMayRunOut)
        return false;
    // The coordinates are affine, so their least values lie at corners. The edge ramp runs
    // along its t, the corner ramp out from its (0, 0).
    float s = ramp.s(ramp.quad, x0, y0), t = ramp.t(ramp.quad, x0, y0);
    for (int x : {x0, x1})
        for (int y : {y0, y1}) {
            s = std::min(s, ramp.s(ramp.quad, x, y));
            t = std::min(t, ramp.t(ramp.quad, x, y));
        }
    // Example: an edge ramp whose least t over the cell is 1.2 has run out there, so spreading it
    // over those pixels leaves them as they are; the slack still accepts 0.99995.
    const bool past = t >= 1.0f - coordinateSlack;
    return ramp.kind == Kind::edge ? past : past || s >= 1.0f - coordinateSlack;
}

bool qelCushionCells::join(const Cell& a, const Cell& b, Cell& joined) const
{
    // Primitives are compared by address, so cells merge only when they share the very same
    // cushion, colour and bias.
    if (a.cushion != b.cushion || a.color != b.color || a.bias != b.bias)
        return false;
    Cell both = a;
    both.x0 = std::min(a.x0, b.x0);
    both.y0 = std::min(a.y0, b.y0);
    both.x1 = std::max(a.x1, b.x1);
    both.y1 = std::max(a.y1, b.y1);
    // Each ramp of either must leave the other's pixels as they are.
    for (int k = 0; k < b.rampCount; ++k) {
        const Primitive* ramp = b.ramps[k];
        if (std::find(a.ramps, a.ramps + a.rampCount, ramp) != a.ramps + a.rampCount)
            continue;
        // A ramp that is new to the joined cell needs a free ramp place and must have run out over
        // a's pixels.
        if (both.rampCount == 2 || !rampRunsOut(*ramp, a.x0, a.y0, a.x1, a.y1))
            return false;
        both.ramps[both.rampCount++] = ramp;
    }
    for (int k = 0; k < a.rampCount; ++k) {
        const Primitive* ramp = a.ramps[k];
        if (std::find(b.ramps, b.ramps + b.rampCount, ramp) == b.ramps + b.rampCount &&
            !rampRunsOut(*ramp, b.x0, b.y0, b.x1, b.y1))
            return false;
    }
    // joined may be the same object as a (callers pass row.back() or *above), so it is written
    // only after every check has passed.
    joined = both;
    return true;
}

void qelCushionCells::emit(const Cell& cell)
{
    // The colour comes from the colour primitive and the bias from the bias primitive's alpha; the
    // cushion supplies only texture coordinates.
    push(cell.x0, cell.y0, cell.x1, cell.y1, cell.color->color, cell.bias->alpha, cell.cushion,
         cell.ramps, cell.rampCount);
}

void qelCushionCells::push(int x0, int y0, int x1, int y1, const qelColor& color, float bias,
                           const Primitive* cushion, const Primitive* const* ramps, int rampCount)
{
    // The edge ramp before the corner ramp, as the kinds list them.
    const Primitive* ordered[2] = {rampCount > 0 ? ramps[0] : nullptr,
                                   rampCount > 1 ? ramps[1] : nullptr};
    // The kind tables list edge only before corner, so without this swap a corner-then-edge pair
    // would match no kind.
    if (rampCount == 2 && ordered[0]->kind == Kind::corner)
        std::swap(ordered[0], ordered[1]);
    const auto kindOf = [](const Primitive* ramp) {
        return !ramp ? qelRampKind::none
                     : ramp->kind == Kind::corner ? qelRampKind::corner : qelRampKind::edge;
    };
    // The search starts at 0, or at half the kinds where text may show, and stops at the first
    // matching pairing. Example: an edge ramp and a corner ramp with no text stop at kind 4.
    int kind = text && text->mayHoldText(x0, y0, x1, y1) ? kinds / 2 : 0;
    while (firstRamp(kind) != kindOf(ordered[0]) || secondRamp(kind) != kindOf(ordered[1]))
        ++kind;
    std::vector<qelCellVertex>& out = cells[kind];
    // Each cell adds four vertices, in the order (x0, y0), (x1, y0), (x1, y1), (x0, y1).
    out.resize(out.size() + 4);
    qelCellVertex* v = &out[out.size() - 4];
    const int xs[4] = {x0, x1, x1, x0};
    const int ys[4] = {y0, y0, y1, y1};
    for (int corner = 0; corner < 4; ++corner, ++v) {
        const int x = xs[corner], y = ys[corner];
        v->x = static_cast<float>(x);
        v->y = static_cast<float>(y);
        v->r = color.red;
        v->g = color.green;
        v->b = color.blue;
        v->bias = bias;
        // Background cells have no cushion, so their s and t stay as resize left them.
        if (cushion) {
            v->s = cushion->s(cushion->quad, x, y);
            v->t = cushion->t(cushion->quad, x, y);
        }
        for (int k = 0; k < rampCount; ++k) {
            v->ramps[k][0] = ordered[k]->s(ordered[k]->quad, x, y);
            v->ramps[k][1] = ordered[k]->t(ordered[k]->quad, x, y);
        }
    }
}

void qelCushionCells::flatRectangle(const qelColor& color, const qelRect& rect)
{
    add(Kind::flat, untexturedQuad(rect), color, 1.0f);
}

void qelCushionCells::cushionQuad(const qelColor& color, const qelTexturedQuad& quad)
{
    add(Kind::cushion, quad, color, 1.0f);
}

void qelCushionCells::colorPass(const qelColor& color, const qelRect& rect)
{
    add(Kind::color, untexturedQuad(rect), color, 1.0f);
}

void qelCushionCells::edgeRamp(int x0, int y0, int x1, int y1, int orientation)
{
    qelTexturedQuad quad;
    if (rampQuad(x0, y0, x1, y1, orientation, quad))
        add(Kind::edge, quad, qelColor(), 1.0f);
}

void qelCushionCells::cornerRamp(int x0, int y0, int x1, int y1, int orientation)
{
    qelTexturedQuad quad;
    if (rampQuad(x0, y0, x1, y1, orientation, quad))
        add(Kind::corner, quad, qelColor(), 1.0f);
}

void qelCushionCells::biasOverlay(const qelColor& color, float bias, const qelRect& rect)
{
    add(Kind::bias, untexturedQuad(rect), color, bias);
}

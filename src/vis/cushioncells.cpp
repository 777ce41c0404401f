#include "vis/cushioncells.h"

#include <algorithm>

bool qelCushionCells::compose(const std::vector<qelNodeShape>& shapes,
                              const std::vector<qelColor>& colors, float bias, int viewWidth,
                              int viewHeight, const qelTextImage* backgroundText)
{
    clear();
    // A shape beyond every block's bounds holds them all: what shows of it is the background.
    const int far = 1 << 29;
    const qelRect whole{-far, far, 2 * far, 2 * far};
    withView.assign(1, qelNodeShape{{whole.x, whole.y, whole.w, 0}, whole,
                                    {whole.x, whole.y - whole.h, whole.w, 0}});
    withView.insert(withView.end(), shapes.begin(), shapes.end());
    if (!visibleParts(withView, viewWidth, viewHeight, parts))
        return false;
    if (backgroundText)
        addBackground(parts.rects.data(), parts.first[1], *backgroundText);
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
    const qelRampKind first[kinds] = {qelRampKind::none, qelRampKind::edge, qelRampKind::corner,
                                      qelRampKind::edge, qelRampKind::edge, qelRampKind::corner};
    return first[kind];
}

qelRampKind qelCushionCells::secondRamp(int kind)
{
    const qelRampKind second[kinds] = {qelRampKind::none, qelRampKind::none, qelRampKind::none,
                                       qelRampKind::edge, qelRampKind::corner, qelRampKind::corner};
    return second[kind];
}

void qelCushionCells::clear()
{
    for (std::vector<qelCellVertex>& kind : cells)
        kind.clear();
    primitives.clear();
    shape = nullptr;
    faithful = true;
}

void qelCushionCells::addBackground(const qelRect* background, size_t count,
                                    const qelTextImage& text)
{
    const qelColor white(1.0f, 1.0f, 1.0f);
    for (size_t i = 0; i < count; ++i) {
        const qelRect& r = background[i];
        if (!text.mayHoldText(r.x, r.y - r.h, r.x + r.w, r.y))
            continue;
        // A bias of 1 leaves the colour as it is, whatever the cushion says.
        emit(r.x, r.y - r.h, r.x + r.w, r.y, white, 1.0f, nullptr, nullptr, 0);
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
    if (!shapeHolds(*shape, x0, y0, x1, y1))
        faithful = false;
    primitives.push_back(Primitive{kind, x0, y0, x1, y1, q, color, alpha});
}

void qelCushionCells::cutPiece(const qelRect& piece)
{
    const int px0 = piece.x, px1 = piece.x + piece.w;
    const int py0 = piece.y - piece.h, py1 = piece.y;
    inPiece.clear();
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
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const int x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
            const Primitive *cushion = nullptr, *color = nullptr, *bias = nullptr;
            const Primitive* ramps[2] = {nullptr, nullptr};
            int rampCount = 0;
            for (const Primitive* p : inPiece) {
                if (p->x0 > x0 || p->x1 < x1 || p->y0 > y0 || p->y1 < y1)
                    continue;
                const Primitive** slot = p->kind == Kind::cushion ? &cushion
                                         : p->kind == Kind::color ? &color
                                         : p->kind == Kind::bias  ? &bias
                                                                  : nullptr;
                if (p->kind == Kind::edge || p->kind == Kind::corner) {
                    if (rampCount == 2) {
                        faithful = false;
                        return;
                    }
                    ramps[rampCount++] = p;
                } else if (!slot || *slot) {
                    faithful = false;
                    return;
                } else {
                    *slot = p;
                }
            }
            if (!cushion || !color || !bias) {
                faithful = false;
                return;
            }
            emit(x0, y0, x1, y1, color->color, bias->alpha, cushion, ramps, rampCount);
        }
    }
}

void qelCushionCells::emit(int x0, int y0, int x1, int y1, const qelColor& color, float bias,
                           const Primitive* cushion, const Primitive* const* ramps, int rampCount)
{
    // The edge ramp before the corner ramp, as the kinds list them.
    const Primitive* ordered[2] = {rampCount > 0 ? ramps[0] : nullptr,
                                   rampCount > 1 ? ramps[1] : nullptr};
    if (rampCount == 2 && ordered[0]->kind == Kind::corner)
        std::swap(ordered[0], ordered[1]);
    const auto kindOf = [](const Primitive* ramp) {
        return !ramp ? qelRampKind::none
                     : ramp->kind == Kind::corner ? qelRampKind::corner : qelRampKind::edge;
    };
    int kind = 0;
    while (firstRamp(kind) != kindOf(ordered[0]) || secondRamp(kind) != kindOf(ordered[1]))
        ++kind;
    std::vector<qelCellVertex>& out = cells[kind];
    const int xs[4] = {x0, x1, x1, x0};
    const int ys[4] = {y0, y0, y1, y1};
    for (int corner = 0; corner < 4; ++corner) {
        const int x = xs[corner], y = ys[corner];
        qelCellVertex v{};
        v.x = static_cast<float>(x);
        v.y = static_cast<float>(y);
        v.r = color.red;
        v.g = color.green;
        v.b = color.blue;
        v.bias = bias;
        if (cushion) {
            v.s = qelQuadCoordinate(cushion->quad.s, cushion->quad)(cushion->quad, x, y);
            v.t = qelQuadCoordinate(cushion->quad.t, cushion->quad)(cushion->quad, x, y);
        }
        for (int k = 0; k < rampCount; ++k) {
            const qelTexturedQuad& q = ordered[k]->quad;
            v.ramps[k][0] = qelQuadCoordinate(q.s, q)(q, x, y);
            v.ramps[k][1] = qelQuadCoordinate(q.t, q)(q, x, y);
        }
        out.push_back(v);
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

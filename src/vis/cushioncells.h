#ifndef RAVO_VIS_CUSHIONCELLS_H
#define RAVO_VIS_CUSHIONCELLS_H

#include "vis/cushiondrawing.h"
#include "vis/pixelrect.h"
#include "vis/textimage.h"
#include "vis/visibleparts.h"

#include <cstddef>
#include <vector>

// A column's structure as rectangles that one pass of a shader draws: every pixel of the view
// lies in one cell, and a cell carries what its pixels need to come out as drawing the
// cushion primitives of its block one after the other leaves them (a cushion quad, the colour
// pass, the ramps, the bias overlay): the colour and bias, the cushion texture's coordinates
// and those of at most two ramps, so that the pixel is
//     colour * bias + colour * cushion * ramps * (1 - bias).
// Each block must show only in its visible parts (visibleParts), which never overlap.

// One corner of a cell. Texture coordinates are those of the pixel centre at this corner's
// place, as the primitive's quad has them.
struct qelCellVertex
{
    float x, y;
    float r, g, b, bias;
    float s, t;        // cushion texture
    float ramps[2][2]; // u, v of each ramp that the cell's kind has
};

// Which ramps darken a cell: none, the edge ramp or the corner ramp for each of two.
enum class qelRampKind
{
    none,
    edge,
    corner,
};

class qelCushionCells : public qelCushionSink
{
public:
    // The cells of a column's blocks, their shapes in drawing order with their colours, in
    // the view from (0, 0) to (viewWidth, viewHeight), and, when asked, of the background that
    // they leave where it may hold text of the column's text image (null: no text); the rest
    // of that background, white without text as a cleared view shows it already, goes into
    // blankBackground. A cell reads the text only where it may hold some. False when they
    // cannot be drawn in one pass; the cushions must then be drawn primitive by primitive.
    // rampsEndAtOne says that the edge and corner textures hold 1 wherever their ramp has
    // run out (texture rows of 1 and beyond, and for the corner columns too): then a ramp may
    // reach over neighbouring pixels where it runs out, and fewer, larger cells do.
    bool compose(const std::vector<qelNodeShape>& shapes, const std::vector<qelColor>& colors,
                 float bias, int viewWidth, int viewHeight, const qelTextImage* text,
                 bool background, bool rampsEndAtOne);

    // Forgets every cell.
    void clear();
    // Cells of white for pieces that no block covers, where they may hold text.
    void addBackground(const qelRect* pieces, size_t count);
    // What follows is drawn for a block of this shape that shows only in the pieces; the
    // block's cells come with finishBlock.
    void startBlock(const qelNodeShape& shape, const qelRect* pieces, size_t count);
    void finishBlock();

    void flatRectangle(const qelColor& color, const qelRect& rect) override;
    void cushionQuad(const qelColor& color, const qelTexturedQuad& quad) override;
    void colorPass(const qelColor& color, const qelRect& rect) override;
    void edgeRamp(int x0, int y0, int x1, int y1, int orientation) override;
    void cornerRamp(int x0, int y0, int x1, int y1, int orientation) override;
    void biasOverlay(const qelColor& color, float bias, const qelRect& rect) override;

    // False once some pixel would not come out so: a primitive reached outside its block, or
    // a pixel lacks its cushion, colour pass or bias, has two of one, or more than two ramps.
    bool isFaithful() const { return faithful; }
    // The kinds of cell by their two ramps, (none, none), (edge, none), (corner, none),
    // (edge, edge), (edge, corner), (corner, corner) (a cell with one ramp has it first), and
    // by whether text may darken them: the six without text, then the six with.
    static const int kinds = 12;
    static qelRampKind firstRamp(int kind);
    static qelRampKind secondRamp(int kind);
    static bool readsText(int kind) { return kind >= kinds / 2; }
    // The cells of a kind, four vertices each in corner order (x0, y0), (x1, y0), (x1, y1),
    // (x0, y1).
    const std::vector<qelCellVertex>& vertices(int kind) const { return cells[kind]; }
    // The pieces of the background that no cell covers: white over a view that was not
    // cleared.
    const std::vector<qelPixelRect>& blankBackground() const { return blank; }

private:
    enum class Kind { flat, cushion, color, edge, corner, bias };
    struct Primitive
    {
        Kind kind;
        int x0, y0, x1, y1; // x0 < x1, y0 < y1
        qelTexturedQuad quad;
        qelQuadCoordinate s, t;
        qelColor color;
        float alpha;
    };

    // A rectangle of pixels that the same primitives cover whole.
    struct Cell
    {
        int x0, y0, x1, y1;
        const Primitive* cushion;
        const Primitive* color;
        const Primitive* bias;
        const Primitive* ramps[2];
        int rampCount;
    };

    void add(Kind kind, const qelTexturedQuad& quad, const qelColor& color, float alpha);
    // The cells of one piece, cut where the primitives that reach into it begin and end,
    // then joined where a ramp runs out.
    void cutPiece(const qelRect& piece);
    // Whether the ramp leaves every pixel of the rectangle as it is: outside its quad on the
    // side where it has run out.
    bool rampRunsOut(const Primitive& ramp, int x0, int y0, int x1, int y1) const;
    // The cell and the next one as one cell into joined; false when they cannot be.
    bool join(const Cell& a, const Cell& b, Cell& joined) const;
    void emit(const Cell& cell);
    // Four vertices of a cell of the kind that its ramps make.
    void push(int x0, int y0, int x1, int y1, const qelColor& color, float bias,
              const Primitive* cushion, const Primitive* const* ramps, int rampCount);

    std::vector<qelCellVertex> cells[kinds];
    std::vector<qelPixelRect> blank;
    // The shapes with the whole view's in front, and their visible parts.
    std::vector<qelNodeShape> withView;
    qelVisibleParts parts;
    const qelNodeShape* shape = nullptr;
    const qelRect* pieces = nullptr;
    size_t pieceCount = 0;
    std::vector<Primitive> primitives;
    std::vector<const Primitive*> inPiece;
    std::vector<int> xs, ys;
    std::vector<Cell> row;
    std::vector<Cell> joinedRows;
    const qelTextImage* text = nullptr;
    bool rampsMayRunOut = false;
    bool faithful = true;
};

#endif

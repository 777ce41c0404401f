#include "vis/visibleparts.h"

#include <algorithm>

namespace {

// Rows bottom to top and columns x0 to x1 of a rectangle.
struct Band
{
    int top;
    int bottom;
    int x0;
    int x1;

    int height() const { return top - bottom; }
    bool sameRows(const Band& other) const { return top == other.top && bottom == other.bottom; }
};

// A shape's rectangles that have pixels, from the top down; at most three.
struct Bands
{
    Band band[3];
    int count = 0;

    const Band* begin() const { return band; }
    const Band* end() const { return band + count; }
    const Band& front() const { return band[0]; }
    const Band& back() const { return band[count - 1]; }
};

// False when the rectangles do not stand one below the other, which only coordinates held at
// their bounds can cause.
bool bandsOf(const qelNodeShape& shape, Bands& out)
{
    out.count = 0;
    for (const qelRect* r : {&shape.first, &shape.middle, &shape.last}) {
        if (r->h <= 0)
            continue;
        const Band band{r->y, r->y - r->h, r->x, r->x + r->w};
        if (band.x0 >= band.x1 || (out.count > 0 && out.back().bottom < band.top))
            return false;
        out.band[out.count++] = band;
    }
    return out.count > 0;
}

int overlap(int low0, int high0, int low1, int high1)
{
    return std::max(0, std::min(high0, high1) - std::max(low0, low1));
}

// Whether the outer bands hold every pixel of the band.
bool holds(const Bands& outer, const Band& inner)
{
    int covered = 0;
    for (const Band& b : outer)
        if (b.x0 <= inner.x0 && inner.x1 <= b.x1)
            covered += overlap(b.bottom, b.top, inner.bottom, inner.top);
    return covered == inner.height();
}

bool holds(const Bands& outer, const Bands& inner)
{
    for (const Band& b : inner)
        if (!holds(outer, b))
            return false;
    return true;
}

// Whether the earlier shape ends before the later one starts: wholly above it, or on the same
// line and to its left.
bool before(const Bands& earlier, const Bands& later)
{
    const Band& end = earlier.back();
    const Band& start = later.front();
    return end.bottom >= start.top || (end.sameRows(start) && end.x1 <= start.x0);
}

// Pieces of one shape: rectangles of the same columns that meet vertically become one.
class Pieces
{
public:
    // The pieces go to out; open and continuing are scratch space.
    Pieces(std::vector<qelRect>& out, std::vector<size_t>& open, std::vector<size_t>& continuing)
        : out(out), open(open), continuing(continuing)
    {
        open.clear();
        continuing.clear();
    }

    // The next rows, from top down to bottom; columns follow with add.
    void startRows(int top, int bottom)
    {
        if (top != rowsBottom)
            open.clear();
        else
            open.swap(continuing);
        continuing.clear();
        rowsTop = top;
        rowsBottom = bottom;
    }

    void add(int x0, int x1)
    {
        if (x0 >= x1)
            return;
        for (size_t index : open) {
            qelRect& piece = out[index];
            if (piece.x == x0 && piece.x + piece.w == x1) {
                piece.h = piece.y - rowsBottom;
                continuing.push_back(index);
                return;
            }
        }
        continuing.push_back(out.size());
        out.push_back(qelRect{x0, rowsTop, x1 - x0, rowsTop - rowsBottom});
    }

private:
    std::vector<qelRect>& out;
    std::vector<size_t>& open;       // pieces that end where the current rows start
    std::vector<size_t>& continuing; // pieces that end where the current rows end
    int rowsTop = 0;
    int rowsBottom = 0;
};

// Rows that children of a shape cover, with the columns that they cover there in order.
struct CoveredRows
{
    Band rows;
    size_t firstColumns;
    size_t endColumns;
};

// What visibleParts works with, kept from call to call so that the columns of a frame need no
// memory of their own once the first has run.
struct Scratch
{
    std::vector<Bands> bands;
    std::vector<size_t> parents;
    std::vector<size_t> lastChild;
    std::vector<size_t> open;
    // The children of shape p, in drawing order: children[childStart[p]] up to
    // children[childStart[p + 1]].
    std::vector<size_t> childStart;
    std::vector<const Bands*> children;
    std::vector<CoveredRows> covered;
    std::vector<Band> columns;
    std::vector<size_t> piecesOpen;
    std::vector<size_t> piecesContinuing;
};

Scratch& scratch()
{
    static thread_local Scratch kept;
    return kept;
}

class PartsBuilder
{
public:
    PartsBuilder(int viewWidth, int viewHeight, qelVisibleParts& parts, Scratch& scratch)
        : viewWidth(viewWidth), viewHeight(viewHeight), parts(parts), covered(scratch.covered),
          columns(scratch.columns), scratch(scratch)
    {
    }

    // The shape's bands less its children's, which lie inside it in reading order.
    void add(const Bands& shape, const Bands* const* children, size_t childCount)
    {
        groupRows(children, childCount);
        Pieces pieces(parts.rects, scratch.piecesOpen, scratch.piecesContinuing);
        size_t next = 0;
        for (const Band& band : shape) {
            const int top = std::min(band.top, viewHeight);
            const int bottom = std::max(band.bottom, 0);
            const int x0 = std::max(band.x0, 0);
            const int x1 = std::min(band.x1, viewWidth);
            if (top <= bottom || x0 >= x1)
                continue;
            for (int y = top; y > bottom;) {
                while (next < covered.size() && covered[next].rows.bottom >= y)
                    ++next;
                if (next == covered.size() || covered[next].rows.top <= bottom) {
                    pieces.startRows(y, bottom);
                    pieces.add(x0, x1);
                    break;
                }
                const CoveredRows& rows = covered[next];
                if (rows.rows.top < y) {
                    pieces.startRows(y, rows.rows.top);
                    pieces.add(x0, x1);
                    y = rows.rows.top;
                }
                const int low = std::max(rows.rows.bottom, bottom);
                pieces.startRows(y, low);
                int x = x0;
                for (size_t c = rows.firstColumns; c < rows.endColumns; ++c) {
                    pieces.add(x, std::min(columns[c].x0, x1));
                    x = std::max(x, columns[c].x1);
                }
                pieces.add(x, x1);
                y = low;
            }
        }
    }

private:
    void groupRows(const Bands* const* children, size_t childCount)
    {
        covered.clear();
        columns.clear();
        for (const Bands* const* child = children; child != children + childCount; ++child) {
            for (const Band& band : **child) {
                if (covered.empty() || !covered.back().rows.sameRows(band))
                    covered.push_back(CoveredRows{band, columns.size(), columns.size()});
                columns.push_back(band);
                covered.back().endColumns = columns.size();
            }
        }
    }

    int viewWidth;
    int viewHeight;
    qelVisibleParts& parts;
    std::vector<CoveredRows>& covered;
    std::vector<Band>& columns;
    Scratch& scratch;
};

} // namespace

bool visibleParts(const std::vector<qelNodeShape>& shapes, int viewWidth, int viewHeight,
                  qelVisibleParts& parts)
{
    const size_t n = shapes.size();
    Scratch& s = scratch();
    s.bands.resize(n);
    // The parent of each shape; the top level is n.
    s.parents.resize(n);
    s.lastChild.assign(n + 1, n);
    s.open.clear(); // the shapes that hold the current one, outermost first
    for (size_t i = 0; i < n; ++i) {
        if (!bandsOf(shapes[i], s.bands[i]))
            return false;
        while (!s.open.empty() && !holds(s.bands[s.open.back()], s.bands[i]))
            s.open.pop_back();
        const size_t parent = s.open.empty() ? n : s.open.back();
        if (s.lastChild[parent] != n && !before(s.bands[s.lastChild[parent]], s.bands[i]))
            return false;
        s.lastChild[parent] = i;
        s.parents[i] = parent;
        s.open.push_back(i);
    }
    // The children of each shape in one list, by parent, in drawing order: counted two
    // places on, summed, then each placed at its parent's cursor one place on, which leaves
    // every parent's start where it belongs.
    s.childStart.assign(n + 3, 0);
    for (size_t i = 0; i < n; ++i)
        ++s.childStart[s.parents[i] + 2];
    for (size_t p = 2; p < n + 3; ++p)
        s.childStart[p] += s.childStart[p - 1];
    s.children.resize(n);
    for (size_t i = 0; i < n; ++i)
        s.children[s.childStart[s.parents[i] + 1]++] = &s.bands[i];
    parts.rects.clear();
    parts.first.clear();
    PartsBuilder builder(viewWidth, viewHeight, parts, s);
    for (size_t i = 0; i < n; ++i) {
        parts.first.push_back(parts.rects.size());
        builder.add(s.bands[i], s.children.data() + s.childStart[i],
                    s.childStart[i + 1] - s.childStart[i]);
    }
    parts.first.push_back(parts.rects.size());
    return true;
}

bool shapeHolds(const qelNodeShape& shape, int x0, int y0, int x1, int y1)
{
    Bands bands;
    if (!bandsOf(shape, bands))
        return false;
    const Band rect{std::max(y0, y1), std::min(y0, y1), std::min(x0, x1), std::max(x0, x1)};
    return holds(bands, rect);
}

#ifndef RAVO_VIS_TEXTIMAGE_H
#define RAVO_VIS_TEXTIMAGE_H

#include "vis/textplacement.h"

#include <vector>

class qelGlyphSet;
class qelTextBuffer;

// A column's text as one picture of glyph coverage instead of a quad per glyph: for every
// pixel of the text viewport, how many glyph pixels of the drawn lines fall on it, counted for
// the lines of even and of odd index apart. Drawing where the count is at least 1, then 2 and
// so on gives the pixels of drawing every glyph on its own, overlapping glyphs blended once
// each. Lines two apart never share a row (lineRowsApart), so the rows of a run of lines pick
// out those lines in each count. No GL here.
struct qelTextImage
{
    int width = 0;
    int height = 0;
    // Two bytes per pixel, rows from the bottom: the count of the even lines, then of the odd.
    std::vector<unsigned char> counts;
    // The largest count of one pixel, both kinds of line together.
    int maxCount = 0;
    // The rows [overlapBottom, overlapTop) hold every pixel whose count is above 1.
    int overlapBottom = 0;
    int overlapTop = 0;
    // Per row, the columns [rowStart, rowEnd) hold every counted pixel of the row.
    std::vector<int> rowStart;
    std::vector<int> rowEnd;

    // Whether some pixel of the rectangle [x0, x1) x [y0, y1) may be counted.
    bool mayHoldText(int x0, int y0, int x1, int y1) const;
};

// Where a font's glyphs reach against the baseline: rows baseline + lowest up to
// baseline + highest - 1.
struct qelGlyphReach
{
    int lowest = 0;
    int highest = 0;
};

qelGlyphReach glyphReach(const qelGlyphSet& glyphs);

// Whether the glyphs of lines two apart never share a row at this line height.
bool lineRowsApart(const qelGlyphReach& reach, int lineHeight);

// The lines of the text that the layout shows (visibleLines), each byte at its cell, as
// drawing them line by line puts them; pixels outside the viewport are left out.
void composeText(const qelGlyphSet& glyphs, const qelTextLayout& layout, const qelTextBuffer& text,
                 qelTextImage& image);

// One quad of a drawing of the image: the rows [bottom, top) over the whole width, keeping
// pixels whose count, in the kinds of line asked for, is at least level.
struct qelCoveragePass
{
    bool evenLines;
    bool oddLines;
    int level;
    int bottom;
    int top;
};

// The passes that draw all lines of the image.
std::vector<qelCoveragePass> allLinesPasses(const qelTextImage& image);
// The passes that draw the lines first to last of the image composed with the layout; the
// font's lines must lie apart (lineRowsApart).
std::vector<qelCoveragePass> lineRunPasses(const qelTextImage& image, const qelTextLayout& layout,
                                           const qelGlyphReach& reach, int first, int last);

#endif

/*
 * Turns a column's visible text into a coverage image and plans the quads that draw it.
 * composeText adds each glyph pixel of the visible lines into per-pixel counts, kept apart by line
 * parity, and records each row's span, the highest count and the rows where counts exceed 1.
 * mayHoldText uses the row spans to rule out empty rectangles. allLinesPasses and lineRunPasses
 * turn the counts into one pass per count level, and lineRunPasses relies on glyphReach and
 * lineRowsApart so that rows alone pick out a run of lines.
 */
#include "vis/textimage.h"

#include "textbuffer.h"
#include "vis/glfont.h"
#include "vis/glyphset.h"

#include <algorithm>
#include <climits>
#include <cstring>

qelGlyphReach glyphReach(const qelGlyphSet& glyphs)
{
    qelGlyphReach reach;
    bool any = false;
    // All 256 byte glyphs are scanned, and `any` seeds the minimum and maximum from the first
    // non-blank glyph, so a set of only blank glyphs leaves both at 0.
    for (int byte = 0; byte < 256; ++byte) {
        const qelGlyph& glyph = glyphs.glyph(static_cast<unsigned char>(byte));
        if (glyph.isBlank())
            continue;
        // A glyph covers rows top - rows up to top - 1 relative to the baseline, so top 10 with
        // rows 12 reaches from -2 to 9.
        reach.lowest = any ? std::min(reach.lowest, glyph.top - glyph.rows) : glyph.top - glyph.rows;
        reach.highest = any ? std::max(reach.highest, glyph.top) : glyph.top;
        any = true;
    }
    return reach;
}

bool lineRowsApart(const qelGlyphReach& reach, int lineHeight)
{
    // Lines two apart have baselines 2 * lineHeight apart, so a reach of at most that height
    // cannot touch both; reach -4 to 12 with lineHeight 8 gives 16 <= 16, and line n's lowest row
    // then sits one row above line n+2's highest.
    return reach.highest - reach.lowest <= 2 * lineHeight;
}

void composeText(const qelGlyphSet& glyphs, const qelTextLayout& layout, const qelTextBuffer& text,
                 qelTextImage& image)
{
    const int width = std::max(0, layout.viewWidth);
    const int height = std::max(0, layout.areaHeight);
    image.width = width;
    image.height = height;
    // Everything is reset on each call; rowStart starts at width and rowEnd at 0, so an untouched
    // row holds an empty span.
    image.counts.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 2, 0);
    image.rowStart.assign(static_cast<size_t>(height), width);
    image.rowEnd.assign(static_cast<size_t>(height), 0);
    image.maxCount = 0;
    // These stay crossed unless some pixel's summed count reaches 2.
    int overlapBottom = INT_MAX, overlapTop = INT_MIN;

    unsigned char* counts = image.counts.data();
    const qelLineRange shown = visibleLines(layout, text.getLineCount());
    for (int line = shown.first; line < shown.end; ++line) {
        const char* bytes = text.getLine(static_cast<uint32_t>(line));
        if (!bytes)
            continue;
        int cell = 0;
        // Only the cells that qelVisibleCells reports for the viewport width are drawn, starting
        // at the cell it writes back.
        const int cellCount = qelVisibleCells(-layout.xOffset, layout.charWidth,
                                              static_cast<int>(std::strlen(bytes)), 0, width, &cell);
        const long long baseline = lineBaseline(layout, line);
        // Neighbouring lines go to different planes, so a pixel where they overlap shows a 1 in
        // each plane rather than a 2 in one.
        const int plane = line & 1;
        for (int end = cell + cellCount; cell < end; ++cell) {
            const qelGlyph& glyph = glyphs.glyph(static_cast<unsigned char>(bytes[cell]));
            const long long penX = static_cast<long long>(cell) * layout.charWidth - layout.xOffset;
            // When the whole glyph box lies inside the image, the per-pixel bounds test below is
            // skipped.
            const bool inside = penX + glyph.left >= 0 && penX + glyph.left + glyph.width <= width &&
                                baseline + glyph.top - glyph.rows >= 0 &&
                                baseline + glyph.top <= height;
            for (const qelGlyphPixel& pixel : glyph.setPixels) {
                const long long x = penX + pixel.dx;
                const long long y = baseline + pixel.dy;
                if (!inside && (x < 0 || x >= width || y < 0 || y >= height))
                    continue;
                const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) +
                                   static_cast<size_t>(x)) * 2;
                unsigned char& count = counts[at + static_cast<size_t>(plane)];
                // Counts saturate at 255 instead of wrapping to 0.
                if (count < 255)
                    ++count;
                int& start = image.rowStart[static_cast<size_t>(y)];
                int& end = image.rowEnd[static_cast<size_t>(y)];
                start = std::min(start, static_cast<int>(x));
                end = std::max(end, static_cast<int>(x) + 1);
                // maxCount and the overlap band use both planes summed, because a pass over all
                // lines tests them together.
                const int both = counts[at] + counts[at + 1];
                if (both > image.maxCount)
                    image.maxCount = both;
                if (both > 1) {
                    overlapBottom = std::min(overlapBottom, static_cast<int>(y));
                    overlapTop = std::max(overlapTop, static_cast<int>(y) + 1);
                }
            }
        }
    }
    // When no pixel counts above 1, the band collapses to [0, 0).
    image.overlapBottom = overlapTop > overlapBottom ? overlapBottom : 0;
    image.overlapTop = overlapTop > overlapBottom ? overlapTop : 0;
}

bool qelTextImage::mayHoldText(int x0, int y0, int x1, int y1) const
{
    // Only rows need clipping, because comparing the row's span against x0 and x1 already handles
    // any column range.
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        if (rowStart[static_cast<size_t>(y)] < x1 && x0 < rowEnd[static_cast<size_t>(y)])
            return true;
    return false;
}

std::vector<qelCoveragePass> allLinesPasses(const qelTextImage& image)
{
    std::vector<qelCoveragePass> passes;
    for (int level = 1; level <= image.maxCount; ++level) {
        // Level 1 needs every row; higher levels need only the overlap band, since no pixel
        // outside it counts above 1.
        if (level == 1)
            passes.push_back({true, true, level, 0, image.height});
        else
            passes.push_back({true, true, level, image.overlapBottom, image.overlapTop});
    }
    return passes;
}

std::vector<qelCoveragePass> lineRunPasses(const qelTextImage& image, const qelTextLayout& layout,
                                           const qelGlyphReach& reach, int first, int last)
{
    std::vector<qelCoveragePass> passes;
    for (int parity : {0, 1}) {
        // The first and last line of this parity in the run.
        const long long from = first + ((first & 1) != parity ? 1 : 0);
        const long long to = last - ((last & 1) != parity ? 1 : 0);
        if (from > to)
            continue;
        // Baselines fall as the line index grows, so line `to` bounds the run from below with the
        // lowest reach, and line `from` bounds it from above.
        const long long bottom =
            std::max<long long>(0, lineBaseline(layout, static_cast<int>(to)) + reach.lowest);
        const long long top = std::min<long long>(
            image.height, lineBaseline(layout, static_cast<int>(from)) + reach.highest);
        for (int level = 1; level <= image.maxCount; ++level) {
            const long long low = level == 1 ? bottom : std::max<long long>(bottom, image.overlapBottom);
            const long long high = level == 1 ? top : std::min<long long>(top, image.overlapTop);
            // A band left empty after clipping to the image or to the overlap rows gives no pass.
            if (low < high)
                passes.push_back({parity == 0, parity == 1, level, static_cast<int>(low),
                                  static_cast<int>(high)});
        }
    }
    return passes;
}

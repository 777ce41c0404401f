#ifndef RAVO_VIS_GLYPHPAINTER_H
#define RAVO_VIS_GLYPHPAINTER_H

#include <cstddef>

class qelGlyphSet;

// Bytes of text with the first cell's pen position at (x, y) of the current coordinates.
struct qelTextRun
{
    int x;
    int y;
    const unsigned char* bytes;
    int length;
};

// How a font's glyphs reach the screen. Both kinds draw the same pixels: each byte one cell
// of the set's width, the baseline at the given position, colour and blending as the GL
// state says, clipped by the stencil. They are made and used with the GL context current.
class qelGlyphPainter
{
public:
    // Deleting a painter leaves its GL objects to the context; release frees them.
    virtual ~qelGlyphPainter() = default;
    // The bytes at the current raster position, in its colour, advancing it.
    virtual void drawAtRasterPosition(const unsigned char* bytes, int length) = 0;
    // The runs, in the current colour; the raster position stays.
    virtual void drawRuns(const qelTextRun* runs, size_t count) = 0;
    virtual void release() = 0;
};

// Display lists of glBitmap calls, one per byte. Works on every GL; (0, 0) of the current
// coordinates must lie in view for drawRuns.
qelGlyphPainter* qelNewBitmapPainter(const qelGlyphSet& glyphs);
// Textured quads from one alpha texture of all glyphs, drawn through the coverage shader
// (qelCoverageProgram), all runs in one draw; several times faster on a software renderer.
// Null when the GL lacks the shading language or the glyphs do not fit in one texture.
qelGlyphPainter* qelNewAtlasPainter(const qelGlyphSet& glyphs);

#endif

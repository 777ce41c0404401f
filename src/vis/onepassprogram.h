#ifndef RAVO_VIS_ONEPASSPROGRAM_H
#define RAVO_VIS_ONEPASSPROGRAM_H

#include "vis/cushioncells.h"

#include <GL/gl.h>

#include <vector>

// Draws a column's structure cells (qelCushionCells) with its fade and its text in one pass
// of a fragment shader, instead of the three to five blended passes per pixel of drawing the
// cushion primitives, the fade and the text one after the other. A pixel comes out as those
// passes leave it, but for their rounding to 8 bits after each (a unit at most here and
// there). Made and used with the canvas's context current.
class qelOnePassProgram
{
public:
    // What the pass puts over the cells.
    struct Overlay
    {
        float fade = 0;      // visStrucAlpha: the structure mixed towards white
        float textAlpha = 1; // each glyph pixel times this; 1 draws no text
        GLuint text = 0;     // the texture of a qelTextImage over the viewport: glyph counts
        int textWidth = 1;
        int textHeight = 1;
    };

    // The most glyph pixels on one pixel that the pass darkens by: glyphs of a fixed-pitch
    // face overlap their neighbours' at most.
    static const int mostGlyphs = 2;

    bool build();
    bool isBuilt() const { return variants[0].program != 0; }
    // The cells over the current viewport (whose pixels they count in), replacing what is
    // there; the cushion textures must exist.
    void draw(const qelCushionCells& cells, const Overlay& overlay) const;
    // A cell of every kind over the viewport's first pixel: the software renderer compiles
    // the code of a shader under the state of its first draw, which this draw then takes.
    void drawEveryKind(const Overlay& overlay) const;
    void release();

private:
    // The vertices of each kind of cell, as draw takes them.
    void drawKinds(const std::vector<qelCellVertex>* const* perKind,
                   const Overlay& overlay) const;

    // One shader per kind of cell, so that no pixel pays for ramps it does not have.
    struct Variant
    {
        GLuint program = 0;
        GLint toClipAt = -1;
        GLint toTextAt = -1;
        GLint textAlphaAt = -1;
        GLint fadeAt = -1;
    };
    Variant variants[qelCushionCells::kinds];
};

#endif

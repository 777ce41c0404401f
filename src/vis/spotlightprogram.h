#ifndef RAVO_VIS_SPOTLIGHTPROGRAM_H
#define RAVO_VIS_SPOTLIGHTPROGRAM_H

#include "vis/overlaygeometry.h"

#include <GL/gl.h>

// Draws the spotlight in one pass of a fragment shader instead of the blended passes that
// put the spot's bump into the destination alpha, whiten the picture by it twice and darken
// the spot's text with what alpha those leave. The shader works out that alpha from the bump
// texel as those passes round it to 8 bits, and the text from the column's text image, and
// blending mixes the picture towards white and black in one step. A pixel comes out as the
// passes leave it, but for their rounding of the colour after each (a level or two). Made and
// used with the canvas's context current.
class qelSpotlightProgram
{
public:
    // The column's text as its text image holds it over the viewport: glyph counts.
    struct Text
    {
        GLuint texture = 0; // 0: no text
        int width = 1;
        int height = 1;
    };

    // The most glyph pixels on one pixel whose darkening the pass counts.
    static const int mostGlyphs = 2;

    bool build();
    bool isBuilt() const { return program != 0; }
    // The spot over the rectangle of the current viewport (one unit per pixel); the cushion
    // textures must exist.
    void draw(const qelBox& rect, const Text& text) const;
    void release();

private:
    GLuint program = 0;
    GLint originAt = -1;
    GLint toTextAt = -1;
    GLint withTextAt = -1;
};

#endif

#ifndef RAVO_VIS_COVERAGEPROGRAM_H
#define RAVO_VIS_COVERAGEPROGRAM_H

#include <GL/gl.h>

// A fragment shader that draws text from a texture of glyph coverage: it keeps a fragment
// where the texture counts at least `level` glyph pixels and gives it the current colour
// unchanged, so that blending and the stencil act as on glBitmap's fragments. An alpha test
// cannot do this: the text passes draw with alpha 0. Made and used with its GL context current.
class qelCoverageProgram
{
public:
    // Which channels of the texture count: an alpha texture counts in alpha, a
    // luminance-alpha texture may count in either or both.
    enum Channels
    {
        luminance = 1,
        alpha = 2,
        both = 3,
    };

    // Compiles the shader; false when the GL has no shading language or it fails.
    bool build();
    bool isBuilt() const { return program != 0; }
    // Draws from now on with the texture bound to unit 0; counts are texel values times 255.
    void use(Channels channels, int level);
    // Back to the fixed pipeline.
    void stop();
    void release();

private:
    GLuint program = 0;
    GLint channelsAt = -1;
    GLint levelAt = -1;
};

#endif

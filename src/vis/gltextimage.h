#ifndef RAVO_VIS_GLTEXTIMAGE_H
#define RAVO_VIS_GLTEXTIMAGE_H

#include "vis/textimage.h"

#include <GL/gl.h>

#include <vector>

class qelCoverageProgram;

// A text image (qelTextImage) as a texture of its context, drawn in passes through the
// coverage shader: in the current colour and blending, clipped by the stencil, as glyph
// quads would be. Made and used with the context current; the texture dies with the
// context.
class qelGLTextImage
{
public:
    // Takes the image's counts into the texture.
    void upload(const qelTextImage& image);
    // The passes as quads over the image's width, in the viewport's pixels from (0, 0).
    void draw(qelCoverageProgram& program, const std::vector<qelCoveragePass>& passes) const;
    void release();
    GLuint getTexture() const { return texture; }

private:
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

#endif

#ifndef RAVO_VIS_TEXTURESAMPLING_H
#define RAVO_VIS_TEXTURESAMPLING_H

#include <GL/gl.h>

// How the bound 2D texture is read, its edge texels taken beyond its sides: texel by texel
// (nearest), or bilinear.
inline void qelSampleClamped(GLint filter)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

#endif

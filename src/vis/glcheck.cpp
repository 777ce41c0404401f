#include "vis/glcheck.h"

#ifndef NDEBUG

#include <GL/gl.h>

#include <cstdio>

void qelCheckGLErrors(const char* where)
{
    // glGetError keeps one flag per kind of error: a few calls empty them all.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            return;
        std::fprintf(stderr, "%s: GL error 0x%04x\n", where, error);
    }
}

#endif

#ifndef RAVO_VIS_GLENTRYPOINT_H
#define RAVO_VIS_GLENTRYPOINT_H

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstdlib>

// The GL library's entry point of the name into call, null when it has none: those of
// OpenGL after 1.2 need not be exported.
template <typename Call> void qelFindGLEntryPoint(Call& call, const char* name)
{
    call = reinterpret_cast<Call>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// Whether the current context's OpenGL version is major or later.
inline bool qelGLVersionAtLeast(int major)
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::atoi(version) >= major;
}

#endif

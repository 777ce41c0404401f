#ifndef RAVO_VIS_GLENTRYPOINT_H
#define RAVO_VIS_GLENTRYPOINT_H

#include <GL/gl.h>
#include <GL/glx.h>

// The GL library's entry point of the name into call, null when it has none: those of
// OpenGL after 1.2 need not be exported.
template <typename Call> void qelFindGLEntryPoint(Call& call, const char* name)
{
    call = reinterpret_cast<Call>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

#endif

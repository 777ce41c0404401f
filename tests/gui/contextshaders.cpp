/*
 * Both queries first check that a GLX context is current and fail the test when none is;
 * GL_VERSION is read only after that, and a null answer becomes an empty string.
 */
#include "gui/contextshaders.h"

#include "vis/glshading.h"

#include <GL/gl.h>
#include <GL/glx.h>

namespace {

bool contextIsCurrent()
{
    const bool current = glXGetCurrentContext() != nullptr;
    EXPECT_TRUE(current) << "no GL context is current to ask";
    return current;
}

} // namespace

std::string currentGLVersion()
{
    if (!contextIsCurrent())
        return {};
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version ? version : "";
}

bool currentContextRunsShaders()
{
    return contextIsCurrent() && qelContextRunsShaders();
}

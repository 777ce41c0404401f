#ifndef RAVO_TESTS_GUI_CONTEXTSHADERS_H
#define RAVO_TESTS_GUI_CONTEXTSHADERS_H

#include <gtest/gtest.h>

#include <string>

// The OpenGL version that the current context reports; empty, with the test failed, when no
// context is current.
std::string currentGLVersion();

// Whether the current context runs the renderer's shaders, asked as the renderer asks it;
// false, with the test failed, when no context is current.
bool currentContextRunsShaders();

// Skips the test, saying why, when the current context runs no shaders: what it tests is drawn
// only by shaders, and without them the renderer draws otherwise.
#define SKIP_WITHOUT_SHADERS(what)                                                                 \
    do {                                                                                           \
        if (!currentContextRunsShaders())                                                          \
            GTEST_SKIP() << what << " needs shaders, which this context of OpenGL "                \
                         << currentGLVersion() << " does not run";                                 \
    } while (false)

#endif

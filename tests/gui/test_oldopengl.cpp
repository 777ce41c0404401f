// Run only by the test run that forces a context older than OpenGL 2.0 (DISABLED_ keeps it out
// of every other run): that run must draw without shaders, or it tests the shader path twice.
#include "gui/canvasfixture.h"
#include "gui/contextshaders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

using OldOpenGL = CanvasTest;

TEST_F(OldOpenGL, DISABLED_TheCanvasContextRunsNoShaders)
{
    showAndPaint();
    ASSERT_TRUE(canvas->makeCurrent());
    const std::string version = currentGLVersion();
    std::cout << "OpenGL version of the canvas's context: " << version << std::endl;
    EXPECT_LT(std::atoi(version.c_str()), 2);
    EXPECT_FALSE(currentContextRunsShaders());
}

} // namespace

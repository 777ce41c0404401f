#include "pipeline/wxassertions.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Each test starts the toolkit itself, as the program does.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The canvas draws through GLX, as in the program.
    setenv("GDK_BACKEND", "x11", 1);
    failTestsOnWxAssertions();
    return RUN_ALL_TESTS();
}

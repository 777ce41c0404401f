#include "pipeline/wxassertions.h"

#include <gtest/gtest.h>

// Each test starts the toolkit itself, as the program does.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    failTestsOnWxAssertions();
    return RUN_ALL_TESTS();
}

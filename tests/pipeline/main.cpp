#include "wxassertions.h"

#include <gtest/gtest.h>
#include <wx/init.h>

// Worker threads, mutexes and pending events need wx initialised, but no window.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    failTestsOnWxAssertions();
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    return RUN_ALL_TESTS();
}

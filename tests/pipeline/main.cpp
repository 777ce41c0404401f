#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/string.h>

namespace {

// A failed wx check is a failed test, never a dialog or a prompt.
void failOnAssertion(const wxString& file, int line, const wxString& function,
                     const wxString& condition, const wxString& message)
{
    ADD_FAILURE() << "wx assertion " << condition.ToStdString() << " failed in "
                  << function.ToStdString() << " (" << file.ToStdString() << ":" << line
                  << "): " << message.ToStdString();
}

} // namespace

// Worker threads, mutexes and pending events need wx initialised, but no window.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(failOnAssertion);
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    return RUN_ALL_TESTS();
}

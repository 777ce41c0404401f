#include "assertreport.h"
#include "wxassertions.h"

#include <gtest/gtest.h>
#include <wx/debug.h>

#include <string>

namespace {

// The program's handler, in force for one test; the tests' own comes back afterwards.
class ProgramAssertions : public ::testing::Test
{
protected:
    void SetUp() override { qelReportAssertionsOnStandardError(); }
    void TearDown() override { failTestsOnWxAssertions(); }
};

// Fails a check; answers the line of the check.
int failACheck(int count)
{
    const int line = __LINE__ + 1;
    wxASSERT_MSG(count > 0, "an empty list");
    return line;
}

// A failed check goes on with the program and leaves one line on standard error that says
// where it failed, what was checked and why.
TEST_F(ProgramAssertions, GoToStandardErrorWithTheirPlace)
{
    ::testing::internal::CaptureStderr();
    const int line = failACheck(0);
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "ravo: toolkit check failed in failACheck (" __FILE__ ":" +
                           std::to_string(line) + "): count > 0: an empty list\n");
    // A check without a message ends with its condition.
    EXPECT_EQ(qelAssertionLine("a.cpp", 7, "f", "x", ""),
              "ravo: toolkit check failed in f (a.cpp:7): x\n");
}

} // namespace

/*
 * Turns wx assertion failures into gtest failures: failTestsOnWxAssertions installs
 * failOnAssertion as wx's assert handler, which adds a non-fatal failure naming the condition,
 * function, file, line and message.
 */
#include "wxassertions.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace {

void failOnAssertion(const wxString& file, int line, const wxString& function,
                     const wxString& condition, const wxString& message)
{
    ADD_FAILURE() << "wx assertion " << condition.ToStdString() << " failed in "
                  << function.ToStdString() << " (" << file.ToStdString() << ":" << line
                  << "): " << message.ToStdString();
}

} // namespace

void failTestsOnWxAssertions()
{
    wxSetAssertHandler(failOnAssertion);
}

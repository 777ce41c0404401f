/*
 * Turns a failed toolkit check into one line on standard error instead of the toolkit's default
 * handler; qelAssertionLine builds the text, and writeAssertion converts the toolkit's strings to
 * UTF-8 and prints the result.
 */
#include "assertreport.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>

namespace {

void writeAssertion(const wxString& file, int line, const wxString& function,
                    const wxString& condition, const wxString& message)
{
    const std::string text =
        qelAssertionLine(file.ToStdString(wxConvUTF8), line, function.ToStdString(wxConvUTF8),
                         condition.ToStdString(wxConvUTF8), message.ToStdString(wxConvUTF8));
    // One call, so that checks failing on two threads at once do not mix their lines.
    std::fputs(text.c_str(), stderr);
}

} // namespace

std::string qelAssertionLine(const std::string& file, int line, const std::string& function,
                             const std::string& condition, const std::string& message)
{
    std::string text = "ravo: toolkit check failed in " + function + " (" + file + ":" +
                       std::to_string(line) + "): " + condition;
    if (!message.empty())
        text += ": " + message;
    return text + "\n";
}

void qelReportAssertionsOnStandardError()
{
    wxSetAssertHandler(writeAssertion);
}

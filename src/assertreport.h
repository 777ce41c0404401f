#ifndef RAVO_ASSERTREPORT_H
#define RAVO_ASSERTREPORT_H

#include <string>

// The line that tells of a failed toolkit check: where it failed, what was checked and why.
std::string qelAssertionLine(const std::string& file, int line, const std::string& function,
                             const std::string& condition, const std::string& message);

// From now on a failed toolkit check is written to standard error and the program goes on:
// the toolkit's own handler would stop the user with a modal alert.
void qelReportAssertionsOnStandardError();

#endif

#ifndef RAVO_FRONTEND_FAILEDPARSE_H
#define RAVO_FRONTEND_FAILEDPARSE_H

#include <string>
#include <vector>

// Why clang cannot parse a source at all. When the driver or the front end refuses an argument
// (-std=c++17 on a C file), or a precompiled header is missing, libclang's parse returns an
// error code and keeps clang's diagnostics to itself. Its indexing entry point prints them on
// standard error instead when libclang's logging is on; but libclang reads that setting once
// per process, at its first call. So a second run of this program, marked by its environment,
// asks again with logging on, and the first hands on what clang said, without the log's record
// of the call.

// Writes clang's own diagnostics for the failed parse of source with these arguments (as given
// to libclang) to standard error.
void feExplainFailedParse(const std::string& source, const std::vector<std::string>& arguments);

// True in that second run, which feExplainParse then does: argv holds the program's name, the
// clang arguments and, last, the source. Its exit code means nothing.
bool feIsExplainingRun();
int feExplainParse(int argc, char** argv);

#endif

#ifndef RAVO_FRONTEND_DIAGNOSTICS_H
#define RAVO_FRONTEND_DIAGNOSTICS_H

#include <clang-c/Index.h>

struct feDiagnosticCounts
{
    int errors = 0;
    int warnings = 0;
    bool commandLine = false; // an error about the arguments, not about the source
};

// Prints clang's diagnostics to standard error in clang's usual form and counts them.
feDiagnosticCounts reportDiagnostics(CXTranslationUnit unit);

#endif

/*
 * Prints each diagnostic of a translation unit, with its child notes, to standard error and
 * tallies errors and warnings. Ignored diagnostics are neither printed nor counted. After the
 * loop, totals follow in the form "2 warnings generated.". The tally also records whether an error
 * without a file came before every diagnostic that has one, which callers read as a fault in the
 * arguments.
 */
#include "diagnostics.h"

#include <cstdio>

static void print(CXDiagnostic diagnostic)
{
    CXString text = clang_formatDiagnostic(diagnostic, clang_defaultDiagnosticDisplayOptions());
    std::fprintf(stderr, "%s\n", clang_getCString(text));
    clang_disposeString(text);
}

// A diagnostic with no source location yields no file here, and those are the ones that can mark
// an argument error.
static bool hasFile(CXDiagnostic diagnostic)
{
    CXFile file = nullptr;
    clang_getFileLocation(clang_getDiagnosticLocation(diagnostic), &file, nullptr, nullptr,
                          nullptr);
    return file != nullptr;
}

static void printTotal(int count, const char* what)
{
    // Zero prints nothing; 1 prints "1 error generated." and 3 prints "3 errors generated.".
    if (count)
        std::fprintf(stderr, "%d %s%s generated.\n", count, what, count == 1 ? "" : "s");
}

feDiagnosticCounts reportDiagnostics(CXTranslationUnit unit)
{
    feDiagnosticCounts counts;
    bool sawLocated = false;
    unsigned total = clang_getNumDiagnostics(unit);
    for (unsigned i = 0; i < total; ++i) {
        CXDiagnostic diagnostic = clang_getDiagnostic(unit, i);
        CXDiagnosticSeverity severity = clang_getDiagnosticSeverity(diagnostic);
        if (severity == CXDiagnostic_Ignored) {
            clang_disposeDiagnostic(diagnostic);
            continue;
        }
        print(diagnostic);
        CXDiagnosticSet notes = clang_getChildDiagnostics(diagnostic);
        for (unsigned n = 0; n < clang_getNumDiagnosticsInSet(notes); ++n) {
            CXDiagnostic note = clang_getDiagnosticInSet(notes, n);
            print(note);
            clang_disposeDiagnostic(note);
        }
        // The arguments are checked before any source is read: an error without a place
        // before every one with a place is about them ("too many errors" comes after).
        bool located = hasFile(diagnostic);
        sawLocated |= located;
        // Fatal diagnostics rank above errors and are counted as errors too.
        if (severity >= CXDiagnostic_Error) {
            ++counts.errors;
            counts.commandLine |= !located && !sawLocated;
        } else if (severity == CXDiagnostic_Warning) {
            ++counts.warnings;
        }
        clang_disposeDiagnostic(diagnostic);
    }
    printTotal(counts.warnings, "warning");
    printTotal(counts.errors, "error");
    return counts;
}

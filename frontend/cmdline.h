#ifndef RAVO_FRONTEND_CMDLINE_H
#define RAVO_FRONTEND_CMDLINE_H

#include <string>
#include <vector>

// What the command line asks for.
struct feOptions
{
    std::vector<std::string> clangArgs; // -I, -D and everything else, in the given order
    std::string source;
    bool localScope = false; // -fxmllocalscope: syntax of the main file only
    bool msvc = false;       // --gcc-compiler names a Microsoft compiler
    bool hasResourceDir = false;
    // MB that the parse may take (--memory-limit): well above what real units need (the
    // largest seen peaks near 260 MB), well below what takes a machine down.
    long memoryLimit = 4096;
};

// Reads argv; false with a message in error for a usage error.
bool parseCommandLine(int argc, const char* const* argv, feOptions& options, std::string& error);

// The arguments handed to clang: the user's, the language, the compiler flavour's, and
// implicit module builds turned off.
std::vector<std::string> clangArguments(const feOptions& options, const std::string& resourceDir);

#endif

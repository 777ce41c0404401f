#ifndef RAVO_TESTS_GUI_CONTEXTARGUMENTS_H
#define RAVO_TESTS_GUI_CONTEXTARGUMENTS_H

#include <string>
#include <vector>

// The context dialog's options and arguments text, and the additional arguments that a parse
// gets from them.
struct ArgumentsCase
{
    bool recursive;
    std::string compiler;
    std::string text;
    std::string arguments;
};

inline std::vector<ArgumentsCase> argumentsCases()
{
    return {
        {true, "AUTO", "", ""},
        {false, "MSVC80", "-O2", " -fxmllocalscope --gcc-compiler MSVC80 -O2"},
        {true, "CUSTOM", "", " --gcc-compiler CUSTOM"},
        {false, "AUTO", "", " -fxmllocalscope"},
        {true, "MSVC60", "-O2", " --gcc-compiler MSVC60 -O2"},
        // The user's own leading blank stays beside the one put in front.
        {true, "AUTO", " -g", "  -g"},
        // Never split, trimmed or checked.
        {true, "AUTO", "-DX=\"a b\" ;$(rm)", " -DX=\"a b\" ;$(rm)"},
    };
}

#endif

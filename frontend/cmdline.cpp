/*
 * Turns argv into feOptions and then into clang's argument list. The last word is always taken as
 * the source. parseCommandLine reads the words before it, consuming an option's value from the
 * following word where one is needed, and passes any word it does not know to clang unchanged.
 * clangArguments puts the language, compiler-flavour and default resource-directory flags first
 * and the modules switch last.
 */
#include "cmdline.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

static bool endsWith(const std::string& text, const char* suffix)
{
    size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// "-I dir" and "-Idir" (likewise -D) both become one word "-Idir" for clang.
static bool takeJoined(const char* flag, int argc, const char* const* argv, int& i,
                       feOptions& options, std::string& error)
{
    const char* arg = argv[i];
    if (arg[2] != '\0') {
        options.clangArgs.push_back(arg);
        return true;
    }
    // The separate value may not be the last word, which is the source. For prog -I main.cpp, i +
    // 1 is 2, equal to argc - 1, so this is an error.
    if (i + 1 >= argc - 1) {
        error = std::string("missing argument to '") + flag + "'";
        return false;
    }
    options.clangArgs.push_back(std::string(flag) + argv[++i]);
    return true;
}

// A whole number above 0.
static bool readMegabytes(const char* text, long& megabytes)
{
    char* end = nullptr;
    // errno is cleared so that an out-of-range value shows; "12MB" fails on its trailing text and
    // "0" on the range check.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1)
        return false;
    megabytes = value;
    return true;
}

bool parseCommandLine(int argc, const char* const* argv, feOptions& options, std::string& error)
{
    if (argc < 2) {
        error = "no source file given";
        return false;
    }
    options.source = argv[argc - 1];
    if (options.source.empty() || options.source[0] == '-') {
        error = "the last argument must be the source file, not '" + options.source + "'";
        return false;
    }
    for (int i = 1; i < argc - 1; ++i) {
        const char* arg = argv[i];
        // A prefix test: -Ifoo and -I foo both land here, and flag keeps the letter that was
        // given.
        if (std::strncmp(arg, "-I", 2) == 0 || std::strncmp(arg, "-D", 2) == 0) {
            const char flag[3] = {'-', arg[1], '\0'};
            if (!takeJoined(flag, argc, argv, i, options, error))
                return false;
        } else if (std::strcmp(arg, "-fxmllocalscope") == 0) {
            options.localScope = true;
        } else if (std::strcmp(arg, "--memory-limit") == 0) {
            if (i + 1 >= argc - 1) {
                error = "missing argument to '--memory-limit'";
                return false;
            }
            if (!readMegabytes(argv[++i], options.memoryLimit)) {
                error = std::string("'--memory-limit' needs a whole number of MB, not '") +
                        argv[i] + "'";
                return false;
            }
        } else if (std::strcmp(arg, "--gcc-compiler") == 0) {
            if (i + 1 >= argc - 1) {
                error = "missing argument to '--gcc-compiler'";
                return false;
            }
            // Any value starting with msvc in any case, such as MSVC19, turns the flavour on; any
            // other value turns it off, even after an earlier msvc.
            options.msvc = strncasecmp(argv[++i], "msvc", 4) == 0;
        } else {
            // A user's own -resource-dir, also in the form -resource-dir=path, keeps the default
            // one out of clangArguments.
            if (std::strncmp(arg, "-resource-dir", 13) == 0)
                options.hasResourceDir = true;
            options.clangArgs.push_back(arg);
        }
    }
    return true;
}

std::vector<std::string> clangArguments(const feOptions& options, const std::string& resourceDir)
{
    std::vector<std::string> args;
    args.push_back("-x");
    // Only a lower-case .c suffix selects C; .C, .h and every other name are parsed as C++.
    args.push_back(endsWith(options.source, ".c") ? "c" : "c++");
    if (options.msvc) {
        args.push_back("-fms-extensions");
        args.push_back("-fms-compatibility");
    }
    if (!options.hasResourceDir && !resourceDir.empty()) {
        args.push_back("-resource-dir");
        args.push_back(resourceDir);
    }
    args.insert(args.end(), options.clangArgs.begin(), options.clangArgs.end());
    // The last word wins: whatever else turns modules on (-std=c++20, -fmodules-ts), the driver
    // then names no module cache, and without one no module is built and written.
    args.push_back("-fno-implicit-modules");
    return args;
}

/*
 * Finds clang's resource directory by looking for include/stddef.h. It searches first in a clang
 * directory beside the loaded libclang, then under a fixed system path. In each base, the
 * subdirectory named by libclang's reported version is tried before any other subdirectory that
 * holds the header.
 */
#include "resourcedir.h"

#include <clang-c/Index.h>
#include <dirent.h>
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cctype>
#include <vector>

static bool hasBuiltinHeaders(const std::string& dir)
{
    struct stat info;
    return stat((dir + "/include/stddef.h").c_str(), &info) == 0;
}

// "Debian clang version 14.0.6" -> "14.0.6".
static std::string libraryVersion()
{
    CXString text = clang_getClangVersion();
    std::string version = clang_getCString(text);
    clang_disposeString(text);
    size_t at = version.find("version ");
    if (at == std::string::npos)
        return "";
    // 8 is the length of "version ", so for "Debian clang version 14.0.6" begin points at the
    // first '1' and end stops after "14.0.6".
    size_t begin = at + 8, end = begin;
    while (end < version.size() &&
           (std::isdigit(static_cast<unsigned char>(version[end])) || version[end] == '.'))
        ++end;
    return version.substr(begin, end - begin);
}

// The directory of the loaded libclang, with symbolic links resolved.
static std::string libraryDir()
{
    Dl_info info;
    // dladdr on a libclang function names the shared object that holds it; when that fails, only
    // the fixed base is searched.
    if (!dladdr(reinterpret_cast<void*>(&clang_getClangVersion), &info) || !info.dli_fname)
        return "";
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return "";
    std::string path = resolved;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Any lib/clang/<version> below dir that holds the builtin headers.
static std::string anyVersionBelow(const std::string& base)
{
    DIR* dir = opendir(base.c_str());
    if (!dir)
        return "";
    std::string found;
    while (dirent* entry = readdir(dir)) {
        std::string candidate = base + "/" + entry->d_name;
        // Entries starting with a dot are skipped; the first match in readdir's unspecified order
        // wins.
        if (entry->d_name[0] != '.' && hasBuiltinHeaders(candidate)) {
            found = candidate;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string findResourceDir()
{
    std::string version = libraryVersion();
    std::vector<std::string> bases;
    std::string libDir = libraryDir();
    if (!libDir.empty())
        bases.push_back(libDir + "/clang");
    bases.push_back("/usr/lib/llvm-14/lib/clang");
    for (const std::string& base : bases) {
        if (!version.empty() && hasBuiltinHeaders(base + "/" + version))
            return base + "/" + version;
        std::string any = anyVersionBelow(base);
        if (!any.empty())
            return any;
    }
    return "";
}

/*
 * Writes a .vis list whose entries name each parsed file's companions by the list's own file name
 * and index. It first refuses a file name that a quoted entry could not hold.
 */
#include "formats/viswriter.h"

#include "fileutil.h"
#include "wholefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

bool qelVisFileWriter::canName(const char* path)
{
    // The scanner knows no escapes: a quote or a line end would end or break the name.
    return path && baseName(path).find_first_of("\"\r\n") == std::string::npos;
}

std::string qelVisFileWriter::write(const char* path, int count, bool saveSources)
{
    if (!path)
        return std::strerror(EINVAL);
    if (!canName(path))
        return "a name in the list cannot hold '\"' or a line end";
    const std::string listName = baseName(path);
    return printFileWhole(path, [&](FILE* file) {
        fputs("// visualization file\n\n", file);
        for (int i = 0; i < count; ++i) {
            // Example: for a list at /data/run.vis and i = 2 the entry reads tuple {
            // "run.vis.2.xml", "run.vis.2.source" }; without sources the second name is "". A
            // count of zero or less leaves only the heading line.
            std::string prefix = listName + "." + std::to_string(i);
            fprintf(file, "tuple { \"%s.xml\", \"%s\" }\n", prefix.c_str(),
                    saveSources ? (prefix + ".source").c_str() : "");
        }
    });
}

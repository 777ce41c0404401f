#include "formats/viswriter.h"

#include "fileutil.h"

#include <cstdio>
#include <string>

bool qelVisFileWriter::canName(const char* path)
{
    // The scanner knows no escapes: a quote or a line end would end or break the name.
    return path && baseName(path).find_first_of("\"\r\n") == std::string::npos;
}

bool qelVisFileWriter::write(const char* path, int count, bool saveSources)
{
    if (!canName(path))
        return false;
    std::string name = baseName(path);
    FILE* file = fopen(path, "wb");
    if (!file)
        return false;
    fputs("// visualization file\n\n", file);
    for (int i = 0; i < count; ++i) {
        std::string prefix = name + "." + std::to_string(i);
        fprintf(file, "tuple { \"%s.xml\", \"%s\" }\n", prefix.c_str(),
                saveSources ? (prefix + ".source").c_str() : "");
    }
    bool written = !ferror(file);
    return fclose(file) == 0 && written;
}

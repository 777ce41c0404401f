#include "sourcefiles.h"

#include "specialfiles.h"

#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>

std::string realFileName(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

// LF, CR LF and a lone CR each end a line, as clang counts them.
static void buildLineStarts(const char* text, size_t size, std::vector<unsigned>& starts)
{
    starts.push_back(0);
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        if (text[i] == '\n' || text[i] == '\r')
            starts.push_back(static_cast<unsigned>(i + 1));
    }
}

void feSourceFile::position(unsigned offset, int& line, int& column)
{
    if (lineStarts.empty())
        buildLineStarts(text, text ? size : 0, lineStarts);
    // Positions come mostly in order: the last answer's line is tried first.
    size_t index = lastLine;
    bool onLastLine = lineStarts[index] <= offset &&
                      (index + 1 == lineStarts.size() || offset < lineStarts[index + 1]);
    if (!onLastLine) {
        auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
        index = static_cast<size_t>(after - lineStarts.begin()) - 1;
    }
    lastLine = index;
    line = static_cast<int>(index) + 1;
    column = static_cast<int>(offset - lineStarts[index]) + 1;
}

feSourceFile& feSourceFiles::get(CXFile file)
{
    auto found = files.find(file);
    if (found != files.end())
        return found->second;
    feSourceFile& entry = files[file];
    entry.file = file;
    CXString spelling = clang_getFileName(file);
    const char* spelled = clang_getCString(spelling);
    entry.name = realFileName(spelled ? spelled : "");
    clang_disposeString(spelling);
    // Read as empty, as clang read it: a device such as /dev/zero has no end.
    if (feIsSpecialFile(entry.name.c_str()))
        return entry;
    if (FILE* stream = std::fopen(entry.name.c_str(), "rb")) {
        char buffer[65536];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
            entry.content.append(buffer, count);
        std::fclose(stream);
        entry.text = entry.content.data();
        entry.size = entry.content.size();
    }
    return entry;
}

// The translation unit's extent is the main file's. (Asking clang for the location of an
// offset maps it into macro arguments first, which costs time cubic in the nesting of macro
// uses in their arguments.)
unsigned feSourceFiles::mainFileStart()
{
    CXSourceRange extent = clang_getCursorExtent(clang_getTranslationUnitCursor(unit));
    return clang_getRangeStart(extent).int_data;
}

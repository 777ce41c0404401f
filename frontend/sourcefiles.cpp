#include "sourcefiles.h"

#include "devicefiles.h"

#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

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
    if (size == 0)
        return;
    if (!std::memchr(text, '\r', size)) {
        // Only LF: the C library finds them many bytes a step.
        const char* end = text + size;
        for (const char* at = text;
             (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at))));)
            starts.push_back(static_cast<unsigned>(++at - text));
        return;
    }
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        if (text[i] == '\n' || text[i] == '\r')
            starts.push_back(static_cast<unsigned>(i + 1));
    }
}

// The index of the line that holds offset: from the line where its block of text starts, a
// step or two on. (A search through the line starts costs a dozen probes for each of the
// hundreds of thousands of positions a large unit writes.)
size_t feSourceFile::lineAt(unsigned offset)
{
    if (lineStarts.empty()) {
        buildLineStarts(text, text ? size : 0, lineStarts);
        blockLines.resize(((text ? size : 0) >> kBlockBits) + 1);
        size_t line = 0;
        for (size_t block = 0; block < blockLines.size(); ++block) {
            size_t blockStart = block << kBlockBits;
            while (line + 1 < lineStarts.size() && lineStarts[line + 1] <= blockStart)
                ++line;
            blockLines[block] = static_cast<unsigned>(line);
        }
    }
    size_t block = std::min<size_t>(offset >> kBlockBits, blockLines.size() - 1);
    size_t line = blockLines[block];
    while (line + 1 < lineStarts.size() && lineStarts[line + 1] <= offset)
        ++line;
    return line;
}

void feSourceFile::position(unsigned offset, int& line, int& column)
{
    size_t index = lineAt(offset);
    line = static_cast<int>(index) + 1;
    column = static_cast<int>(offset - lineStarts[index]) + 1;
}

void feSourceFile::extent(unsigned start, unsigned last, int& startLine, int& startColumn,
                          int& endLine, int& endColumn)
{
    position(start, startLine, startColumn);
    position(last, endLine, endColumn);
}

feSourceFile& feSourceFiles::get(CXFile file)
{
    if (last && last->file == file)
        return *last;
    auto found = files.find(file);
    if (found != files.end()) {
        last = &found->second;
        return *last;
    }
    feSourceFile& entry = files[file];
    last = &entry;
    entry.file = file;
    CXString spelling = clang_getFileName(file);
    const char* spelled = clang_getCString(spelling);
    entry.name = realFileName(spelled ? spelled : "");
    clang_disposeString(spelling);
    // Read as empty, as clang read it: a device such as /dev/zero has no end.
    if (feIsDeviceFile(entry.name.c_str()))
        return entry;
    if (!preloadedName.empty() && entry.name == preloadedName) {
        entry.content.swap(preloadedText);
        preloadedName.clear();
    } else if (FILE* stream = std::fopen(entry.name.c_str(), "rb")) {
        char buffer[65536];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
            entry.content.append(buffer, count);
        std::fclose(stream);
    } else {
        return entry;
    }
    entry.text = entry.content.data();
    entry.size = entry.content.size();
    return entry;
}

void feSourceFiles::preload(const std::string& path, std::string& text)
{
    preloadedName = realFileName(path);
    preloadedText.swap(text);
}

// The translation unit's extent is the main file's. (Asking clang for the location of an
// offset maps it into macro arguments first, which costs time cubic in the nesting of macro
// uses in their arguments.)
unsigned feSourceFiles::mainFileStart()
{
    CXSourceRange extent = clang_getCursorExtent(clang_getTranslationUnitCursor(unit));
    return clang_getRangeStart(extent).int_data;
}

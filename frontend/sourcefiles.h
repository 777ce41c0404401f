#ifndef RAVO_FRONTEND_SOURCEFILES_H
#define RAVO_FRONTEND_SOURCEFILES_H

#include <clang-c/Index.h>

#include <string>
#include <unordered_map>
#include <vector>

// One source file of the translation unit: its real path and its text, with a table of line
// starts so that byte offsets turn into 1-based lines and byte columns. The text is read
// from disk: clang_getFileContents searches clang's whole location table for every header.
struct feSourceFile
{
    CXFile file = nullptr;
    std::string name;    // absolute real path
    std::string content; // the file's bytes as clang read them
    const char* text = nullptr;
    size_t size = 0;
    std::vector<unsigned> lineStarts; // filled on first use
    std::vector<unsigned> blockLines; // by block of text: the line where it starts

    void position(unsigned offset, int& line, int& column);
    // The positions of a start and a later offset.
    void extent(unsigned start, unsigned last, int& startLine, int& startColumn, int& endLine,
                int& endColumn);

private:
    static constexpr unsigned kBlockBits = 6;
    size_t lineAt(unsigned offset);
};

// Files by CXFile, each looked up and measured once.
class feSourceFiles
{
public:
    explicit feSourceFiles(CXTranslationUnit unit) : unit(unit) {}

    feSourceFile& get(CXFile file);
    // The text of a file read already (it is taken): that file is not read again.
    void preload(const std::string& path, std::string& text);
    // The raw start of the main file in clang's location space.
    unsigned mainFileStart();

private:
    CXTranslationUnit unit;
    std::unordered_map<CXFile, feSourceFile> files;
    feSourceFile* last = nullptr; // the file asked last: most asks are for it again
    std::string preloadedName, preloadedText;
};

// A file's path as realpath gives it; the spelling itself when the file is gone.
std::string realFileName(const std::string& path);

#endif

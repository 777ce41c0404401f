#ifndef RAVO_FRONTEND_POSITIONS_H
#define RAVO_FRONTEND_POSITIONS_H

#include "items.h"
#include "sourcefiles.h"

#include <map>
#include <unordered_map>
#include <vector>

// Turns clang's ranges into spans of one file. A start inside a macro's expansion moves to
// the macro's use; an end inside a macro argument stays where the argument is written, and
// so does the start of a construct written wholly inside one argument.
class fePositions
{
public:
    explicit fePositions(feSourceFiles& files) : files(files) {}

    // Learns in which inclusion of its file a macro's use stands and where its arguments lie
    // (before any span is asked for).
    void addMacroUse(CXCursor expansion);
    // The span of a range; enclosing (may be null) names the inclusion to assume when the
    // range itself does not tell it.
    feSpan span(CXSourceRange range, const feSpan* enclosing);
    feSpan cursorSpan(CXCursor cursor, const feSpan* enclosing)
    {
        return span(clang_getCursorExtent(cursor), enclosing);
    }
    // The span of a declaration's name, as clang_Cursor_getSpellingNameRange tells it.
    feSpan nameSpan(CXCursor cursor, const feSpan* enclosing)
    {
        return span(nameRange(cursor), enclosing);
    }
    // The file and offset where a location is written, or for one inside a macro's
    // expansion, where that macro is used.
    void expansionOffset(CXSourceLocation at, CXFile& file, unsigned& offset)
    {
        fileLocation(at, file, offset, true);
    }
    // The span of a declaration's name where a file holds it as written (the name's span
    // when it is textual); invalid for a name that a macro's body makes.
    feSpan writtenNameSpan(CXCursor cursor, const feSpan* enclosing);
    // Whether a macro's use is written in a file between start and end.
    bool hasMacroUse(CXFile file, unsigned start, unsigned end);
    // A span inside another one's file, from offsets found in its text.
    static feSpan within(const feSpan& outer, unsigned start, unsigned end);

private:
    // The file and offset of a location as clang_getFileLocation (or, when expansion is set,
    // clang_getExpansionLocation) tells them.
    void fileLocation(CXSourceLocation at, CXFile& file, unsigned& offset, bool expansion = false);
    // The file and offset of the macro use whose expansion holds a location.
    void useOfExpansion(CXSourceLocation at, CXFile& file, unsigned& offset);
    CXSourceRange nameRange(CXCursor cursor);
    unsigned writtenNameLength(CXSourceLocation at);
    bool isMadeByMacroBody(CXSourceLocation at, const feSpan* enclosing);
    void sortMacroUses();
    bool withinOneArgument(CXFile file, unsigned start, unsigned end);
    unsigned expandingInstance(CXFile file, unsigned use, unsigned expansion);
    static unsigned pastYieldOperand(const feSourceFile& source, unsigned end);

    feSourceFiles& files;
    // The inclusion that the last location asked lies in: raw locations from start to
    // start + size are its offsets.
    struct
    {
        CXFile file = nullptr;
        unsigned start = 0, size = 0;
    } lastRange;
    std::unordered_map<CXFile, unsigned> lastInstance;
    // Stretches of raw macro locations known to expand to one macro use, by their first.
    struct Expansion
    {
        unsigned last;
        CXFile file;
        unsigned offset;   // of the use in its file
        unsigned instance; // the inclusion of the file where it is used
    };
    std::map<unsigned, Expansion> expansions;
    // Per file, sorted: the parentheses and separating commas of every macro use.
    std::unordered_map<CXFile, std::vector<unsigned>> argumentBounds;
    // Per file, sorted: where a macro is used, and in which inclusion.
    std::unordered_map<CXFile, std::vector<std::pair<unsigned, unsigned>>> macroUses;
    bool macroUsesSorted = false;
};

// Raw locations with this bit set lie in a macro expansion.
constexpr unsigned feMacroBit = 1u << 31;

#endif

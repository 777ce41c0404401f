#ifndef RAVO_FRONTEND_POSITIONS_H
#define RAVO_FRONTEND_POSITIONS_H

#include "items.h"

#include <unordered_map>

// Turns clang's ranges into spans of one file. A start inside a macro's expansion moves to
// the macro's use; an end inside a macro argument stays where the argument is written.
class fePositions
{
public:
    fePositions() = default;

    // The span of a range; enclosing (may be null) names the inclusion to assume when the
    // range itself does not tell it.
    feSpan span(CXSourceRange range, const feSpan* enclosing);
    feSpan cursorSpan(CXCursor cursor, const feSpan* enclosing)
    {
        return span(clang_getCursorExtent(cursor), enclosing);
    }
    // A span inside another one's file, from offsets found in its text.
    static feSpan within(const feSpan& outer, unsigned start, unsigned end);

private:
    std::unordered_map<CXFile, unsigned> lastInstance;
};

// Raw locations with this bit set lie in a macro expansion.
constexpr unsigned feMacroBit = 1u << 31;

#endif

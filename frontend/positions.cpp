#include "positions.h"

#include "textscan.h"

#include <algorithm>
#include <cstring>

// Within one inclusion, clang's raw location is the inclusion's start plus the offset: a
// location in the range of the inclusion last asked is answered without asking clang.
void fePositions::fileLocation(CXSourceLocation at, CXFile& file, unsigned& offset, bool expansion)
{
    unsigned raw = at.int_data;
    bool written = !(raw & feMacroBit);
    if (written && lastRange.file && raw - lastRange.start <= lastRange.size) {
        file = lastRange.file;
        offset = raw - lastRange.start;
        return;
    }
    if (expansion && !written) {
        useOfExpansion(at, file, offset);
        return;
    }
    if (expansion)
        clang_getExpansionLocation(at, &file, nullptr, nullptr, &offset);
    else
        clang_getFileLocation(at, &file, nullptr, nullptr, &offset);
    if (!written || !file || offset > raw)
        return;
    const feSourceFile& source = files.get(file);
    if (source.text && offset <= source.size)
        lastRange = {file, raw - offset, static_cast<unsigned>(source.size)};
}

// clang hands out the raw locations of one macro use's expansion (its body, its arguments and
// the macros they use in turn) in one stretch, before the next use in a file: two locations
// that expand to one use in one inclusion hold between them only locations of that use. A
// macro's use is asked for many times (every construct and name that it makes), each time at
// a cost of a few thousand instructions in clang; the stretches known so far answer most.
void fePositions::useOfExpansion(CXSourceLocation at, CXFile& file, unsigned& offset)
{
    unsigned raw = at.int_data;
    auto above = expansions.upper_bound(raw);
    if (above != expansions.begin()) {
        const Expansion& below = std::prev(above)->second;
        if (raw <= below.last) {
            file = below.file;
            offset = below.offset;
            return;
        }
    }
    clang_getExpansionLocation(at, &file, nullptr, nullptr, &offset);
    unsigned instance = file ? expandingInstance(file, offset, raw & ~feMacroBit) : 0;
    if (!instance)
        return; // a use not seen: nothing to tell which inclusion made it
    Expansion known{raw, file, offset, instance};
    auto sameUse = [&](const Expansion& other) {
        return other.file == file && other.offset == offset && other.instance == instance;
    };
    if (above != expansions.begin() && sameUse(std::prev(above)->second)) {
        std::prev(above)->second.last = raw;
        if (above == expansions.end() || !sameUse(above->second))
            return;
        std::prev(above)->second.last = above->second.last;
        expansions.erase(above);
        return;
    }
    if (above != expansions.end() && sameUse(above->second)) {
        known.last = above->second.last;
        expansions.erase(above);
    }
    expansions.emplace(raw, known);
}

void fePositions::addMacroUse(CXCursor expansion)
{
    CXSourceRange range = clang_getCursorExtent(expansion);
    CXSourceLocation begin = clang_getRangeStart(range);
    CXFile file = nullptr, endFile = nullptr;
    unsigned start = 0, end = 0;
    fileLocation(begin, file, start);
    fileLocation(clang_getRangeEnd(range), endFile, end);
    if (!file || file != endFile)
        return;
    macroUsesSorted = false;
    if (!(begin.int_data & feMacroBit))
        macroUses[file].emplace_back(start, begin.int_data - start);
    feSourceFile& source = files.get(file);
    if (!source.text || end > source.size)
        return;
    feText text{source.text, end};
    unsigned open = text.skipSpace(text.wordEnd(start));
    if (!text.at(open, '('))
        return; // no arguments
    std::vector<unsigned>& bounds = argumentBounds[file];
    bounds.push_back(open);
    int depth = 0;
    for (unsigned pos = open; pos < end; pos = text.skipAtom(pos)) {
        char c = source.text[pos];
        if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            bounds.push_back(pos);
            break;
        } else if (c == ',' && depth == 1) {
            bounds.push_back(pos);
        }
    }
}

template <typename T> static void sortUnique(std::vector<T>& values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

void fePositions::sortMacroUses()
{
    if (macroUsesSorted)
        return;
    for (auto& bounds : argumentBounds)
        sortUnique(bounds.second);
    for (auto& uses : macroUses)
        sortUnique(uses.second);
    macroUsesSorted = true;
}

// No parenthesis or comma of a macro's use lies between start and end.
bool fePositions::withinOneArgument(CXFile file, unsigned start, unsigned end)
{
    sortMacroUses();
    auto found = argumentBounds.find(file);
    if (found == argumentBounds.end())
        return false;
    auto bound = std::lower_bound(found->second.begin(), found->second.end(), start);
    return bound != found->second.begin() && (bound == found->second.end() || *bound >= end);
}

feSpan fePositions::span(CXSourceRange range, const feSpan* enclosing)
{
    feSpan result;
    unsigned expansionStart = 0;
    CXSourceLocation begin = clang_getRangeStart(range);
    CXSourceLocation end = clang_getRangeEnd(range);
    if (!begin.int_data || !end.int_data)
        return result;
    CXFile endFile = nullptr;
    unsigned endOffset = 0;
    fileLocation(begin, result.file, result.start, true);
    expansionStart = result.start;
    fileLocation(end, endFile, endOffset);
    if (!result.file || endFile != result.file) {
        result.file = nullptr;
        return result;
    }
    result.end = endOffset;
    if (!(end.int_data & feMacroBit))
        result.end = pastYieldOperand(files.get(result.file), endOffset);
    bool macroBegin = (begin.int_data & feMacroBit) != 0;
    bool macroEnd = (end.int_data & feMacroBit) != 0;
    result.textual = !macroBegin && !macroEnd;
    result.macroStart = macroBegin;
    if (macroBegin && macroEnd) {
        // Written inside one argument of a macro's use, it starts where it is written.
        CXFile beginFile = nullptr;
        unsigned written = 0;
        fileLocation(begin, beginFile, written);
        if (beginFile == result.file && written != result.start && written < endOffset &&
            withinOneArgument(result.file, written, endOffset)) {
            result.start = written;
            result.textual = true;
            result.macroStart = false;
        }
    }
    if (!macroBegin)
        result.instance = begin.int_data - result.start;
    else if (!macroEnd)
        result.instance = end.int_data - endOffset;
    else if (enclosing && enclosing->file == result.file)
        result.instance = enclosing->instance;
    else {
        // Wholly made by macros: the inclusion that expanded them, or else the file's last
        // known inclusion (none yet leaves it out).
        result.instance =
            expandingInstance(result.file, expansionStart, begin.int_data & ~feMacroBit);
        if (!result.instance) {
            auto last = lastInstance.find(result.file);
            result.instance = last != lastInstance.end() ? last->second : 0;
            return result;
        }
    }
    lastInstance[result.file] = result.instance;
    return result;
}

bool fePositions::hasMacroUse(CXFile file, unsigned start, unsigned end)
{
    sortMacroUses();
    auto found = macroUses.find(file);
    if (found == macroUses.end())
        return false;
    auto use =
        std::lower_bound(found->second.begin(), found->second.end(), std::make_pair(start, 0u));
    return use != found->second.end() && use->first < end;
}

// clang hands out source offsets in the order it reads: an inclusion of a file, then what is
// read in it, macro expansions included. So of the inclusions where the macro use at the
// given offset stands, the one that expanded it (at the given offset, without the macro bit)
// is the last that starts before the expansion; 0 when no inclusion is known.
unsigned fePositions::expandingInstance(CXFile file, unsigned use, unsigned expansion)
{
    sortMacroUses();
    auto found = macroUses.find(file);
    if (found == macroUses.end())
        return 0;
    auto after = std::upper_bound(found->second.begin(), found->second.end(),
                                  std::make_pair(use, expansion));
    if (after == found->second.begin() || (after - 1)->first != use)
        return 0;
    return (after - 1)->second;
}

// clang ends a co_yield expression at its keyword (the end of the promise's call that it
// makes there), and so every construct that ends in one: the end moves over the operand as
// written, which a ';', a ',' or a closing bracket ends.
unsigned fePositions::pastYieldOperand(const feSourceFile& source, unsigned end)
{
    const unsigned length = 8; // co_yield
    if (!source.text || end < length || end > source.size ||
        std::memcmp(source.text + end - length, "co_yield", length) != 0)
        return end;
    feText text{source.text, static_cast<unsigned>(source.size)};
    if (!text.isWord(end - length, "co_yield"))
        return end;
    unsigned operandEnd = end;
    for (unsigned pos = text.skipSpace(end); pos < text.limit; pos = text.skipSpace(pos)) {
        char c = source.text[pos];
        if (c == ';' || c == ',' || c == ')' || c == ']' || c == '}')
            break;
        pos = c == '(' || c == '[' || c == '{' ? text.matchBracket(pos) + 1 : text.skipAtom(pos);
        if (pos > text.limit)
            return end;
        operandEnd = pos;
    }
    return operandEnd;
}

// Declarations whose name clang measures as one token at their location (Objective-C ones
// and module imports it names otherwise).
static bool isNamedByToken(CXCursorKind kind)
{
    return clang_isDeclaration(kind) && kind != CXCursor_ModuleImportDecl &&
           !(kind >= CXCursor_ObjCInterfaceDecl && kind <= CXCursor_ObjCCategoryImplDecl);
}

// clang measures a declaration's name with its lexer, which costs much when every parameter
// of a large unit asks. A plain identifier written in a file is measured in its text, with
// the same result; any other name is left to clang.
CXSourceRange fePositions::nameRange(CXCursor cursor)
{
    if (isNamedByToken(cursor.kind)) {
        CXSourceLocation at = clang_getCursorLocation(cursor);
        if (unsigned length = writtenNameLength(at))
            return {{at.ptr_data[0], at.ptr_data[1]}, at.int_data, at.int_data + length};
    }
    return clang_Cursor_getSpellingNameRange(cursor, 0, 0);
}

feSpan fePositions::writtenNameSpan(CXCursor cursor, const feSpan* enclosing)
{
    if (isNamedByToken(cursor.kind) &&
        isMadeByMacroBody(clang_getCursorLocation(cursor), enclosing))
        return feSpan();
    feSpan name = nameSpan(cursor, enclosing);
    return name.textual ? name : feSpan();
}

// A location in a macro's expansion whose file location is where a macro is used, in the
// inclusion of the construct around it: it comes from that macro's body (a macro's argument
// lies where it is written, inside the use's parentheses). clang would measure such a name to
// the end of the use, which a file does not hold as written; asking costs several times
// what this look does.
bool fePositions::isMadeByMacroBody(CXSourceLocation at, const feSpan* enclosing)
{
    if (!(at.int_data & feMacroBit) || !enclosing)
        return false;
    CXFile file = nullptr;
    unsigned offset = 0;
    fileLocation(at, file, offset);
    if (!file || file != enclosing->file)
        return false;
    sortMacroUses();
    auto found = macroUses.find(file);
    return found != macroUses.end() &&
           std::binary_search(found->second.begin(), found->second.end(),
                              std::make_pair(offset, enclosing->instance));
}

static bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

static bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9');
}

// The length of the identifier written at a file location when clang's lexer ends it where
// its letters and digits end, or 0: it may go on after a backslash (a line splice or
// universal character name), '?' (a trigraph), '$' or a UTF-8 character, a quote makes it a
// literal's prefix, and an operator's name goes on after the keyword.
unsigned fePositions::writtenNameLength(CXSourceLocation at)
{
    if (!at.int_data || (at.int_data & feMacroBit))
        return 0;
    CXFile file = nullptr;
    unsigned start = 0;
    fileLocation(at, file, start);
    if (!file)
        return 0;
    const feSourceFile& source = files.get(file);
    if (!source.text || start >= source.size || !isNameStart(source.text[start]))
        return 0;
    unsigned end = start + 1;
    while (end < source.size && isNameChar(source.text[end]))
        ++end;
    unsigned char next = end < source.size ? static_cast<unsigned char>(source.text[end]) : ' ';
    if (next >= 0x80 || next == '\\' || next == '?' || next == '$' || next == '"' || next == '\'')
        return 0;
    if (end - start == 8 && std::memcmp(source.text + start, "operator", 8) == 0)
        return 0;
    return end - start;
}

feSpan fePositions::within(const feSpan& outer, unsigned start, unsigned end)
{
    feSpan result = outer;
    result.start = start;
    result.end = end;
    result.macroStart = false;
    return result;
}

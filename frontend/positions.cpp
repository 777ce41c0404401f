#include "positions.h"

feSpan fePositions::span(CXSourceRange range, const feSpan* enclosing)
{
    feSpan result;
    CXSourceLocation begin = clang_getRangeStart(range);
    CXSourceLocation end = clang_getRangeEnd(range);
    if (!begin.int_data || !end.int_data)
        return result;
    CXFile endFile = nullptr;
    unsigned endOffset = 0;
    clang_getExpansionLocation(begin, &result.file, nullptr, nullptr, &result.start);
    clang_getFileLocation(end, &endFile, nullptr, nullptr, &endOffset);
    if (!result.file || endFile != result.file) {
        result.file = nullptr;
        return result;
    }
    result.end = endOffset;
    bool macroBegin = (begin.int_data & feMacroBit) != 0;
    bool macroEnd = (end.int_data & feMacroBit) != 0;
    result.textual = !macroBegin && !macroEnd;
    result.macroStart = macroBegin;
    if (!macroBegin)
        result.instance = begin.int_data - result.start;
    else if (!macroEnd)
        result.instance = end.int_data - endOffset;
    else if (enclosing && enclosing->file == result.file)
        result.instance = enclosing->instance;
    else {
        // Wholly made by macros: the file's last known inclusion (none yet leaves it out).
        auto last = lastInstance.find(result.file);
        result.instance = last != lastInstance.end() ? last->second : 0;
        return result;
    }
    lastInstance[result.file] = result.instance;
    return result;
}

feSpan fePositions::within(const feSpan& outer, unsigned start, unsigned end)
{
    feSpan result = outer;
    result.start = start;
    result.end = end;
    result.macroStart = false;
    return result;
}

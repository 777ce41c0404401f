/*
 * Scans C and C++ source text between a start position and limit. skipAtom is the single step of
 * every walk: a whole comment, literal, identifier or number, or else one character. skipSpace,
 * matchBracket and findTopLevel advance by skipAtom, so brackets, quotes and commas inside
 * comments or literals are never counted. findTopLevel jumps over nested groups with matchBracket,
 * and matchBracket calls itself for the groups inside angle brackets.
 */
#include "textscan.h"

#include <cstring>

// Digits and '$' count, so a number such as 0x1F is read as one word, just as an identifier is.
static bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$';
}

unsigned feText::skipSpace(unsigned pos) const
{
    while (pos < limit) {
        char c = text[pos];
        // A backslash before "\r\n" skips two characters here; the '\n' left over is then skipped
        // as a blank.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
            ++pos;
        else if (c == '\\' && pos + 1 < limit && (text[pos + 1] == '\n' || text[pos + 1] == '\r'))
            pos += 2;
        else if (c == '/' && pos + 1 < limit && (text[pos + 1] == '/' || text[pos + 1] == '*'))
            pos = skipAtom(pos);
        else
            break;
    }
    return pos;
}

// R"delim( ... )delim": the position after the closing quote.
static unsigned skipRawString(const char* text, unsigned pos, unsigned limit)
{
    unsigned open = pos + 1;
    // Example R"x(a)x": the '(' is two past the quote, so the delimiter is "x" of length 1.
    while (open < limit && text[open] != '(' && open - pos <= 17)
        ++open;
    if (open >= limit || text[open] != '(')
        return pos + 1;
    const char* delim = text + pos + 1;
    size_t delimLength = open - pos - 1;
    // In the example the ')' at i is followed by 'x' and '"', so the answer is i + 3, just past
    // the closing quote.
    for (unsigned i = open + 1; i < limit; ++i)
        if (text[i] == ')' && i + 1 + delimLength < limit &&
            std::memcmp(text + i + 1, delim, delimLength) == 0 && text[i + 1 + delimLength] == '"')
            return static_cast<unsigned>(i + 2 + delimLength);
    return limit;
}

unsigned feText::skipAtom(unsigned pos) const
{
    if (pos >= limit)
        return limit;
    char c = text[pos];
    char next = pos + 1 < limit ? text[pos + 1] : '\0';
    // The answer is the position of the line end itself, so skipSpace then steps over the line end
    // as a blank.
    if (c == '/' && next == '/') {
        // A backslash before the line end continues the comment.
        for (pos += 2; pos < limit; ++pos)
            if ((text[pos] == '\n' || text[pos] == '\r') && text[pos - 1] != '\\' &&
                !(text[pos] == '\n' && text[pos - 1] == '\r' && pos >= 2 && text[pos - 2] == '\\'))
                return pos;
        return limit;
    }
    if (c == '/' && next == '*') {
        for (pos += 2; pos + 1 < limit; ++pos)
            if (text[pos] == '*' && text[pos + 1] == '/')
                return pos + 2;
        return limit;
    }
    // Any quote right after an 'R' is read as a raw string, which also covers the u8R and LR
    // prefixes.
    if (c == '"' && pos > 0 && text[pos - 1] == 'R')
        return skipRawString(text, pos, limit);
    if (c == '"' || c == '\'') {
        for (++pos; pos < limit; ++pos) {
            // The escaped character is stepped over, so \" or \' does not end the literal.
            if (text[pos] == '\\')
                ++pos;
            else if (text[pos] == c)
                return pos + 1;
            else if (text[pos] == '\n')
                return pos; // unterminated: stop at the line end
        }
        return limit;
    }
    if (isIdentifierChar(c)) {
        // A whole identifier or number, so that a quote inside 1'000 or u8'x' is not taken
        // for a literal's start when it follows.
        unsigned end = wordEnd(pos);
        // For 1'000 the word ends at the quote, and the quote is taken with it. The next step then
        // reads 000 as a word.
        if (end < limit && (text[end] == '\'') && c >= '0' && c <= '9')
            return end + 1;
        return end;
    }
    return pos + 1;
}

static char partnerOf(char c)
{
    switch (c) {
    case '(':
        return ')';
    case '[':
        return ']';
    case '{':
        return '}';
    case '<':
        return '>';
    default:
        return '\0';
    }
}

unsigned feText::matchBracket(unsigned pos) const
{
    // pos must be below limit, since the bracket is read unchecked.
    char open = text[pos];
    char close = partnerOf(open);
    if (!close)
        return limit;
    // The first pass sees the opening bracket itself and raises the depth to 1.
    int depth = 0;
    while (pos < limit) {
        char c = text[pos];
        if (c == open) {
            ++depth;
        } else if (c == close) {
            if (--depth == 0)
                return pos;
        } else if (open == '<' && (c == '(' || c == '[' || c == '{')) {
            // Brackets inside template arguments may hold < and > of their own.
            pos = matchBracket(pos);
            if (pos >= limit)
                return limit;
        } else if (open == '<' && c == ';') {
            return limit;
        }
        pos = skipAtom(pos);
    }
    return limit;
}

unsigned feText::findTopLevel(unsigned pos, char c) const
{
    while (pos < limit) {
        char here = text[pos];
        // Example: for ',' in "f(a,b), c", the group is jumped over and the comma after ')' is
        // found.
        if (here == c)
            return pos;
        if (here == '(' || here == '[' || here == '{') {
            pos = matchBracket(pos);
            if (pos >= limit)
                return limit;
            ++pos;
            continue;
        }
        // A closing bracket at depth 0 ends the group being searched, so c is not in it.
        if (here == ')' || here == ']' || here == '}')
            return limit;
        pos = skipAtom(pos);
    }
    return limit;
}

bool feText::isWord(unsigned pos, const char* word) const
{
    // Both edges are checked, so "int" matches neither "integer" nor "uint".
    size_t length = std::strlen(word);
    return pos + length <= limit && std::memcmp(text + pos, word, length) == 0 &&
           (pos + length == limit || !isIdentifierChar(text[pos + length])) &&
           (pos == 0 || !isIdentifierChar(text[pos - 1]));
}

unsigned feText::wordEnd(unsigned pos) const
{
    while (pos < limit && isIdentifierChar(text[pos]))
        ++pos;
    return pos;
}

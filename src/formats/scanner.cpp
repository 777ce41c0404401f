/*
 * Turns a whole file's bytes into tokens for the .prf and .vis parsers. load reads the file into
 * the buffer and primes a one-character lookahead with advance. nextToken dispatches on that
 * lookahead; the scan helpers consume characters either with take, which appends to the token
 * text, or with advance, which drops them. advance folds each line end into CHAR_EOL, keeps the
 * line and column counts, and gives 0 past the end, which nextToken reports as SYM_EOF. load must
 * succeed before nextToken is used.
 */
#include "formats/scanner.h"

#include "fileutil.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const char CHAR_EOL = 13;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

bool qelScanner::load(const char* path, std::string* failure)
{
    bool refused = false;
    // refused is checked before the null test so that a path that exists but is not a regular file
    // gets its own reason rather than errno's.
    FILE* file = openRegularStream(path, &refused);
    if (refused) {
        complain("error: %s is %s\n", path, kNotRegularFile);
        return fail(failure, kNotRegularFile);
    }
    if (!file) {
        const int reason = errno;
        complain("error: could not open file %s\n", path);
        return fail(failure, std::strerror(reason));
    }
    // The counters are ints: a longer file (or one of unknown length) cannot be scanned.
    uint32_t length = fileLength(file);
    // errno is cleared so that afterwards a nonzero value comes from the read itself; zero with a
    // failed read means the file held fewer bytes than its length.
    errno = 0;
    // A length of INT_MAX or more short-circuits, so buffer.read is never called with it.
    bool read = length < INT_MAX && buffer.read(file, length);
    const int reason = errno;
    fclose(file);
    if (!read) {
        complain("error: could not read file %s\n", path);
        if (length >= INT_MAX)
            return fail(failure, "too large to scan");
        return fail(failure, reason != 0 ? std::strerror(reason) : "it ended before its length");
    }
    // The cast keeps the value because length was checked to be below INT_MAX.
    size = static_cast<int>(length);
    position = 0;
    // Primes the lookahead; in an empty file current becomes 0, so the first token is SYM_EOF.
    advance();
    return true;
}

bool qelScanner::fail(std::string* failure, const std::string& reason)
{
    if (failure)
        *failure = reason;
    return false;
}

void qelScanner::complain(const char* format, ...) const
{
    if (quiet)
        return;
    va_list arguments;
    va_start(arguments, format);
    vfprintf(stderr, format, arguments);
    va_end(arguments);
}

void qelScanner::advance()
{
    // Past the end current is 0; a NUL byte inside the file also gives 0, so scanning stops there
    // the same way.
    if (position > size - 1) {
        current = 0;
        return;
    }
    char c = buffer.getData()[position++];
    if (c == '\r' || c == '\n') {
        // CR LF is one line end; a lone CR ends its line too and keeps the byte after it.
        if (c == '\r' && position < size && buffer.getData()[position] == '\n')
            ++position;
        current = CHAR_EOL;
        ++line;
        column = 0;
        return;
    }
    current = c;
    ++column;
}

void qelScanner::take()
{
    text += current;
    advance();
}

bool qelScanner::nextToken()
{
    // The text starts as the lookahead character; quoted strings and hex numbers clear it again
    // because they drop their first characters.
    text.assign(1, current);
    int scanned;
    switch (current) {
    case 0:
        scanned = SYM_EOF;
        break;
    case ' ':
    case '\t':
        // The first blank is already in text, so it is dropped with advance and the rest are
        // appended; the text holds the whole run.
        advance();
        while (isBlank(current))
            take();
        scanned = SYM_SEP;
        break;
    case CHAR_EOL:
        advance();
        scanned = SYM_EOL;
        break;
    case '"':
        if (!scanQuotedString())
            return false;
        scanned = SYM_QSTRING;
        break;
    case '/':
        // A '/' not followed by a second '/' is a lexical error.
        if (!scanComment())
            return false;
        scanned = SYM_COMMENT;
        break;
    case ';':
        advance();
        // The ';' is already in text, so the comment text starts with it and stops before the line
        // end.
        while (current != CHAR_EOL && current != 0)
            take();
        scanned = SYM_COMMENT;
        break;
    case ',':
        advance();
        scanned = SYM_COMMA;
        break;
    case '=':
        advance();
        scanned = SYM_EQUALS;
        break;
    case '{':
        advance();
        scanned = SYM_CBRACEOPEN;
        break;
    case '}':
        advance();
        scanned = SYM_CBRACECLOSE;
        break;
    default:
        if (isDigit(current)) {
            // Digits are tested before letters, so a word can never start with a digit.
            scanned = scanNumber();
        } else if (isLetter(current)) {
            advance();
            while (isDigit(current) || isLetter(current))
                take();
            scanned = SYM_STRING;
        } else {
            complain("error: lexical scanner error: unknown symbol 0x%02X",
                    static_cast<unsigned char>(current));
            // Nothing is consumed, so calling again meets the same byte and fails again.
            return false;
        }
    }
    token = scanned;
    return true;
}

bool qelScanner::scanQuotedString()
{
    advance();
    text.clear();
    // The first '"' ends the string, since there are no escapes; line ends inside it enter the
    // text as character 13.
    while (current != '"' && current != 0)
        take();
    if (current == 0) {
        complain("error: scanner error: symbol '\"' expected");
        return false;
    }
    advance();
    return true;
}

bool qelScanner::scanComment()
{
    advance();
    if (current != '/') {
        complain("error: scanner error: symbol /");
        return false;
    }
    // current is now the second '/', which take appends, so the text begins "//" and excludes the
    // line end.
    while (current != CHAR_EOL && current != 0)
        take();
    return true;
}

int qelScanner::scanNumber()
{
    // "007" scans as three integers, "0", "0" and "7"; "0x1F" gives SYM_HEX with text "1F"; "0xff"
    // gives SYM_HEX with empty text and then the word "ff".
    bool zero = current == '0';
    advance();
    if (!zero) {
        while (isDigit(current))
            take();
        return SYM_INTEGER;
    }
    // A zero is a number of its own unless "0x" starts a hex number.
    if (current != 'x')
        return SYM_INTEGER;
    text.clear();
    advance();
    while (isHexDigit(current))
        take();
    return SYM_HEX;
}

const char* qelScanner::tokenName(int code)
{
    static const char* const names[] = {
        "SYM_STRING",      "SYM_QSTRING", "SYM_INTEGER", "SYM_SEP", "SYM_HEX",
        "SYM_COMMENT",     "SYM_NEWLINE", "SYM_EOF",     "SYM_EOL", "SYM_CBRACEOPEN",
        "SYM_CBRACECLOSE", "SYM_COMMA",   "SYM_EQUALS"};
    const int count = sizeof(names) / sizeof(names[0]);
    // Codes outside the table answer "SYM_UNKNOWN" instead of reading past it.
    return code >= 0 && code < count ? names[code] : "SYM_UNKNOWN";
}

bool qelScanner::isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool qelScanner::isHexDigit(char c)
{
    // Only upper-case letters count, so lower-case hex digits end the number.
    return isDigit(c) || (c >= 'A' && c <= 'F');
}

bool qelScanner::isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

#ifndef RAVO_FORMATS_SCANNER_H
#define RAVO_FORMATS_SCANNER_H

#include "bytebuffer.h"

#include <string>

// Token codes of the scanner.
enum qelSymbol
{
    SYM_STRING = 0,       // a word: a letter or '_', then letters, '_' and digits
    SYM_QSTRING = 1,      // "..." without escapes; text without the quotes
    SYM_INTEGER = 2,      // decimal digits without a leading zero, or a lone "0"
    SYM_SEP = 3,          // a run of blanks and tabs
    SYM_HEX = 4,          // 0x and upper-case hex digits; text without "0x"
    SYM_COMMENT = 5,      // "//" or ';' up to the line end
    SYM_NEWLINE = 6,      // never produced
    SYM_EOF = 7,          // end of input or a NUL byte
    SYM_EOL = 8,          // one line end
    SYM_CBRACEOPEN = 9,   // '{'
    SYM_CBRACECLOSE = 10, // '}'
    SYM_COMMA = 11,       // ','
    SYM_EQUALS = 12       // '='
};

// Lexical scanner of the small text formats (.prf, .vis): loads a whole file and hands out one
// token at a time. Every line end (LF, CR LF or a lone CR) reaches the tokens as character 13.
class qelScanner
{
public:
    qelScanner() = default;
    ~qelScanner() { buffer.free(); }
    qelScanner(const qelScanner&) = delete;
    qelScanner& operator=(const qelScanner&) = delete;

    // Loads the file and reads its first character; false when it cannot be read whole or is
    // no regular file, and then failure, when given, says why: "not a regular file" or the
    // system's reason.
    bool load(const char* path, std::string* failure = nullptr);
    // Scans one token; false on a lexical error, which consumes nothing, so a caller must stop.
    bool nextToken();
    // Reads the next character into the lookahead.
    void advance();

    int getToken() const { return token; }
    const std::string& getText() const { return text; }
    const char* getTokenName() const { return tokenName(token); }
    static const char* tokenName(int code);
    // Line ends read so far, and characters read since the last one (the lookahead included).
    int getLine() const { return line; }
    int getColumn() const { return column; }

    // A quiet scanner keeps its diagnostics off standard error: a file that the program reads
    // on its own (the default profile at start-up) fails silently.
    void setQuiet(bool on) { quiet = on; }

    static bool isDigit(char c);
    static bool isHexDigit(char c);
    static bool isLetter(char c);

private:
    // A failed load: the reason goes to failure, when given; false.
    static bool fail(std::string* failure, const std::string& reason);
    // Appends the lookahead to the token text and reads the next character.
    void take();
    bool scanQuotedString();
    bool scanComment();
    // Scans a number starting at a digit; answers SYM_INTEGER or SYM_HEX.
    int scanNumber();
    // Prints a diagnostic on standard error unless the scanner is quiet.
    void complain(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    int position = 0;
    char current = 0;
    std::string text;
    int size = 0;
    qelByteBuffer buffer;
    int token = 0;
    int line = 0;
    int column = 0;
    bool quiet = false;
};

#endif

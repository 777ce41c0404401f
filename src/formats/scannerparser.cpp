/*
 * Drives the scanner for formats made of keyword-led entries. parseFile loads the file and walks
 * the tokens; at each word it calls parseEntries, which runs the format's parseEntry callback for
 * as long as the current token is the keyword, counting each entry that succeeds. The callback
 * consumes its entry through expect, expectItem and scanNext and leaves the scanner on the token
 * after it. setMessage prefixes every failure text with the scanner's position.
 */
#include "formats/scannerparser.h"

#include <cstdio>

qelScannerParser::Outcome qelScannerParser::parseFile(const char* path, const char* keyword,
                                                      const std::function<bool()>& parseEntry)
{
    // Reset so that each parse counts only its own entries.
    entryCount = 0;
    std::string failure;
    if (!scanner.load(path, &failure)) {
        setMessage("scanner initialization failed: " + failure);
        return Outcome::failed;
    }
    for (;;) {
        if (!scanner.nextToken())
            return Outcome::lexicalError;
        if (scanner.getToken() == SYM_EOF)
            return Outcome::finished;
        // A word other than the keyword makes parseEntries return true at once, and the loop scans
        // past it.
        if (scanner.getToken() == SYM_STRING && !parseEntries(keyword, parseEntry))
            return Outcome::failed;
    }
}

bool qelScannerParser::parseEntries(const char* keyword, const std::function<bool()>& parseEntry)
{
    while (atWord(keyword)) {
        if (!parseEntry())
            return false;
        ++entryCount;
        skipBlanks();
    }
    return true;
}

void qelScannerParser::setMessage(const std::string& text)
{
    char prefix[64];
    // The scanner counts from 0 and includes the lookahead in the column, so the position given is
    // that of the character after the token just scanned.
    snprintf(prefix, sizeof(prefix), "line %d, column %d: ", scanner.getLine() + 1,
             scanner.getColumn() + 1);
    message = prefix + text;
}

bool qelScannerParser::expect(int code)
{
    if (scanner.getToken() != code) {
        setMessage(std::string("unexpected terminal symbol, expected ") +
                   qelScanner::tokenName(code) + " got " + scanner.getTokenName());
        return false;
    }
    if (!scanner.nextToken()) {
        // This message carries no position prefix, unlike the other failures.
        message = "error in lexical scanner";
        return false;
    }
    return true;
}

bool qelScannerParser::expectItem(int code)
{
    skipBlanks();
    return expect(code);
}

bool qelScannerParser::scanNext()
{
    if (scanner.nextToken())
        return true;
    setMessage("scanner error");
    return false;
}

void qelScannerParser::skipBlanks()
{
    for (;;) {
        int token = scanner.getToken();
        bool blank =
            token == SYM_SEP || token == SYM_COMMENT || token == SYM_NEWLINE || token == SYM_EOL;
        // A lexical error stops the skip without a message; since the error consumes nothing, the
        // next expect or scan meets it again.
        if (!blank || !scanner.nextToken())
            return;
    }
}

bool qelScannerParser::atWord(const char* word) const
{
    return scanner.getToken() == SYM_STRING && scanner.getText() == word;
}

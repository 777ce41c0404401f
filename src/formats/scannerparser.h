#ifndef RAVO_FORMATS_SCANNERPARSER_H
#define RAVO_FORMATS_SCANNERPARSER_H

#include "formats/scanner.h"

#include <functional>
#include <string>

// Common ground of the .prf and .vis parsers: a file of entries, each starting with one
// keyword, with blanks, line ends and comments between all their parts. Failures keep one
// message, "line %d, column %d: " (1-based) and a text.
class qelScannerParser
{
public:
    const std::string& getMessage() const { return message; }
    // Keeps the scanner's diagnostics off standard error; the message is kept all the same.
    void setQuiet(bool on) { scanner.setQuiet(on); }

protected:
    enum class Outcome
    {
        failed,      // the file could not be loaded, or an entry is malformed
        finished,    // the end of the input was reached
        lexicalError // the scanner failed outside an entry; the entries before it stand
    };

    // Loads the file and parses every run of entries that starts with the keyword; other
    // tokens outside entries are passed over.
    Outcome parseFile(const char* path, const char* keyword,
                      const std::function<bool()>& parseEntry);
    int getEntryCount() const { return entryCount; }

    void setMessage(const std::string& text);
    // Consumes the current token when it has the code; otherwise fails with a message.
    bool expect(int code);
    // The same after any blanks: the next item of an entry.
    bool expectItem(int code);
    // Scans the next token; a lexical error there fails with "scanner error".
    bool scanNext();
    // Skips blanks, line ends and comments; stops at a lexical error.
    void skipBlanks();
    bool atWord(const char* word) const;

    qelScanner scanner;
    std::string message;

private:
    bool parseEntries(const char* keyword, const std::function<bool()>& parseEntry);

    int entryCount = 0;
};

#endif

#ifndef RAVO_OUTPUTTEXT_H
#define RAVO_OUTPUTTEXT_H

#include "observable.h"

#include <string>
#include <vector>

// The output log: entries (each normally ending in a line feed) and the running total of
// their lengths in bytes. Every operation notifies.
class qelOutputText : public qelIObservable
{
public:
    void append(const std::string& line);
    // Appends every line and notifies once, also for an empty list.
    void appendLines(const std::vector<std::string>& lines);
    // Rewrites the last entry in place (progress lines); appends to an empty log.
    void replaceLastLine(const std::string& line);
    void clear();

    std::vector<std::string> getLines() const { return lines; }
    // Without copying the log: what a view that follows it line by line reads.
    size_t getLineCount() const { return lines.size(); }
    const std::string& getLine(size_t index) const { return lines[index]; }
    // Sum of the lengths of all entries.
    int getCharCount() const { return charCount; }

private:
    void add(const std::string& line);
    void changed();

    std::vector<std::string> lines;
    int charCount = 0;
};

// The one output log of the program.
extern qelOutputText outputText;

#endif

/*
 * Keeps the program's single output log with a running byte total; each public change updates
 * both, then marks the model changed and notifies.
 */
#include "outputtext.h"

qelOutputText outputText;

void qelOutputText::add(const std::string& line)
{
    lines.push_back(line);
    charCount += static_cast<int>(line.size());
}

void qelOutputText::changed()
{
    // This must come first: notify does nothing unless the changed flag is set.
    setChanged();
    notify();
}

void qelOutputText::append(const std::string& line)
{
    add(line);
    changed();
}

void qelOutputText::appendLines(const std::vector<std::string>& newLines)
{
    for (const std::string& line : newLines)
        add(line);
    changed();
}

void qelOutputText::replaceLastLine(const std::string& line)
{
    if (lines.empty()) {
        add(line);
    } else {
        // Adjusts the total by the length difference: replacing a 10-byte entry with a 4-byte one
        // subtracts 6.
        charCount += static_cast<int>(line.size()) - static_cast<int>(lines.back().size());
        lines.back() = line;
    }
    changed();
}

void qelOutputText::clear()
{
    lines.clear();
    charCount = 0;
    changed();
}

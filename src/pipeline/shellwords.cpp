#include "pipeline/shellwords.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The characters that keep a special meaning inside double quotes.
bool escapesInDoubleQuotes(char c)
{
    return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n';
}

} // namespace

bool qelSplitShellWords(const std::string& text, std::vector<std::string>& words)
{
    std::vector<std::string> found;
    std::string word;
    // A word has begun: also true after an empty quoted part such as '', which is a word.
    bool inWord = false;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < size && text[i + 1] == '\n') {
            ++i;
        } else if (isBlank(c)) {
            if (inWord)
                found.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '\'') {
            const size_t close = text.find('\'', i + 1);
            if (close == std::string::npos)
                return false;
            word.append(text, i + 1, close - i - 1);
            i = close;
            inWord = true;
        } else if (c == '"') {
            for (++i; i < size && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < size && escapesInDoubleQuotes(text[i + 1])) {
                    ++i;
                    if (text[i] == '\n')
                        continue; // joins the lines
                }
                word += text[i];
            }
            if (i == size)
                return false;
            inWord = true;
        } else {
            // A backslash keeps the next character; a backslash at the very end is itself.
            if (c == '\\' && i + 1 < size)
                ++i;
            word += text[i];
            inWord = true;
        }
    }
    if (inWord)
        found.push_back(word);
    words.insert(words.end(), found.begin(), found.end());
    return true;
}

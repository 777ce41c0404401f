#ifndef RAVO_BLOCKTREELINES_H
#define RAVO_BLOCKTREELINES_H

#include <vector>

class qelTextBuffer;

// Range queries over the lines of a text, so that a block's horizontal extent costs the
// same however many lines it spans. Only lines holding a visible character (a byte from
// 33 to 126) take part. Line indices are 0-based; ranges may reach outside the text.
class qelBlockTreeLines
{
public:
    explicit qelBlockTreeLines(const qelTextBuffer* text);

    // Smallest first non-blank column over the lines first..last; INT_MAX when none.
    int minStartColumn(long long first, long long last) const;
    // Largest line length (last column + 1) over the lines first..last; INT_MIN when none.
    int maxLineLength(long long first, long long last) const;

private:
    // Bottom-up segment trees: leaf i is at lineCount + i.
    std::vector<int> starts;
    std::vector<int> lengths;
    long long lineCount = 0;
};

#endif

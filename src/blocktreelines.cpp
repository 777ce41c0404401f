/*
 * Keeps two bottom-up segment trees over the lines: minimum first columns and maximum lengths. The
 * constructor fills both from the text buffer once. Both queries share combineRange, which climbs
 * from an inclusive range of leaves toward the root. Blank lines keep the neutral INT_MAX and
 * INT_MIN leaves, so they never change a result.
 */
#include "blocktreelines.h"

#include "textbuffer.h"

#include <algorithm>
#include <climits>

// A null line counts as blank. Bytes are read as signed, so bytes of 128 and up are negative and
// never count.
static bool holdsVisibleCharacter(const char* line)
{
    for (; line && *line; ++line) {
        signed char byte = static_cast<signed char>(*line);
        if (byte >= 33 && byte != 127)
            return true;
    }
    return false;
}

qelBlockTreeLines::qelBlockTreeLines(const qelTextBuffer* text)
{
    // A null buffer or a negative count gives zero lines, and then every query returns its neutral
    // value.
    lineCount = text ? std::max(text->getLineCount(), 0) : 0;
    starts.assign(static_cast<size_t>(2 * lineCount), INT_MAX);
    lengths.assign(static_cast<size_t>(2 * lineCount), INT_MIN);
    for (long long i = 0; i < lineCount; ++i) {
        unsigned index = static_cast<unsigned>(i);
        if (!holdsVisibleCharacter(text->getLine(index)))
            continue;
        starts[lineCount + i] = static_cast<int>(text->getMinStartColumn(index));
        // Example: a largest end column of 9 stores a length of 10.
        lengths[lineCount + i] = static_cast<int>(text->getMaxEndColumn(index) + 1);
    }
    // Node i combines 2i and 2i+1; node 0 stays unused, and lineCount need not be a power of two.
    for (long long i = lineCount - 1; i > 0; --i) {
        starts[i] = std::min(starts[2 * i], starts[2 * i + 1]);
        lengths[i] = std::max(lengths[2 * i], lengths[2 * i + 1]);
    }
}

// Combines the leaves first..last (clamped to the text) of a bottom-up segment tree.
template <typename Combine>
static int combineRange(const std::vector<int>& tree, long long leafCount, long long first,
                        long long last, int none, Combine combine)
{
    int result = none;
    first = std::max(first, 0LL);
    last = std::min(last, leafCount - 1);
    for (long long l = first + leafCount, r = last + leafCount + 1; l < r; l /= 2, r /= 2) {
        if (l & 1)
            result = combine(result, tree[l++]);
        if (r & 1)
            result = combine(result, tree[--r]);
    }
    return result;
}

int qelBlockTreeLines::minStartColumn(long long first, long long last) const
{
    return combineRange(starts, lineCount, first, last, INT_MAX,
                        [](int a, int b) { return std::min(a, b); });
}

int qelBlockTreeLines::maxLineLength(long long first, long long last) const
{
    return combineRange(lengths, lineCount, first, last, INT_MIN,
                        [](int a, int b) { return std::max(a, b); });
}

/*
 * Keeps the lower bounds of the int settings that need one, and parses the value field's text into
 * a whole number checked against a range.
 */
#include "gui/settingvalues.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

struct Minimum
{
    const char* name;
    int value;
};

const Minimum minima[] = {
    {"visColumnMinWidth", 1},
    {"visColumnHeaderHeight", 1},
    {"visColumnHeaderFontHeight", 1},
    {"visColumnBorderWidth", 0},
};

} // namespace

int qelSettingMinimum(const char* name)
{
    // A name not in the table, or a null name, gets -qelSettingMaximum, which is -1000.
    for (const Minimum& minimum : minima)
        if (name && std::strcmp(name, minimum.name) == 0)
            return minimum.value;
    return -qelSettingMaximum;
}

bool qelParseSettingValue(const std::string& text, int minimum, int maximum, int& value)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    // An empty text or a sign alone holds no number.
    if (i == text.size())
        return false;
    // Past this every value is out of range; stopping there keeps the sum from overflowing.
    const long long beyond = std::max(std::llabs(minimum), std::llabs(maximum)) + 1;
    // With the range -1000..1000, beyond is 1001. For "99999" the magnitude stops growing at 9999,
    // every later character is still checked as a digit, and the range test fails.
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        if (magnitude < beyond)
            magnitude = magnitude * 10 + (text[i] - '0');
    }
    const long long number = negative ? -magnitude : magnitude;
    if (number < minimum || number > maximum)
        return false;
    value = static_cast<int>(number);
    return true;
}

/*
 * Tests the pure helpers behind the settings field. qelSettingMinimum gives a lower bound for each
 * variable name. qelParseSettingValue accepts a text only when the whole of it is a decimal number
 * with an optional sign, lying between the given minimum and qelSettingMaximum. It writes the
 * result to its last argument only when it accepts.
 */
#include "gui/settingvalues.h"

#include <gtest/gtest.h>

#include <string>

// What the settings window makes of its value field's text, without a display.

namespace {

TEST(SettingMinimum, ColumnSizesAtLeastOneBorderAtLeastZero)
{
    EXPECT_EQ(qelSettingMinimum("visColumnMinWidth"), 1);
    EXPECT_EQ(qelSettingMinimum("visColumnHeaderHeight"), 1);
    EXPECT_EQ(qelSettingMinimum("visColumnHeaderFontHeight"), 1);
    EXPECT_EQ(qelSettingMinimum("visColumnBorderWidth"), 0);
    // Every other variable keeps the spin control's own range.
    EXPECT_EQ(qelSettingMinimum("appColumnZoom"), -1000);
    // A null name falls back to -1000, the same bound as any unlisted variable.
    EXPECT_EQ(qelSettingMinimum(nullptr), -1000);
}

struct FieldCase
{
    const char* name;
    const char* text;
    int minimum;
    bool holdsValue;
    int value;
};

void PrintTo(const FieldCase& c, std::ostream* out)
{
    *out << c.name;
}

// AtTheMaximum and AboveTheMaximum show the upper bound is 1000 inclusive. The overflow rows are
// refused rather than wrapped. A leading blank, a trailing letter or a sign inside the number is
// refused even when the number is in range.
const FieldCase fieldCases[] = {
    {"Empty", "", -1000, false, 0},
    {"SignAlone", "-", -1000, false, 0},
    {"PlusAlone", "+", -1000, false, 0},
    {"Number", "42", 1, true, 42},
    {"Negative", "-17", -1000, true, -17},
    {"ExplicitPlus", "+8", 1, true, 8},
    {"LeadingZeros", "007", 1, true, 7},
    {"AtTheMinimum", "0", 0, true, 0},
    {"BelowTheMinimum", "0", 1, false, 0},
    {"NegativeBelowTheMinimum", "-3", 0, false, 0},
    {"AtTheMaximum", "1000", 1, true, 1000},
    {"AboveTheMaximum", "1001", 1, false, 0},
    {"Overflow", "99999999999999999999999", 1, false, 0},
    {"NegativeOverflow", "-99999999999999999999999", -1000, false, 0},
    {"TrailingLetter", "12a", 1, false, 0},
    {"Blank", " 5", 1, false, 0},
    {"SignInside", "1-2", -1000, false, 0},
};

class SettingField : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(SettingField, HoldsAWholeNumberInRange)
{
    // The value -12345 is in no row, so it shows the output was left untouched on refusal.
    int value = -12345;
    EXPECT_EQ(qelParseSettingValue(GetParam().text, GetParam().minimum, qelSettingMaximum, value),
              GetParam().holdsValue);
    EXPECT_EQ(value, GetParam().holdsValue ? GetParam().value : -12345);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingField, ::testing::ValuesIn(fieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

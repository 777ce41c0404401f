#include "gui/wxtext.h"

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    const char* name;
    std::string bytes;
    wxString shown;
    std::string back; // what fromWx gives for the shown text
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModelText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(ModelText, ShowsEveryByte)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(toWx(c.bytes), c.shown);
    EXPECT_EQ(toWx(c.bytes.c_str()), c.shown);
    EXPECT_EQ(fromWx(toWx(c.bytes)), c.back);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelText,
    ::testing::Values(TextCase{"Ascii", "int main()", wxString("int main()"), "int main()"},
                      TextCase{"Empty", "", wxString(), ""},
                      // U+00E4 written as UTF-8 stays one character.
                      TextCase{"Utf8", "/tmp/\xC3\xA4.cpp", wxString(L"/tmp/\u00E4.cpp"),
                               "/tmp/\xC3\xA4.cpp"},
                      // A Latin-1 byte is no UTF-8: each byte becomes its own character.
                      TextCase{"Latin1", "caf\xE9", wxString(L"caf\u00E9"), "caf\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelTextNull, IsEmpty)
{
    EXPECT_TRUE(toWx(static_cast<const char*>(nullptr)).empty());
}

} // namespace

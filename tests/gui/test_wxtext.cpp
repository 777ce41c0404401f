#include "gui/wxtext.h"

#include <wx/filename.h>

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

// Text that goes back to the model keeps every byte, whatever the bytes; UTF-8 shows as it is.
TEST(ExactText, KeepsEveryByteThereAndBack)
{
    const struct
    {
        const char* name;
        std::string bytes;
        bool showsAsUtf8;
    } cases[] = {
        {"empty", "", true},
        {"ASCII", "/usr/include", true},
        {"UTF-8", "/tmp/\xC3\xA4.cpp", true},
        {"Latin-1", "/tmp/caf\xE9.cpp", false},
        {"a sequence cut short", "\xC3(", false},
        {"bytes UTF-8 never has", "\xFF\xFE\xC0\x80", false},
        // What a stray byte becomes must not be taken for that byte where a name spells it.
        {"the UTF-8 of such a character", "\xF4\x80\x83\xA9", false},
        {"mixed", "a\xE9\xC3\xA4\x80z", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromWxExact(toWxExact(c.bytes)), c.bytes) << c.name;
        EXPECT_EQ(toWxExact(c.bytes) == wxString::FromUTF8(c.bytes.data(), c.bytes.size()),
                  c.showsAsUtf8)
            << c.name;
    }
    // What the user types is UTF-8.
    EXPECT_EQ(fromWxExact(wxString(L"caf\u00E9")), "caf\xC3\xA9");
    // The toolkit's file names take such text unchanged.
    const std::string latin1 = "/tmp/dir/caf\xE9.cpp";
    EXPECT_EQ(fromWxExact(wxFileName(toWxExact(latin1)).GetFullName()), "caf\xE9.cpp");
}

TEST(ModelTextNull, IsEmpty)
{
    EXPECT_TRUE(toWx(static_cast<const char*>(nullptr)).empty());
}

} // namespace

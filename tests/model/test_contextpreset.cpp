/*
 * Checks the context preset reader and writer against fixture files and against each other.
 * qelContextPreset::load returns whether the file was read. Afterwards getContext holds what was
 * taken in and getRefusal holds the reason for a failure. qelContextPresetWriter::write returns an
 * empty string on success or a message otherwise. Whatever the writer accepts must load back byte
 * for byte, and one preset may expand to only a bounded amount of text and number of entity
 * references.
 */
#include "formats/contextpreset.h"
#include "formats/contextpresetwriter.h"

#include "formatfiles.h"
#include "parsecontexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct PresetCase
{
    const char* fixture;
    bool result;
    qelParseContext context; // what the preset holds afterwards
    const char* refusal;     // why it was not read: what libxml2 found wrong, or ""
};

TEST(ContextPreset, FixturesGiveTheirResultAndContext)
{
    // A failing case with a non-empty context, such as truncated.context keeping the include "a",
    // shows that entries read before the failure stay in the preset. A failing case with an empty
    // refusal expects no message at all.
    const PresetCase cases[] = {
        {"missing.context", false, {}, "No such file or directory"},
        {"not-xml.context", false, {}, "line 1, column 1: Document is empty"},
        {"wrong-root.context", false, {}, ""},
        {"include-with-end-tag.context", false, {}, ""},
        {"unknown-attribute.context", false, {}, ""},
        {"unknown-element.context", false, {}, ""},
        {"truncated.context", false, makeContext({"a"}, {}, ""),
         "line 3, column 24: Premature end of data in tag context_preset"},
        {"nested-element.context", false, makeContext({"a"}, {}, ""), ""},
        {"entries-before-failure.context", false, makeContext({"a"}, {}, ""), ""},
        {"entity-bomb.context", false, {}, "line 16, column 21: Detected an entity reference loop"},
        {"amplified.context", false, {}, "entities expand the attribute values beyond 69164 bytes"},
        {"include-without-value.context", true, makeContext({}, {"D"}, ""), ""},
        {"two-additional.context", true, makeContext({}, {}, "-second"), ""},
        {"escaped-define.context", true, makeContext({}, {"LESS=<x>&A"}, ""), ""},
        {"mixed-order-and-comments.context", true, makeContext({"i1", "i2"}, {"B"}, ""), ""},
        {"empty-element.context", true, {}, ""},
        {"no-entries.context", true, {}, ""}};
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A fresh preset per case, so no context from an earlier fixture can carry into the next
        // comparison.
        qelContextPreset preset;
        EXPECT_EQ(preset.load(fixturePath(std::string("context/") + c.fixture).c_str()), c.result);
        expectContext(preset.getContext(), c.context);
        EXPECT_EQ(preset.getRefusal(), c.refusal);
    }
}

TEST(ContextPreset, WriterWritesTheFormat)
{
    ScratchDir dir;
    std::string path = dir.file("p.context");
    // Elements come out in a fixed order: every include, then every define, then the single
    // additional value, each on its own indented line.
    ASSERT_EQ(qelContextPresetWriter::write(
                  path.c_str(), makeContext({"/usr/include", "inc"}, {"A=1"}, "-O2 -x c")),
              "");
    EXPECT_EQ(readBytes(path), "<?xml version=\"1.0\" ?>\n"
                               "<context_preset>\n"
                               "  <include value=\"/usr/include\" />\n"
                               "  <include value=\"inc\" />\n"
                               "  <define value=\"A=1\" />\n"
                               "  <additional value=\"-O2 -x c\" />\n"
                               "</context_preset>\n");

    // Writing again replaces the file; an empty context still gives the declaration and an empty
    // root element.
    ASSERT_EQ(qelContextPresetWriter::write(path.c_str(), qelParseContext()), "");
    EXPECT_EQ(readBytes(path), "<?xml version=\"1.0\" ?>\n<context_preset>\n</context_preset>\n");
}

TEST(ContextPreset, WriterEscapesOnce)
{
    ScratchDir dir;
    std::string path = dir.file("p.context");
    // The additional value already holds "&amp;". The writer escapes its input as raw text, so
    // that ampersand is escaped again and reads back as the five characters rather than one
    // ampersand.
    ASSERT_EQ(qelContextPresetWriter::write(path.c_str(),
                                            makeContext({"a&b"}, {"L=<x>"}, " \"q\" 'p' &amp;")),
              "");
    std::string text = readBytes(path);
    EXPECT_NE(text.find("<include value=\"a&amp;b\" />"), std::string::npos);
    EXPECT_NE(text.find("<define value=\"L=&lt;x&gt;\" />"), std::string::npos);
    EXPECT_NE(text.find("<additional value=\" &quot;q&quot; &apos;p&apos; &amp;amp;\" />"),
              std::string::npos);
}

// The program reads every preset that it writes, values byte for byte.
TEST(ContextPreset, WriterOutputReadsBackUnchanged)
{
    // Covers an empty context, backslashes, leading and trailing blanks, markup characters, tabs,
    // line breaks, bytes above 0x7F and empty entries. XML attribute normalisation would turn a
    // raw tab or line break into a blank, so these cases pass only if the writer encodes them so
    // that they read back as written.
    const qelParseContext contexts[] = {
        qelParseContext(),
        makeContext({"/usr/include", "C:\\Program Files\\x"}, {"DEBUG"}, "-O2 -Wall"),
        makeContext({"dir with blanks", " lead and trail "}, {"A=\"1 2\"", "B=<&>'"},
                    " -DX=a&b<c>\"d\"'e'"),
        makeContext({"tab\there", "line\nend", "cr\r\nlf"}, {"caf\xC3\xA9", "\xE2\x82\xAC"},
                    "\xF0\x9F\x98\x80"),
        makeContext({}, {"&amp; stays &amp;"}, ""),
        makeContext({""}, {""}, "")};
    ScratchDir dir;
    std::string path = dir.file("p.context");
    for (const qelParseContext& written : contexts) {
        ASSERT_EQ(qelContextPresetWriter::write(path.c_str(), written), "");
        qelContextPreset preset;
        // On a failed load the written bytes are printed, showing what the reader refused.
        EXPECT_TRUE(preset.load(path.c_str())) << readBytes(path);
        expectContext(preset.getContext(), written);
    }
}

// A preset with the additional text given, after a document type that declares the entity a.
std::string presetWithAdditional(const std::string& additional)
{
    // The entity a expands to the single character x, so each "&a;" costs three characters in the
    // file and adds one to the loaded text.
    return "<?xml version=\"1.0\" ?>\n<!DOCTYPE context_preset [<!ENTITY a \"x\">]>\n"
           "<context_preset>\n  <additional value=\"" +
           additional + "\" />\n</context_preset>\n";
}

// Reserves the full size first; repeated("&a;", 10000) is 30000 characters long.
std::string repeated(const std::string& text, size_t times)
{
    std::string all;
    all.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

struct BoundCase
{
    const char* name;
    std::string additional; // the text of the preset's additional element
    const char* refusal;    // "" when the preset loads
};

// A preset fills the dialog's controls on the GUI thread: what it may hold is bounded, so
// that no file can freeze the window (3,000,000 entity references took 12 s).
TEST(ContextPreset, WhatAPresetMayHoldIsBounded)
{
    // The limits are exact: 10000 references load and 10001 are refused. 1 << 20 characters plus
    // the surrounding markup exceed 1048576 bytes, while 200000 stay within both limits. The
    // 3,000,000-reference file is about 9,000,000 bytes, yet the entity count's refusal is the one
    // expected.
    const BoundCase cases[] = {
        {"arguments longer than a text field holds", std::string(200000, 'x'), ""},
        {"10,000 entity references", repeated("&a;", 10000), ""},
        {"10,001 entity references", repeated("&a;", 10001), "more than 10000 entity references"},
        {"more than a megabyte", std::string(1 << 20, 'x'), "larger than 1048576 bytes"},
        {"3,000,000 entity references", repeated("&a;", 3000000),
         "more than 10000 entity references"},
    };
    ScratchDir dir;
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("bound.context", presetWithAdditional(c.additional));
        qelContextPreset preset;
        EXPECT_EQ(preset.load(path.c_str()), *c.refusal == 0);
        EXPECT_EQ(preset.getRefusal(), c.refusal);
        if (*c.refusal == 0) {
            // Each "&a;" loads as one character, so reference cases divide by 3: 10000 references
            // are 30000 characters in the file and 10000 in the context.
            EXPECT_EQ(preset.getContext().additional.size(),
                      c.additional.size() / (c.additional[0] == '&' ? 3 : 1));
        }
    }
}

TEST(ContextPreset, WriterRefusesWhatXmlCannotCarry)
{
    ScratchDir dir;
    // The file starts as "old" so the loop can check that a refused write leaves an existing file
    // untouched.
    std::string kept = dir.write("kept.context", "old");
    // Each context has one value with a byte or byte sequence the writer must reject. The first
    // gives its length 8 explicitly so that the embedded NUL stays in the string.
    const qelParseContext refused[] = {makeContext({std::string("nul\0byte", 8)}, {}, ""),
                                       makeContext({}, {"bell\a"}, ""),
                                       makeContext({}, {}, "latin1 caf\xE9"),
                                       makeContext({}, {"truncated \xE2\x82"}, ""),
                                       makeContext({}, {"overlong \xC0\xAF"}, ""),
                                       makeContext({}, {"surrogate \xED\xA0\x80"}, ""),
                                       makeContext({}, {"nonchar \xEF\xBF\xBE"}, ""),
                                       makeContext({}, {"beyond \xF4\x90\x80\x80"}, "")};
    for (const qelParseContext& context : refused) {
        EXPECT_EQ(qelContextPresetWriter::write(kept.c_str(), context),
                  "a value holds bytes that XML cannot carry");
        EXPECT_EQ(readBytes(kept), "old");
    }
    // A directory that does not exist gives the system's reason, not the encoding message.
    EXPECT_EQ(qelContextPresetWriter::write(dir.file("no/such.context").c_str(), qelParseContext()),
              "No such file or directory");
}

} // namespace

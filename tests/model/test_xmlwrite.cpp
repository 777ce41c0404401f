/*
 * Checks xml_write, which writes an include tree and a syntax tree to one XML file, by comparing
 * the exact bytes it produces. WriterTest builds trees through TreeBuilder, writes into a
 * ScratchDir and reads the file back. The arguments turn on a file-name filter (with a name list
 * and count) and indentation. The tests cover where fid appears, escaping, leaving out absent
 * values, filtering, deep nesting, the default output name, failures reported through errno and
 * stderr, checks on file names, and the digits XmlOutput::putInt produces.
 */
#include "formatfiles.h"
#include "treebuilder.h"
#include "trees/xmloutput.h"
#include "trees/xmlrep.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <string>

namespace {

// Every written file starts with these two lines, exactly as given.
const char* const kHead = "<?xml version=\"1.0\" ?>\n"
                          "<gccxml_struct version=\"Mar 28 2005, 22:55:37\">\n";

// main.cpp (id 1) includes util.h (id 2) on line 3; lines 5 to 9 hold a class whose body
// holds a comment written in util.h.
class WriterTest : public ::testing::Test
{
protected:
    WriterTest() : trees("main.cpp", 1)
    {
        xml_file_node_s* entry = trees.includeFile(trees.includeRoot(), "main.cpp", 3, 0);
        util = trees.includeFile(entry, "util.h", -1, 2);
    }

    std::string write(bool filter = false, const char* const* names = nullptr, int count = 0,
                      bool indent = false)
    {
        std::string path = dir.file("out.xml");
        // Arguments pass straight through to xml_write; each call rewrites the same out.xml, which
        // is then read back.
        EXPECT_TRUE(xml_write(trees.includeRoot(), trees.syntaxRoot(), path.c_str(), filter, names,
                              count, indent));
        return readBytes(path);
    }
    xml_file_node_s* main() const { return trees.includeRoot(); }

    ScratchDir dir;
    TreeBuilder trees;
    xml_file_node_s* util = nullptr;
};

// Elements with children get a separate end tag; childless ones close with " />".
const char* const kExampleIncludeTree = "<include_tree>\n"
                                        "<file id=\"1\" name=\"main.cpp\" >\n"
                                        "<include_file id=\"0\" name=\"main.cpp\" line=\"3\" >\n"
                                        "<include_file id=\"2\" name=\"util.h\" />\n"
                                        "</include_file>\n"
                                        "</file>\n"
                                        "</include_tree>\n";

TEST_F(WriterTest, WritesTheExampleExactly)
{
    trees.open(XML_SIMPLE_DECLARATION, 5, 1, main());
    trees.attr("type", "class");
    trees.leaf(XML_LINE_COMMENT, 1, 1, 1, 20, util);
    trees.close(XML_SIMPLE_DECLARATION, 9, 2);

    // loc is start line, start column, end line and end column joined by colons. The comment gets
    // fid="2" because its file differs from the declaration's.
    EXPECT_EQ(write(), std::string(kHead) + kExampleIncludeTree +
                           "<syntax_tree>\n"
                           "<simple_declaration loc=\"5:1:9:2\" type=\"class\" >\n"
                           "<line_comment fid=\"2\" loc=\"1:1:1:20\" />\n"
                           "</simple_declaration>\n"
                           "</syntax_tree>\n"
                           "</gccxml_struct>\n");

    // With indenting on, each depth level adds two spaces, and the outermost element stays at
    // column 0.
    EXPECT_EQ(write(false, nullptr, 0, true),
              std::string(kHead) + "  <include_tree>\n"
                                   "    <file id=\"1\" name=\"main.cpp\" >\n"
                                   "      <include_file id=\"0\" name=\"main.cpp\" line=\"3\" >\n"
                                   "        <include_file id=\"2\" name=\"util.h\" />\n"
                                   "      </include_file>\n"
                                   "    </file>\n"
                                   "  </include_tree>\n"
                                   "  <syntax_tree>\n"
                                   "    <simple_declaration loc=\"5:1:9:2\" type=\"class\" >\n"
                                   "      <line_comment fid=\"2\" loc=\"1:1:1:20\" />\n"
                                   "    </simple_declaration>\n"
                                   "  </syntax_tree>\n"
                                   "</gccxml_struct>\n");
}

TEST_F(WriterTest, FileIdOnlyWhereTheFileChanges)
{
    trees.open(XML_COMPOUND_STATEMENT, 1, 1, main());
    trees.open(XML_STATEMENT, 2, 1, util);
    trees.leaf(XML_IDENTIFIER, 2, 3, 2, 4, util);
    trees.close(XML_STATEMENT, 2, 9);
    trees.close(XML_COMPOUND_STATEMENT, 4, 1);
    trees.leaf(XML_LINE_COMMENT, 7, 1, 7, 9, util);

    std::string out = write();
    // fid is written only when a node's file differs from the node around it. The identifier
    // inside a util.h statement has none. Top-level nodes are compared with main.cpp, so the
    // compound statement has none while the later line comment gets one.
    EXPECT_NE(out.find("<syntax_tree>\n"
                       "<compound_statement loc=\"1:1:4:1\" >\n"
                       "<statement fid=\"2\" loc=\"2:1:2:9\" >\n"
                       "<identifier loc=\"2:3:2:4\" />\n"
                       "</statement>\n"
                       "</compound_statement>\n"
                       "<line_comment fid=\"2\" loc=\"7:1:7:9\" />\n"
                       "</syntax_tree>\n"),
              std::string::npos)
        << out;
}

TEST_F(WriterTest, EscapesNamesAndValues)
{
    // The name is changed in place before writing, so its first byte must be escaped.
    util->name[0] = '&';
    trees.open(XML_MEMBER_DECLARATION, 1, 1, util);
    trees.attr("access", "<a href='x'>\"q\"\ttab\r\n");
    trees.close(XML_MEMBER_DECLARATION, 1, 5);

    std::string out = write();
    EXPECT_NE(out.find("name=\"&amp;til.h\""), std::string::npos) << out;
    // Besides the five predefined entities, tab, carriage return and line feed become numeric
    // references.
    EXPECT_NE(out.find("access=\"&lt;a href=&apos;x&apos;&gt;&quot;q&quot;&#9;tab&#13;&#10;\" "),
              std::string::npos)
        << out;
}

TEST_F(WriterTest, LeavesOutWhatHasNoValue)
{
    // An include entry without a line, a file without a name, a node outside the type
    // table and a node without a file node.
    xml_file_node_s* nameless = trees.includeFile(main(), nullptr, 8, 4);
    trees.includeFile(nameless, "x.h", -1, 5);
    // A type outside the table is written under the tag "unknown".
    trees.leaf(XML_TYPE_UNKNOWN, 1, 1, 1, 2, main());
    // A node with no file gets no fid.
    trees.open(XML_CONDITION, 2, 1, nullptr);
    trees.attr("loc", "9:9:9:9");
    trees.attr("kind", "plain");
    trees.close(XML_CONDITION, 2, 5);

    std::string out = write();
    EXPECT_NE(out.find("<include_file id=\"4\" line=\"8\" >\n"
                       "<include_file id=\"5\" name=\"x.h\" />\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("<unknown loc=\"1:1:1:2\" />\n"), std::string::npos) << out;
    EXPECT_EQ(xml_type_of_name("unknown"), XML_TYPE_UNKNOWN);
    // The position is the node's own; a stray "loc" pair would make the tag ill-formed.
    EXPECT_NE(out.find("<condition loc=\"2:1:2:5\" kind=\"plain\" />\n"), std::string::npos) << out;
}

TEST_F(WriterTest, FilterKeepsListedFilesAndNamelessNodes)
{
    trees.open(XML_STATEMENT, 1, 1, nullptr);
    trees.leaf(XML_IDENTIFIER, 1, 2, 1, 3, util);
    trees.leaf(XML_IDENTIFIER, 1, 4, 1, 5, nullptr);
    trees.close(XML_STATEMENT, 1, 9);
    trees.open(XML_STATEMENT, 2, 1, main());
    trees.leaf(XML_IDENTIFIER, 2, 2, 2, 3, util);
    trees.close(XML_STATEMENT, 2, 9);

    // Nodes without a file name are written; none of their descendants that have one.
    std::string none = write(true, nullptr, 0);
    EXPECT_NE(none.find("<statement loc=\"1:1:1:9\" >\n"
                        "<identifier loc=\"1:4:1:5\" />\n"
                        "</statement>\n"
                        "</syntax_tree>"),
              std::string::npos)
        << none;

    EXPECT_EQ(write(true, nullptr, 2), none); // no list at all is an empty list

    const char* const names[] = {"other.h", "util.h"};
    // Listing util.h lets the identifier in util.h through, while the statement in main.cpp is
    // still left out.
    std::string some = write(true, names, 2);
    EXPECT_NE(some.find("<identifier fid=\"2\" loc=\"1:2:1:3\" />"), std::string::npos) << some;
    EXPECT_EQ(some.find("loc=\"2:1:2:9\""), std::string::npos) << some;

    // The include tree is never filtered.
    EXPECT_NE(some.find(kExampleIncludeTree), std::string::npos);

    // A node whose children are all left out keeps its end tag, as the tree has children.
    const char* const mainOnly[] = {"main.cpp"};
    // Only the main.cpp statement is written here; its util.h child is dropped, but a start and
    // end tag pair is still used.
    std::string kept = write(true, mainOnly, 1);
    EXPECT_NE(kept.find("<statement loc=\"2:1:2:9\" >\n</statement>\n"), std::string::npos)
        << kept;
}

TEST_F(WriterTest, EmptySyntaxTreeIsAStartAndEndTagPair)
{
    EXPECT_EQ(write(), std::string(kHead) + kExampleIncludeTree +
                           "<syntax_tree>\n</syntax_tree>\n</gccxml_struct>\n");
}

TEST_F(WriterTest, DeepNestingIsWrittenWithoutRecursion)
{
    const int depth = 100000;
    for (int i = 1; i <= depth; ++i)
        trees.open(XML_COMPOUND_STATEMENT, i, 1, main());
    for (int i = depth; i >= 1; --i)
        trees.close(XML_COMPOUND_STATEMENT, 2 * depth - i, 1);

    std::string out = write();
    size_t opened = 0;
    size_t closed = 0;
    for (size_t at = out.find("<compound_statement "); at != std::string::npos;
         at = out.find("<compound_statement ", at + 1))
        ++opened;
    for (size_t at = out.find("</compound_statement>"); at != std::string::npos;
         at = out.find("</compound_statement>", at + 1))
        ++closed;
    EXPECT_EQ(opened, static_cast<size_t>(depth));
    EXPECT_EQ(closed, static_cast<size_t>(depth - 1)); // the innermost is a leaf
}

TEST_F(WriterTest, NullPathWritesStructureXmlInTheCurrentDirectory)
{
    // WorkingDirectory moves the current directory into the scratch directory for its lifetime, so
    // a null path writes structure.xml there.
    WorkingDirectory inside(dir.path);
    ASSERT_TRUE(
        xml_write(trees.includeRoot(), trees.syntaxRoot(), nullptr, false, nullptr, 0, false));
    EXPECT_EQ(readBytes(dir.file("structure.xml")),
              std::string(kHead) + kExampleIncludeTree +
                  "<syntax_tree>\n</syntax_tree>\n</gccxml_struct>\n");
}

TEST(WriterFailures, ReportsFilesThatCannotBeCreatedOrWritten)
{
    TreeBuilder trees("main.cpp", 1);
    ScratchDir dir;
    // The parent directories do not exist, so the open fails.
    std::string missing = dir.file("no/such/dir.xml");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(xml_write(trees.includeRoot(), trees.syntaxRoot(), missing.c_str(), false, nullptr,
                           0, false));
    // The message names the path, and errno is left for the caller.
    EXPECT_EQ(errno, ENOENT); // the reason, for the caller to say
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: xml_write: (..\\..\\..\\src\\trees\\xmlrep, 1012): could not open file \"" +
                  missing + "\" for writing\n");

    // A device that accepts the open but no byte, as a full disk does.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(
        xml_write(trees.includeRoot(), trees.syntaxRoot(), "/dev/full", false, nullptr, 0, false));
    // The message adds the system's text for the errno value.
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: xml_write: could not write file \"/dev/full\": No space left on device\n");
}

// A name that is not UTF-8, or holds a control character, would make a file that no reader
// accepts: nothing is written instead.
TEST(WriterFailures, RefusesFileNamesThatXmlCannotHold)
{
    const char* const notUtf8 = "is not valid UTF-8";
    const char* const notXml = "holds a character that XML cannot hold";
    // Each row pairs raw bytes with the form expected in the message, where bad bytes appear as
    // \xNN and valid sequences are kept, and the fault that is reported.
    struct
    {
        const char* name;
        const char* shown; // in the message
        const char* fault;
    } const names[] = {
        {"caf\xe9.h", "caf\\xe9.h", notUtf8},
        {"\xed\xa0\x80.h", "\\xed\\xa0\\x80.h", notUtf8}, // a surrogate
        {"cut\xc3", "cut\\xc3", notUtf8},
        {"\xc3\xa9\x01\xe9.h", "\xc3\xa9\\x01\\xe9.h", notUtf8}, // the worse fault is told
        {"a\x01.h", "a\\x01.h", notXml},
        {"\xef\xbf\xbe.h", "\\xef\\xbf\\xbe.h", notXml}, // U+FFFE
    };
    // Each name gets fresh trees and a fresh directory. A refusal sets errno to EILSEQ, prints one
    // line and creates no file at all.
    for (const auto& name : names) {
        TreeBuilder trees("main.cpp", 1);
        trees.includeFile(trees.includeFile(trees.includeRoot(), "main.cpp", 3, 0), name.name, -1,
                          2);
        ScratchDir dir;
        std::string path = dir.file("out.xml");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(xml_write(trees.includeRoot(), trees.syntaxRoot(), path.c_str(), false,
                               nullptr, 0, false));
        EXPECT_EQ(errno, EILSEQ);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("error: xml_write: the file name \"") + name.shown + "\" " +
                      name.fault + "\n");
        EXPECT_FALSE(std::filesystem::exists(path)) << name.shown;
    }
    // Multi-byte UTF-8 and a tab in a name are accepted.
    TreeBuilder fine("\xc3\xa9t\xc3\xa9 \t\xf0\x9f\x98\x80.cpp", 1);
    ScratchDir dir;
    EXPECT_TRUE(xml_write(fine.includeRoot(), fine.syntaxRoot(), dir.file("out.xml").c_str(), false,
                          nullptr, 0, false));
}

// Numbers are written two digits a step, with short ways for one and two digits: every
// length and both ends of the range come out as the C++ library writes them.
TEST(WriterNumbers, EveryLengthAndBothEndsOfTheRange)
{
    for (int value : {0, 7, 9, 10, 42, 99, 100, 101, 999, 1000, 65535, 100000, 9999999, 123456789,
                      1000000000, INT_MAX, -1, -10, -99, -100, -123456, INT_MIN}) {
        // 16 bytes is room for the longest value, INT_MIN, at 11 characters.
        char digits[16];
        // putInt returns the position just past the last character it wrote, so the written text
        // is the range from digits to end.
        char* end = XmlOutput::putInt(digits, value);
        EXPECT_EQ(std::string(digits, end), std::to_string(value));
    }
}

} // namespace

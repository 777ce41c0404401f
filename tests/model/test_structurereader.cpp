/*
 * Tests qelStructureReader, which reads a structure XML file into a qelSyntaxData record holding
 * the include tree, the syntax tree and the source origin. The file has a gccxml_struct root
 * holding an include_tree followed by a syntax_tree. Every read goes through readFile, which
 * captures stderr, the reader's refusal and any new entry in structureMessages, and checks that
 * the global tree roots are left null. Tests cover each structural refusal with its placed text,
 * libxml2 failures, limits on entity expansion and attribute counts, deep nesting, progress lines,
 * and round trips through xml_write that must read back to the same describeTrees text.
 */
#include "childrun.h"
#include "formatfiles.h"
#include "formats/structurereader.h"
#include "otheruser.h"
#include "syntaxdata.h"
#include "treebuilder.h"
#include "trees/xmlrep.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Collects each progress line the reader posts, for the percent checks.
class Lines : public qelReadProgress
{
public:
    void postProgress(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// RAVO_FIXTURES is a path given at compile time; the fixed input files live below it.
std::string structurePath(const std::string& name)
{
    return std::string(RAVO_FIXTURES) + "/structure/" + name;
}

// The include tree of most cases: main.cpp (id 1) includes util.h (id 2) on line 3.
const std::string kIncludeTree = "<include_tree><file id='1' name='main.cpp'>"
                                 "<include_file name='main.cpp' line='3'>"
                                 "<include_file id='2' name='util.h'/>"
                                 "</include_file></file></include_tree>";

// The doctype goes between the XML declaration and the root, where an internal subset that
// declares entities must stand.
std::string document(const std::string& syntax, const std::string& doctype = "")
{
    return "<?xml version='1.0'?>" + doctype + "<gccxml_struct>" + kIncludeTree + "<syntax_tree>" +
           syntax + "</syntax_tree></gccxml_struct>";
}

// A document that declares the entity a of entitySize bytes and holds `elements` statements,
// each with a type value of `references` times &a;.
std::string entityDocument(int entitySize, int references, int elements)
{
    // Example: entityDocument(4, 3, 2) declares a as "xxxx" and gives two statements whose type is
    // "&a;&a;&a;", which decodes to 12 x's.
    std::string value;
    for (int i = 0; i < references; ++i)
        value += "&a;";
    std::string syntax;
    for (int i = 1; i <= elements; ++i)
        syntax += "<statement loc='" + std::to_string(i) + ":1:" + std::to_string(i) +
                  ":2' type='" + value + "'/>";
    return document(syntax, "<!DOCTYPE gccxml_struct [<!ENTITY a '" +
                                std::string(static_cast<size_t>(entitySize), 'x') + "'>]>");
}

class ReaderTest : public ::testing::Test
{
protected:
    // Reads the file; the record, or null with the message of the failure ("" for none).
    std::unique_ptr<qelSyntaxData> readFile(const std::string& path, const char* bundle = nullptr,
                                            qelReadProgress* receiver = nullptr)
    {
        // The message count is noted first, so only a message added by this read is taken; at most
        // one may be added.
        size_t before = structureMessages.size();
        testing::internal::CaptureStderr();
        qelStructureReader reader;
        std::unique_ptr<qelSyntaxData> record(reader.read(receiver, path.c_str(), bundle));
        // The refusal is copied while the reader still exists, before it goes out of scope.
        refusal = reader.getRefusal();
        // libxml2's complaints stay with the reader.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_LE(structureMessages.size(), before + 1);
        // "" stands for "no message was added by this read".
        message = structureMessages.size() > before ? structureMessages.back() : "";
        // Whatever happened, the tree module's globals point at nothing.
        EXPECT_EQ(xml_syntax_root, nullptr);
        EXPECT_EQ(xml_include_root, nullptr);
        return record;
    }
    std::unique_ptr<qelSyntaxData> readText(const std::string& xml)
    {
        return readFile(dir.write("structure.xml", xml));
    }
    std::string describe(const qelSyntaxData& record)
    {
        return describeTrees(record.getIncludeRoot(), record.getSyntaxRoot());
    }

    ScratchDir dir;
    std::string message;
    std::string refusal; // the reader's reason for the last failure
};

struct FailureCase
{
    const char* name;
    std::string xml;
    const char* message; // as the reader records it
    const char* refusal; // as the log shows it: what is wrong, and where
};

// A structure that the format does not allow is refused with the reader's message, the line
// of the element it was found at and what stands there, so that the log says what is wrong
// and where.
TEST_F(ReaderTest, EveryFailureGivesItsMessageAndNoRecord)
{
    const std::string gccxml = "<gccxml_struct>";
    // The refusal places the failure in one of three ways: "(at <x>)" for a start tag, "(at the
    // end of the <x> begun there)" for an end tag, or "(at the attribute name)" for an attribute.
    // When libxml2 itself fails, the message is "" and the refusal gives libxml2's line, column
    // and reason. gccxml omits the XML declaration, which the reader does not require.
    const FailureCase cases[] = {
        {"other root", "<other/>", "parse_root: incorrect root name or node type",
         "line 1: parse_root: incorrect root name or node type (at <other>)"},
        {"empty root", "<gccxml_struct version='x'/>", "empty document",
         "line 1: empty document (at <gccxml_struct>)"},
        {"no include tree", gccxml + "<syntax_tree/></gccxml_struct>",
         "parse_include_root: incorrect root name or node type",
         "line 1: parse_include_root: incorrect root name or node type (at <syntax_tree>)"},
        {"empty include tree", gccxml + "<include_tree/></gccxml_struct>",
         "parse_include_root: empty include-tree not allowed",
         "line 1: parse_include_root: empty include-tree not allowed (at <include_tree>)"},
        {"two main files",
         gccxml + "<include_tree><file id='1'/><file id='2'/></include_tree></gccxml_struct>",
         "parse_include_root: incorrect name or type",
         "line 1: parse_include_root: incorrect name or type (at <file>)"},
        {"include tree without file",
         gccxml + "<include_tree><include_file id='1'/></include_tree></gccxml_struct>",
         "parse_include_base: expected file root",
         "line 1: parse_include_base: expected file root (at <include_file>)"},
        {"main file with start and end tag only",
         gccxml + "<include_tree><file id='1'></file></include_tree></gccxml_struct>",
         "parse_include_tree: incorrect node name, expected \"file\"",
         "line 1: parse_include_tree: incorrect node name, expected \"file\" (at the end of "
         "the <file> begun there)"},
        {"include entry holding text only",
         gccxml + "<include_tree><file id='1'><include_file id='2'>x</include_file></file>"
                  "</include_tree></gccxml_struct>",
         "parse_include_tree: misplaced closing node",
         "line 1: parse_include_tree: misplaced closing node (at the end of the <include_file> "
         "begun there)"},
        {"unknown include attribute",
         gccxml + "<include_tree><file id='1'><include_file id='2' kind='x'/></file>"
                  "</include_tree></gccxml_struct>",
         "parse_include_attributes: unknown attribute name",
         "line 1: parse_include_attributes: unknown attribute name (at the attribute kind)"},
        // A start tag over several lines is placed on its last.
        {"unknown main file attribute",
         gccxml + "<include_tree>\n<file id='1'\n kind='x'/></include_tree></gccxml_struct>",
         "parse_include_attributes: unknown attribute name",
         "line 3: parse_include_attributes: unknown attribute name (at the attribute kind)"},
        {"no syntax tree", gccxml + kIncludeTree + "<foo/></gccxml_struct>",
         "parse_syntax_root: incorrect root name or node type",
         "line 1: parse_syntax_root: incorrect root name or node type (at <foo>)"},
        {"nothing after the include tree", gccxml + kIncludeTree + "</gccxml_struct>",
         "parse_syntax_root: incorrect root name or node type",
         "line 1: parse_syntax_root: incorrect root name or node type (at the end of the "
         "<gccxml_struct> begun there)"},
        {"empty syntax tree", gccxml + kIncludeTree + "<syntax_tree/></gccxml_struct>",
         "parse_syntax_root: empty include-tree not allowed",
         "line 1: parse_syntax_root: empty include-tree not allowed (at <syntax_tree>)"},
        {"syntax tree with start and end tag only", document(""),
         "parse_syntax_tree: misplaced closing node",
         "line 1: parse_syntax_tree: misplaced closing node (at the end of the <syntax_tree> "
         "begun there)"},
        {"syntax element holding text only", document("<statement loc='1:1:1:5'>x</statement>"),
         "parse_syntax_tree: misplaced closing node",
         "line 1: parse_syntax_tree: misplaced closing node (at the end of the <statement> "
         "begun there)"},
        {"nested element holding comments only",
         document("<statement loc='1:1:1:5'>\n<block_comment loc='1:1:1:3'><!-- -->"
                  "</block_comment></statement>"),
         "parse_syntax_tree: misplaced closing node",
         "line 2: parse_syntax_tree: misplaced closing node (at the end of the "
         "<block_comment> begun there)"},
        // Blank text written between tags changes nothing.
        {"main file holding blank lines only",
         gccxml + "<include_tree>\n<file id='1'>\n  \n</file>\n</include_tree></gccxml_struct>",
         "parse_include_tree: incorrect node name, expected \"file\"",
         "line 2: parse_include_tree: incorrect node name, expected \"file\" (at the end of "
         "the <file> begun there)"},
        {"syntax element holding blank lines only",
         document("\n<statement loc='1:1:1:5' >\n \t\n</statement>\n"),
         "parse_syntax_tree: misplaced closing node",
         "line 2: parse_syntax_tree: misplaced closing node (at the end of the <statement> "
         "begun there)"},
        // The text reader itself fails: no message of ours, libxml2's reason.
        {"not XML", "this is no XML", "", "line 1, column 1: Document is empty"},
        {"ill-formed", document("<statement loc='1:1:1:5'></expression_statement>"), "",
         "line 1, column 253: Opening and ending tag mismatch: statement line 1 and "
         "expression_statement"},
        {"empty file", "", "", "line 1, column 1: Document is empty"},
    };
    for (const FailureCase& c : cases) {
        // SCOPED_TRACE adds the case name to every failure inside the loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readText(c.xml), nullptr);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(refusal, c.refusal);
    }
}

// libxml2 counts the lines of elements up to 65,534; past them the place of a failure is the
// parser's line, which runs ahead of the element by a block of input at most.
TEST_F(ReaderTest, AFailurePastTheLinesLibxml2CountsIsPlacedNearIt)
{
    // 70,000 lines is well past the 65,534 that libxml2 counts for elements.
    const int statements = 70000;
    std::string syntax;
    for (int line = 1; line <= statements; ++line)
        syntax +=
            "<statement loc='" + std::to_string(line) + ":1:" + std::to_string(line) + ":2'/>\n";
    // The include tree and the syntax tree's start take the first line.
    const int failing = statements + 1;
    // The bad statement holds text only and so is refused. Its kind attribute is not what fails,
    // since unknown attributes of syntax elements are kept.
    syntax += "<statement loc='1:1:1:5' kind='x'>text</statement>\n";
    EXPECT_EQ(readText(document("\n" + syntax)), nullptr);
    const std::regex place("near line ([0-9]+): parse_syntax_tree: misplaced closing node "
                           "\\(at the end of the <statement> begun there\\)");
    std::smatch found;
    ASSERT_TRUE(std::regex_match(refusal, found, place)) << refusal;
    const int line = std::stoi(found[1]);
    // failing is the bad statement's position among the statements. The leading "\n" puts it on
    // line failing + 1 = 70,002, so the reported line may be that line or up to 29 lines later.
    EXPECT_GE(line, failing + 1);
    EXPECT_LE(line, failing + 30);
}

TEST_F(ReaderTest, BrokenFilesFailCleanly)
{
    // libxml2 says what is wrong, and where.
    const struct
    {
        const char* name;
        const char* refusal;
    } broken[] = {{"truncated.xml", "line 8, column 29: AttValue: ' expected"},
                  {"not-xml.xml", "line 1, column 1: Document is empty"}};
    for (const auto& file : broken) {
        EXPECT_EQ(readFile(structurePath(file.name)), nullptr) << file.name;
        EXPECT_EQ(message, "") << file.name;
        EXPECT_EQ(refusal, file.refusal) << file.name;
    }
    // A file that cannot be opened says the system's reason.
    EXPECT_EQ(readFile(dir.file("missing.xml")), nullptr);
    EXPECT_EQ(refusal, "No such file or directory");
    EXPECT_EQ(message, refusal);
    // A directory fails too; its refusal text is not checked.
    EXPECT_EQ(readFile(dir.path), nullptr); // a directory
}

// Why the structure file could not be read; "read" when it could.
std::string refusalOf(const std::string& path)
{
    qelStructureReader reader;
    std::unique_ptr<qelSyntaxData> record(reader.read(nullptr, path.c_str(), nullptr));
    return record ? "read" : reader.getRefusal();
}

// A structure file that cannot be opened says the system's reason: one that another user may
// not read, and any file once the process has used up its descriptors.
TEST_F(ReaderTest, AFileThatCannotBeOpenedSaysTheSystemsReason)
{
    const std::string path = dir.write("structure.xml", document("<statement loc='1:1:1:5'/>"));
    ASSERT_EQ(refusalOf(path), "read");
    // This part runs only when the process can act as another user. Others may enter the
    // directory, but the file becomes owner-read only, so the second user gets EACCES's text.
    if (canBecomeOtherUsers()) {
        std::filesystem::permissions(dir.path, std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        EXPECT_EQ(answerAsUser(secondUser, [&path] { return refusalOf(path); }), std::strerror(EACCES));
    }
    // This runs in a child process, so the lowered limit and the open descriptors end with it. The
    // limit drops to 64 and /dev/null is opened until open fails, which leaves no descriptor for
    // the reader.
    EXPECT_EQ(answerOfChild([&path] {
                  const rlimit few{64, 64};
                  setrlimit(RLIMIT_NOFILE, &few);
                  while (open("/dev/null", O_RDONLY) >= 0) {
                  }
                  return refusalOf(path);
              }),
              std::strerror(EMFILE));
}

TEST_F(ReaderTest, EntityBombFailsFastInBoundedMemory)
{
    auto started = std::chrono::steady_clock::now();
    // The fixed file entity-bomb.xml must be refused within 20 seconds.
    EXPECT_EQ(readFile(structurePath("entity-bomb.xml")), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // RUSAGE_SELF gives the peak of the whole test process so far, so the bound of 1,048,576 kB,
    // that is 1 GiB, covers the earlier tests too.
    EXPECT_LT(usage.ru_maxrss, 1024L * 1024); // kilobytes: far from the gigabytes it names
}

TEST_F(ReaderTest, EntitiesExpandNoFurtherThanTheFileJustifies)
{
    // Entities declared in the document are decoded.
    std::unique_ptr<qelSyntaxData> record = readText(entityDocument(4, 3, 2));
    // Two statements, each with a type of three &a; references to "xxxx", so index 1 reads as 12
    // x's.
    ASSERT_TRUE(record) << message;
    ASSERT_EQ(record->getSyntaxRoot()->child_count, 2);
    EXPECT_STREQ(xml_get_attr(record->getSyntaxRoot()->children[1], "type"), "xxxxxxxxxxxx");

    // Values of 2.4 MB each from a file of 17 kB: each expansion passes libxml2's guard, but
    // together they would fill memory.
    EXPECT_EQ(readText(entityDocument(8000, 300, 10)), nullptr);
    EXPECT_EQ(message, "entities expand the attribute values beyond 70468 bytes");
    EXPECT_EQ(refusal, message);

    // One value beyond what libxml2 expands at all: libxml2 drops it and goes on, so the value
    // would read as "".
    EXPECT_EQ(readText(entityDocument(8000, 1300, 1)), nullptr);
    EXPECT_EQ(message, "");
    EXPECT_EQ(refusal, "Memory allocation failed : buffer error: text too long");
}

// count attributes a0="0", a1="1", ... as an element carries them.
std::string attributes(int count)
{
    // Example: attributes(2) gives " a0='0' a1='1'".
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    return text;
}

struct AttributeCase
{
    const char* name;
    std::string attributes; // of one statement
    const char* message;    // "" when the file is read
};

// libxml2 checks each attribute of an element against all earlier ones: 100,000 of them take
// minutes. The format's elements carry a handful, so an element with far more is refused
// before libxml2 sees it. A file that is read is also written and read back.
TEST_F(ReaderTest, AnElementWithFarMoreAttributesThanTheFormatUsesIsRefused)
{
    const std::string tooMany = "an element has more than 64 attributes";
    // With loc, 64 attributes are read and 65 refused. Without loc the limit is one lower, so the
    // element still has at most 64 after writing gives it a loc.
    const AttributeCase cases[] = {
        {"64 attributes", " loc='1:1:1:2'" + attributes(63), ""},
        {"65 attributes", " loc='1:1:1:2'" + attributes(64), tooMany.c_str()},
        {"100,000 attributes", " loc='1:1:1:2'" + attributes(100000), tooMany.c_str()},
        // Written back, an element without loc gains one.
        {"63 attributes without loc", attributes(63), ""},
        {"64 attributes without loc", attributes(64),
         "parse_syntax_attributes: an element without loc has more than 63 attributes"},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<qelSyntaxData> record =
            readText(document("<statement" + c.attributes + "/>"));
        EXPECT_EQ(message, c.message);
        // A record comes back exactly when no message is expected.
        ASSERT_EQ(record != nullptr, *c.message == 0);
        if (!record)
            continue;
        const std::string again = dir.file("again.xml");
        // A record that was read is written out and read again, and both reads must describe the
        // same trees.
        ASSERT_TRUE(xml_write(record->getIncludeRoot(), record->getSyntaxRoot(), again.c_str(),
                              false, nullptr, 0, false));
        std::unique_ptr<qelSyntaxData> reread = readFile(again);
        ASSERT_TRUE(reread) << message;
        EXPECT_EQ(describe(*reread), describe(*record));
    }
}

TEST_F(ReaderTest, ReadsTheExampleIntoItsTree)
{
    std::unique_ptr<qelSyntaxData> record = readFile(structurePath("example.xml"));
    ASSERT_TRUE(record) << message;
    // Each record starts with a syntax root, shown as an "unknown" node at depth 0 in the main
    // file.
    EXPECT_EQ(describe(*record), "0 file 1 main.cpp line -1\n"
                                 "1 file 0 main.cpp line 3\n"
                                 "2 file 2 util.h line -1\n"
                                 "0 unknown -1:-1:-1:-1 in 1 (null)\n"
                                 "1 simple_declaration 5:1:9:2 in 1 main.cpp type=class\n"
                                 "2 line_comment 1:1:1:20 in 2 util.h\n");
    xml_file_node_s* main = record->getIncludeRoot();
    xml_node_s* declaration = record->getSyntaxRoot()->children[0];
    EXPECT_EQ(record->getSyntaxRoot()->file, main);
    EXPECT_EQ(declaration->file_name, main->name); // borrowed, not copied
    // A file node's first_node is the first syntax node in that file, and this holds for the
    // included util.h too.
    EXPECT_EQ(main->first_node, declaration);
    EXPECT_EQ(main->children[0]->children[0]->first_node, declaration->children[0]);
    EXPECT_FALSE(record->getSourceOrigin().isFromBundle());

    // The bundle path is stored as given; the bundle need not exist for the read to succeed.
    record = readFile(structurePath("example.xml"), "list.vis.0.source");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->getSourceOrigin().isFromBundle());
    EXPECT_EQ(record->getSourceOrigin().getBundlePath(), "list.vis.0.source");
}

struct SyntaxCase
{
    const char* name;
    std::string syntax;
    const char* tree; // the syntax root's children as describeTrees gives them
};

TEST_F(ReaderTest, SyntaxElementsBecomeNodes)
{
    // Unknown element names become "unknown" and keep their attributes. A fid naming no file takes
    // the enclosing file. An end column of -1 drops the node with its subtree. A sibling with the
    // same loc in the same file is dropped with its children. Numbers are read as atoi reads them
    // and clamped to int: "99999999999999999999" becomes 2147483647, "-99999999999" becomes
    // -2147483648, a missing fourth field is 0, and "  2abc" is 2.
    const SyntaxCase cases[] = {
        {"unknown element name", "<foo loc='1:1:1:2' kind='x'/>",
         "1 unknown 1:1:1:2 in 1 main.cpp kind=x\n"},
        {"fid naming no file takes the enclosing file",
         "<statement fid='2' loc='1:1:3:1'><identifier fid='9' loc='1:2:1:3'/></statement>",
         "1 statement 1:1:3:1 in 2 util.h\n2 identifier 1:2:1:3 in 2 util.h\n"},
        {"open end discards the subtree",
         "<statement loc='1:1:1:-1'><identifier loc='1:2:1:3'/></statement>"
         "<statement loc='2:1:2:5'/>",
         "1 statement 2:1:2:5 in 1 main.cpp\n"},
        {"sibling with the same loc is dropped",
         "<statement loc='1:1:1:5'/><expression_statement loc='1:1:1:5'>"
         "<identifier loc='1:2:1:3'/></expression_statement>",
         "1 statement 1:1:1:5 in 1 main.cpp\n"},
        {"same loc in another file is kept",
         "<statement loc='1:1:1:5'/><statement fid='2' loc='1:1:1:5'/>",
         "1 statement 1:1:1:5 in 1 main.cpp\n1 statement 1:1:1:5 in 2 util.h\n"},
        {"attributes in document order, entities decoded",
         "<member_declaration access='public' type='a&amp;b&#10;c' loc='2:1:2:9'/>",
         "1 member_declaration 2:1:2:9 in 1 main.cpp access=public type=a&b\nc\n"},
        {"numbers as atoi reads them, clamped",
         "<statement loc=' 7x:+8: -9:99999999999999999999'/>"
         "<statement fid='  2abc' loc='-99999999999:1:1'/>",
         "1 statement 7:8:-9:2147483647 in 1 main.cpp\n"
         "1 statement -2147483648:1:1:0 in 2 util.h\n"},
        {"no loc", "<statement/>", "1 statement 0:0:0:0 in 1 main.cpp\n"},
        {"text, comments and instructions between elements are ignored",
         "text<!-- c --><?pi x?><statement loc='1:1:1:2'/>\n",
         "1 statement 1:1:1:2 in 1 main.cpp\n"},
    };
    // The include tree from kIncludeTree and the syntax root that every record starts with.
    const std::string head = "0 file 1 main.cpp line -1\n1 file 0 main.cpp line 3\n"
                             "2 file 2 util.h line -1\n0 unknown -1:-1:-1:-1 in 1 (null)\n";
    for (const SyntaxCase& c : cases) {
        std::unique_ptr<qelSyntaxData> record = readText(document(c.syntax));
        ASSERT_TRUE(record) << c.name << ": " << message;
        EXPECT_EQ(describe(*record), head + c.tree) << c.name;
    }
}

// A missing id gives 0 and a missing name gives null. Include entries may nest to any depth, and
// 99999999999 is clamped to 2147483647. The main file shows line -1 despite line='7'. Syntax nodes
// without fid go to this nameless main file with id 0.
TEST_F(ReaderTest, IncludeTreeAcceptsAnyNestingAndOptionalAttributes)
{
    std::unique_ptr<qelSyntaxData> record =
        readText("<gccxml_struct><include_tree><file line='7'>"
                 "<include_file id='99999999999' line='2'><include_file/></include_file>"
                 "<include_file id='3' name='a &amp; b.h'/></file></include_tree>"
                 "<syntax_tree><statement loc='1:1:1:2'/></syntax_tree></gccxml_struct>");
    ASSERT_TRUE(record) << message;
    EXPECT_EQ(describe(*record), "0 file 0 (null) line -1\n"
                                 "1 file 2147483647 (null) line 2\n"
                                 "2 file 0 (null) line -1\n"
                                 "1 file 3 a & b.h line -1\n"
                                 "0 unknown -1:-1:-1:-1 in 0 (null)\n"
                                 "1 statement 1:1:1:2 in 0 (null)\n");
    // A nameless main file has no text to load, and loading it does not crash.
    EXPECT_EQ(record->getSourceOrigin().loadSource(record->getIncludeRoot()->name), nullptr);
}

TEST_F(ReaderTest, MainFileWithoutIncludesIsAnEmptyElement)
{
    std::unique_ptr<qelSyntaxData> record =
        readText("<gccxml_struct version='any &amp; thing'><include_tree>"
                 "<file id='1' name='m.c' line='9'/></include_tree>"
                 "<syntax_tree><statement loc='1:1:1:2'/></syntax_tree></gccxml_struct>");
    ASSERT_TRUE(record) << message;
    EXPECT_EQ(describe(*record), "0 file 1 m.c line -1\n"
                                 "0 unknown -1:-1:-1:-1 in 1 (null)\n"
                                 "1 statement 1:1:1:2 in 1 m.c\n");
}

// fid 5 names two files. The first found in a depth-first walk, inside the first include entry,
// wins over the later sibling.
TEST_F(ReaderTest, FileIdsTakeTheFirstMatchDepthFirst)
{
    std::unique_ptr<qelSyntaxData> record =
        readText("<gccxml_struct><include_tree><file id='1' name='m'>"
                 "<include_file name='m' line='1'><include_file id='5' name='deep'/>"
                 "</include_file><include_file id='5' name='later'/></file></include_tree>"
                 "<syntax_tree><statement fid='5' loc='1:1:1:2'/></syntax_tree>"
                 "</gccxml_struct>");
    ASSERT_TRUE(record) << message;
    EXPECT_STREQ(record->getSyntaxRoot()->children[0]->file_name, "deep");
}

TEST(FileIndex, AnswersWhatTheTreeWalkAnswers)
{
    TreeBuilder trees("main.cpp", 1);
    xml_file_node_s* entry = trees.includeFile(trees.includeRoot(), "main.cpp", 2, 0);
    trees.includeFile(entry, "a.h", -1, 7);
    xml_file_node_s* again = trees.includeFile(trees.includeRoot(), "main.cpp", 3, 0);
    trees.includeFile(again, "b.h", -1, 7);
    trees.includeFile(again, "c.h", -1, 1);
    // The index must agree with xml_find_file's tree walk for every id: a repeated id (7), the
    // entry nodes' 0, and ids that no file has (8, -1).
    xml_file_index_s* index = xml_index_files(trees.includeRoot());
    for (int id : {0, 1, 7, 8, -1})
        EXPECT_EQ(xml_find_indexed_file(index, id), xml_find_file(trees.includeRoot(), id)) << id;
    xml_free_file_index(index);
    // A null index gives null.
    EXPECT_EQ(xml_find_indexed_file(nullptr, 1), nullptr);
}

TEST_F(ReaderTest, DeepNestingReads)
{
    const int depth = 10000;
    std::string syntax;
    // Compound statement i spans lines i to 2*depth - i, so each encloses the next, and a
    // statement sits at the bottom.
    for (int i = 1; i <= depth; ++i)
        syntax += "<compound_statement loc='" + std::to_string(i) +
                  ":1:" + std::to_string(2 * depth - i) + ":1'>";
    syntax += "<statement loc='" + std::to_string(depth) + ":2:" + std::to_string(depth) + ":3'/>";
    for (int i = 1; i <= depth; ++i)
        syntax += "</compound_statement>";

    std::unique_ptr<qelSyntaxData> record = readText(document(syntax));
    ASSERT_TRUE(record) << message;
    int levels = 0;
    // The loop counts nodes that have children: the syntax root and the 10,000 compound statements
    // make depth + 1.
    for (xml_node_s* node = record->getSyntaxRoot(); node->child_count; node = node->children[0])
        ++levels;
    EXPECT_EQ(levels, depth + 1);
}

// An else-if chain as the front end writes it: each if's else is a statement holding the next
// if, so every branch nests two elements deeper, and the writer ends every tag with a line end.
TEST_F(ReaderTest, ADeepChainWrittenByTheWriterReadsBackTheSame)
{
    const int branches = 40000;
    TreeBuilder trees("chain.cpp", 1);
    xml_file_node_s* file = trees.includeRoot();
    // Each branch opens a statement and a selection statement, adds the condition, and closes an
    // inner statement holding the expression. The outer two stay open until the second loop closes
    // them, two per level, which makes 80,000 nested elements.
    for (int line = 1; line <= branches; ++line) {
        trees.open(XML_STATEMENT, line, 5, file);
        trees.open(XML_SELECTION_STATEMENT, line, 5, file);
        trees.attr("type", "if");
        trees.leaf(XML_CONDITION, line, 9, line, 14, file);
        trees.open(XML_STATEMENT, line, 17, file);
        trees.leaf(XML_EXPRESSION_STATEMENT, line, 17, line, 22, file);
        trees.close(XML_STATEMENT, line, 22);
    }
    for (int level = 0; level < branches; ++level) {
        trees.close(XML_SELECTION_STATEMENT, branches, 22);
        trees.close(XML_STATEMENT, branches, 22);
    }

    std::string path = dir.file("chain.xml");
    ASSERT_TRUE(
        xml_write(trees.includeRoot(), trees.syntaxRoot(), path.c_str(), false, nullptr, 0, false));
    std::unique_ptr<qelSyntaxData> record = readFile(path);
    ASSERT_TRUE(record) << message;
    // EXPECT_TRUE on == is used because EXPECT_EQ would print both very large texts on a failure.
    EXPECT_TRUE(describe(*record) == describeTrees(trees.includeRoot(), trees.syntaxRoot()));
}

TEST_F(ReaderTest, ProgressLinesAtMostOncePerPercent)
{
    std::string syntax;
    // 20,000 statements give a file large enough to report progress many times.
    for (int i = 1; i <= 20000; ++i)
        syntax += "<statement loc='" + std::to_string(i) + ":1:" + std::to_string(i) + ":9'/>\n";
    std::string path = dir.write("big.xml", document(syntax));

    Lines progress;
    ASSERT_TRUE(readFile(path, nullptr, &progress)) << message;
    ASSERT_FALSE(progress.lines.empty());
    // Percents must match the expected line format, rise strictly and stay at or below 100, so
    // there can be at most 100 lines.
    EXPECT_LE(progress.lines.size(), 100u);
    const std::regex line("reading file \"" + path + "\"\\.\\.\\. ([0-9]+)%\n");
    int previous = 0;
    for (const std::string& text : progress.lines) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        int percent = std::stoi(match[1]);
        EXPECT_GT(percent, previous);
        EXPECT_LE(percent, 100);
        previous = percent;
    }

    // Elements only in the last bytes of a small file: one or two lines near 100%.
    Lines late;
    std::string padded = document("<statement loc='1:1:1:2'/>");
    // The 900-byte comment is placed before the root, after the XML declaration, so most of the
    // file has been read before any element.
    padded.insert(padded.find("<gccxml_struct>"), "<!--" + std::string(900, ' ') + "-->");
    ASSERT_TRUE(readFile(dir.write("padded.xml", padded), nullptr, &late)) << message;
    ASSERT_GE(late.lines.size(), 1u);
    EXPECT_LE(late.lines.size(), 2u);
    EXPECT_NE(late.lines.back().find("... 100%\n"), std::string::npos) << late.lines.back();
}

// The tree has names and values with XML-special characters, quotes, a tab, a CR LF, a nameless
// file and nodes in two files. It is written plain and indented, and each output must read back to
// the same describeTrees text.
TEST_F(ReaderTest, WrittenTreesReadBackTheSame)
{
    TreeBuilder trees("dir/main.cpp", 1);
    xml_file_node_s* entry = trees.includeFile(trees.includeRoot(), "dir/main.cpp", 3, 0);
    xml_file_node_s* util = trees.includeFile(entry, "dir/a&b <util>.h", -1, 2);
    trees.includeFile(entry, "dir/\"q\".h", 4, 7);
    trees.includeFile(trees.includeRoot(), nullptr, -1, 8);
    trees.open(XML_SIMPLE_DECLARATION, 5, 1, trees.includeRoot());
    trees.attr("type", "class");
    trees.attr("note", "'quoted' \"both\" <&>\ttab\r\nline");
    trees.open(XML_MEMBER_SPECIFICATION, 6, 1, trees.includeRoot());
    trees.leaf(XML_LINE_COMMENT, 1, 1, 1, 20, util);
    trees.open(XML_MEMBER_DECLARATION, 7, 1, trees.includeRoot());
    trees.attr("access", "private");
    trees.leaf(XML_IDENTIFIER, 7, 5, 7, 9, trees.includeRoot());
    trees.close(XML_MEMBER_DECLARATION, 7, 10);
    trees.leaf(XML_TYPE_UNKNOWN, 8, 1, 8, 4, trees.includeRoot());
    trees.close(XML_MEMBER_SPECIFICATION, 8, 9);
    trees.close(XML_SIMPLE_DECLARATION, 9, 2);
    trees.open(XML_STATEMENT, 1, 1, util);
    trees.leaf(XML_EXPRESSION_STATEMENT, 1, 2, 1, 3, util);
    trees.close(XML_STATEMENT, 1, 9);

    for (bool indent : {false, true}) {
        std::string path = dir.file(indent ? "indented.xml" : "plain.xml");
        ASSERT_TRUE(xml_write(trees.includeRoot(), trees.syntaxRoot(), path.c_str(), false, nullptr,
                              0, indent));
        std::unique_ptr<qelSyntaxData> record = readFile(path);
        ASSERT_TRUE(record) << message;
        EXPECT_EQ(describe(*record), describeTrees(trees.includeRoot(), trees.syntaxRoot()));
    }

    // A file read, written and read again is the same too.
    std::unique_ptr<qelSyntaxData> example = readFile(structurePath("example.xml"));
    ASSERT_TRUE(example);
    std::string again = dir.file("again.xml");
    ASSERT_TRUE(xml_write(example->getIncludeRoot(), example->getSyntaxRoot(), again.c_str(), false,
                          nullptr, 0, true));
    // example.xml, once read and written indented, must equal the fixture byte for byte, so the
    // fixture is itself in the writer's indented form.
    EXPECT_EQ(readBytes(again), readBytes(structurePath("example.xml")));
}

} // namespace

/*
 * Checks the visualization list format from both ends: the parser's result and message for fixture
 * files, the structure-file and bundle lists it fills, and the writer's output. Parsed entries
 * come back prefixed with the list's own directory, as directoryOf computes it. Written lists name
 * their companions after the list's base name, so a written list parses back to paths beside it
 * from any working directory.
 */
#include "formats/visparser.h"
#include "formats/viswriter.h"

#include "formatfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(VisList, FixturesGiveTheirResultAndMessage)
{
    // Each case names a fixture under vis/, whether parsing succeeds, and the exact message
    // expected. A file with no list syntax, such as not-a-list.png, still parses successfully.
    const MessageCase cases[] = {
        {"missing.vis", false,
         "line 1, column 1: scanner initialization failed: No such file or directory"},
        {"scanner-error-after-tuple.vis", false, "line 1, column 7: scanner error"},
        {"hash-after-name.vis", false, "line 1, column 17: scanner error"},
        {"unquoted-name.vis", false, "line 1, column 11: expected quoted string"},
        {"missing-comma.vis", false,
         "line 1, column 20: unexpected terminal symbol, expected SYM_COMMA got "
         "SYM_QSTRING"},
        {"wrong-close.vis", false,
         "line 1, column 22: unexpected terminal symbol, expected SYM_CBRACECLOSE "
         "got SYM_SEP"},
        {"hash-after-brace.vis", false, "error in lexical scanner"},
        {"hash-between-entries.vis", true, ""},
        {"mixed-bundles.vis", true, ""},
        {"comments-and-split-entries.vis", true, ""},
        {"not-a-list.png", true, ""}};
    for (const MessageCase& c : cases)
        expectParseOutcome<qelVisFileParser>("vis/", c);
}

// Holds everything one parse yields, so each test compares a single value.
struct Lists
{
    bool result;
    Names structures;
    Names bundles;
};

// A fresh parser for every call, so no entries carry over from an earlier parse.
Lists parse(const std::string& path)
{
    qelVisFileParser parser;
    bool result = parseQuietly(parser, path);
    return {result, parser.getStructureFiles(), parser.getSourceBundles()};
}

TEST(VisList, MixedListsPairEachStructureFileWithItsOwnBundle)
{
    std::string dir = fixturePath("vis/");
    Lists lists = parse(dir + "mixed-bundles.vis");
    EXPECT_EQ(lists.structures, (Names{dir + "one.xml", dir + "two.xml", dir + "three.xml"}));
    // The entry without a bundle keeps an empty string, unprefixed, so bundle i still belongs to
    // structure file i.
    EXPECT_EQ(lists.bundles, (Names{dir + "one.source", "", dir + "three.source"}));
}

TEST(VisList, CommentsStrayWordsAndSplitEntriesAreRead)
{
    std::string dir = fixturePath("vis/");
    Lists lists = parse(dir + "comments-and-split-entries.vis");
    EXPECT_EQ(lists.structures, (Names{dir + "sub/a.xml", dir + "b b.xml"}));
    // When no entry has a bundle, the bundle list is empty rather than a run of empty strings.
    EXPECT_EQ(lists.bundles, Names{});
}

TEST(VisList, EntriesBeforeAFailureStay)
{
    std::string dir = fixturePath("vis/");
    Lists between = parse(dir + "hash-between-entries.vis");
    EXPECT_EQ(between.structures, (Names{dir + "a.xml", dir + "b.xml"}));
    // The stray hash between the two entries still lets the parse succeed with both entries.
    EXPECT_EQ(between.bundles, (Names{dir + "a.source", ""}));

    Lists failed = parse(dir + "wrong-close.vis");
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.structures, Names{});
}

TEST(VisList, ParseEmptiesTheListsFirst)
{
    std::string dir = fixturePath("vis/");
    qelVisFileParser parser;
    // Parsing the first list fills three entries with bundles; the second parse must replace them
    // rather than append.
    ASSERT_TRUE(parser.parse((dir + "mixed-bundles.vis").c_str()));
    ASSERT_TRUE(parser.parse((dir + "comments-and-split-entries.vis").c_str()));
    EXPECT_EQ(parser.getStructureFiles().size(), 2u);
    EXPECT_EQ(parser.getSourceBundles(), Names{});
}

TEST(VisList, DirectoryOf)
{
    // Everything up to and including the last separator is kept, whether it is a slash or a
    // backslash: "a/b\\c.vis" gives "a/b\\".
    EXPECT_EQ(qelVisFileParser::directoryOf("/a/b/list.vis"), "/a/b/");
    EXPECT_EQ(qelVisFileParser::directoryOf("C:\\work\\demo.vis"), "C:\\work\\");
    EXPECT_EQ(qelVisFileParser::directoryOf("a/b\\c.vis"), "a/b\\");
    // A name without any separator, or an empty one, has no directory part.
    EXPECT_EQ(qelVisFileParser::directoryOf("list.vis"), "");
    EXPECT_EQ(qelVisFileParser::directoryOf(""), "");
}

// Opening decides by the name alone whether a file is a list or a structure file.
TEST(VisList, ListsAreKnownByTheirName)
{
    // The extension test ignores case and looks only at the final component: "/a.vis/demo" is not
    // a list, but "/a/.vis" is.
    const struct
    {
        const char* path;
        bool list;
    } cases[] = {
        {"/a/demo.vis", true},        {"demo.VIS", true},     {"/a/.vis", true},
        {"/a/demo.vis.0.xml", false}, {"/a/demo.xml", false}, {"/a/demovis", false},
        {"/a.vis/demo", false},       {"vis", false},         {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qelIsVisFileName(c.path), c.list) << c.path;
}

TEST(VisList, WriterWritesTheEntries)
{
    ScratchDir dir;
    std::string path = dir.file("demo.vis");
    // With a count of 2 and sources, entries 0 and 1 each name an .xml file and a .source bundle;
    // the names use the base name only, never the directory.
    ASSERT_EQ(qelVisFileWriter::write(path.c_str(), 2, true), "");
    EXPECT_EQ(readBytes(path), "// visualization file\n\n"
                               "tuple { \"demo.vis.0.xml\", \"demo.vis.0.source\" }\n"
                               "tuple { \"demo.vis.1.xml\", \"demo.vis.1.source\" }\n");
    ASSERT_EQ(qelVisFileWriter::write(path.c_str(), 2, false), "");
    EXPECT_EQ(readBytes(path), "// visualization file\n\n"
                               "tuple { \"demo.vis.0.xml\", \"\" }\n"
                               "tuple { \"demo.vis.1.xml\", \"\" }\n");
    // A count of zero writes only the header line and the blank line after it.
    ASSERT_EQ(qelVisFileWriter::write(path.c_str(), 0, true), "");
    EXPECT_EQ(readBytes(path), "// visualization file\n\n");
}

TEST(VisList, WriterRefusesNamesTheFormatCannotHold)
{
    ScratchDir dir;
    // A quote, newline or carriage return in the file name cannot be written inside a quoted
    // entry, so the write is refused before any file is created.
    for (const char* name : {"a\"b.vis", "a\nb.vis", "a\rb.vis"}) {
        std::string path = dir.file(name);
        EXPECT_NE(qelVisFileWriter::write(path.c_str(), 1, true), "") << name;
        EXPECT_FALSE(std::filesystem::exists(path)) << name;
    }
    EXPECT_NE(qelVisFileWriter::write(nullptr, 1, true), "");
    // A missing directory yields the system's error text as the message.
    EXPECT_EQ(qelVisFileWriter::write(dir.file("no/such.vis").c_str(), 1, true),
              "No such file or directory");
    // A quote in a directory name is no part of what the list holds.
    std::filesystem::create_directory(dir.file("q\"d"));
    EXPECT_EQ(qelVisFileWriter::write(dir.file("q\"d/list.vis").c_str(), 1, true), "");
}

// The list names its companions relative to its own directory, so it reads back from anywhere.
TEST(VisList, WriterOutputReadsBackFromAnotherWorkingDirectory)
{
    ScratchDir dir;
    std::filesystem::create_directories(dir.file("saved"));
    std::filesystem::create_directories(dir.file("elsewhere"));
    std::string list = dir.file("saved/my list.vis");
    std::string saved = dir.file("saved/");
    // The list's name contains a space, and the entries must keep it intact.
    ASSERT_EQ(qelVisFileWriter::write(list.c_str(), 3, true), "");

    WorkingDirectory elsewhere(dir.file("elsewhere"));
    Lists absolute = parse(list);
    ASSERT_TRUE(absolute.result);
    EXPECT_EQ(absolute.structures, (Names{saved + "my list.vis.0.xml", saved + "my list.vis.1.xml",
                                          saved + "my list.vis.2.xml"}));
    EXPECT_EQ(absolute.bundles,
              (Names{saved + "my list.vis.0.source", saved + "my list.vis.1.source",
                     saved + "my list.vis.2.source"}));

    // Opened by a relative path, the entries keep that same relative prefix and so still resolve
    // from the new working directory.
    Lists relative = parse("../saved/my list.vis");
    EXPECT_EQ(relative.structures[1], "../saved/my list.vis.1.xml");
    EXPECT_EQ(relative.bundles[2], "../saved/my list.vis.2.source");

    ASSERT_EQ(qelVisFileWriter::write(list.c_str(), 2, false), "");
    Lists withoutSources = parse(list);
    EXPECT_EQ(withoutSources.structures.size(), 2u);
    // Without sources, the parsed bundle list comes back empty.
    EXPECT_EQ(withoutSources.bundles, Names{});
}

TEST(VisList, AListInTheCurrentDirectoryNamesFilesWithoutDirectory)
{
    ScratchDir dir;
    WorkingDirectory inside(dir.path);
    // The list's directory part is empty here, so its entries are bare names.
    ASSERT_EQ(qelVisFileWriter::write("here.vis", 1, true), "");
    Lists lists = parse("here.vis");
    EXPECT_EQ(lists.structures, Names{"here.vis.0.xml"});
    EXPECT_EQ(lists.bundles, Names{"here.vis.0.source"});
}

} // namespace

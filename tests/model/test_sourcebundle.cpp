/*
 * Tests the source bundle format: a sequence of records, each made of a 4-byte little-endian name
 * length, the name, a 4-byte content length and the content. The helpers build these bytes
 * directly. Reader tests check lookup and damaged input, writer tests compare the output byte for
 * byte, and qelSourceOrigin is checked loading text from disk or from a bundle. A last test gives
 * qelSyntaxData its trees and origin and reads them back.
 */
#include "bytebuffer.h"
#include "formatfiles.h"
#include "formats/sourcebundle.h"
#include "keptfile.h"
#include "sourceorigin.h"
#include "syntaxdata.h"
#include "textbuffer.h"
#include "treebuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Low byte first: 0x01020304 gives the bytes 04 03 02 01.
std::string length32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// One record as a bundle lays it out; record("b.h", "x") is 4 + 3 + 4 + 1 = 12 bytes.
std::string record(const std::string& name, const std::string& content)
{
    return length32(static_cast<uint32_t>(name.size())) + name +
           length32(static_cast<uint32_t>(content.size())) + content;
}

// The content of the named record, or "<null>" when the reader gives none.
std::string bundled(const std::string& bundle, const char* name)
{
    // readBundledFile gives an owned buffer or null. free() is called on the buffer before the
    // unique_ptr deletes it.
    std::unique_ptr<qelByteBuffer> bytes(
        qelSourceBundleReader::readBundledFile(*qelKeptFile::open(bundle), name));
    if (!bytes)
        return "<null>";
    // The check keeps a null data pointer from reaching the string constructor; with size 0 it
    // reads as "".
    std::string content(bytes->getData() ? bytes->getData() : "", bytes->getSize());
    bytes->free();
    return content;
}

// Lookup is by exact name. Of the two b.h records the first wins, and its CRLF is kept as stored.
// Neither a ".\" prefix nor a shorter name matches. An empty record gives "", which differs from
// the "<null>" of no match. A null name or a missing bundle gives null.
TEST(SourceBundleReader, FindsRecordsByExactName)
{
    ScratchDir dir;
    std::string bundle =
        dir.write("two.source", record("a.cpp", "int a;\n") + record("b.h", "int b;\r\n") +
                                    record("b.h", "second") + record("empty.h", ""));
    EXPECT_EQ(bundled(bundle, "b.h"), "int b;\r\n");
    EXPECT_EQ(bundled(bundle, "a.cpp"), "int a;\n");
    EXPECT_EQ(bundled(bundle, "c.h"), "<null>");
    EXPECT_EQ(bundled(bundle, ".\\b.h"), "<null>");
    EXPECT_EQ(bundled(bundle, "b"), "<null>");
    EXPECT_EQ(bundled(bundle, "empty.h"), "");
    EXPECT_EQ(bundled(bundle, nullptr), "<null>");
    EXPECT_EQ(bundled(dir.file("missing.source"), "a.cpp"), "<null>");
}

// Each damaged layout must give null and never a partial read. This covers lengths past the end, a
// 0xFFFFFFFF length whether the content is read or skipped, a header cut short after a good
// record, and an empty file.
TEST(SourceBundleReader, DamagedBundlesGiveNull)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"name runs past the end", length32(100) + "b.h"},
        {"content runs past the end", length32(3) + "b.h" + length32(50) + "short"},
        {"content asks for 4 GiB", length32(3) + "b.h" + length32(0xFFFFFFFFu) + "x"},
        {"skipped content asks for 4 GiB",
         length32(5) + "a.cpp" + length32(0xFFFFFFFFu) + record("b.h", "x")},
        {"name asks for 4 GiB", length32(0xFFFFFFFFu) + "b.h"},
        {"header cut short", record("a.cpp", "x") + std::string("\x03\x00", 2)},
        {"content size cut short", length32(3) + "b.h" + std::string("\x01", 1)},
        {"empty file", ""},
    };
    // Each case overwrites damaged.source, so each read sees only that case's bytes.
    ScratchDir dir;
    for (const auto& c : cases)
        EXPECT_EQ(bundled(dir.write("damaged.source", c.bytes), "b.h"), "<null>") << c.name;
}

// Without a bundle path, loadSource reads the named file from disk, which has two lines here. With
// a bundle path it reads the record stored under the same path. That record's content
// "from\rbundle" splits at the CR, so line index 1 is "bundle".
TEST(SourceOrigin, ReadsFromDiskOrFromItsBundle)
{
    ScratchDir dir;
    std::string source = dir.write("main.c", "int x;\nint y;\n");
    std::string bundle = dir.write("main.source", record(source, "from\rbundle"));

    qelSourceOrigin disk;
    EXPECT_FALSE(disk.isFromBundle());
    std::unique_ptr<qelTextBuffer> text(disk.loadSource(source.c_str()));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getLineCount(), 2);
    EXPECT_EQ(qelSourceOrigin(nullptr).getBundlePath(), "");
    EXPECT_FALSE(qelSourceOrigin(nullptr).isFromBundle());

    qelSourceOrigin packed(bundle.c_str());
    qelSourceOrigin copy;
    // Copy assignment carries the bundle path over.
    copy = packed;
    EXPECT_TRUE(copy.isFromBundle());
    EXPECT_EQ(copy.getBundlePath(), bundle);
    text.reset(copy.loadSource(source.c_str()));
    ASSERT_TRUE(text);
    EXPECT_STREQ(text->getLine(1), "bundle");
    // A name with no record in the bundle gives null.
    EXPECT_EQ(copy.loadSource("other.c"), nullptr);

    // A bundle path of "" names no bundle at all; a nameless file has no text.
    EXPECT_EQ(qelSourceOrigin("").loadSource(source.c_str()), nullptr);
    EXPECT_EQ(disk.loadSource(nullptr), nullptr);
    EXPECT_EQ(packed.loadSource(nullptr), nullptr);
    EXPECT_EQ(disk.loadSource(dir.file("missing.c").c_str()), nullptr);

    // Setting a null bundle path turns bundle reading off again.
    qelSourceOrigin reset(bundle.c_str());
    reset.setBundlePath(nullptr);
    EXPECT_FALSE(reset.isFromBundle());
}

// Two translation units: main.cpp includes util.h twice and an unreadable header; other.cpp
// includes util.h once.
class BundleWriterTest : public ::testing::Test
{
protected:
    // Writes the real files the trees name into the scratch directory; missing.h is only a path
    // and is never created.
    BundleWriterTest()
    {
        mainFile = dir.write("main.cpp", "#include \"util.h\"\n");
        util = dir.write("util.h", "int u;\n");
        empty = dir.write("empty.h", "");
        otherFile = dir.write("other.cpp", "int o;\n");
        missing = dir.file("missing.h");
    }
    // An include entry of the including file, with the included file as its leaf.
    static void include(TreeBuilder& trees, const std::string& by, const std::string& file,
                        int line, int id)
    {
        // The entry is named after the including file with id 0; the included file hangs below it
        // as a leaf with line -1 and its own id.
        xml_file_node_s* entry = trees.includeFile(trees.includeRoot(), by.c_str(), line, 0);
        trees.includeFile(entry, file.c_str(), -1, id);
    }

    ScratchDir dir;
    std::string mainFile, util, empty, otherFile, missing;
};

TEST_F(BundleWriterTest, WritesEachSourceFileOncePerBundle)
{
    TreeBuilder first(mainFile.c_str(), 1);
    include(first, mainFile, util, 1, 2);
    include(first, mainFile, missing, 2, 3);
    include(first, mainFile, empty, 3, 4);
    include(first, mainFile, util, 4, 5);
    xml_file_node_s* nameless = first.includeFile(first.includeRoot(), nullptr, 5, 6);
    first.includeFile(nameless, nullptr, -1, 7);
    TreeBuilder second(otherFile.c_str(), 1);
    include(second, otherFile, util, 1, 2);

    std::string base = dir.file("list.vis");
    qelSourceBundleWriter writer;
    EXPECT_TRUE(writer.write(base.c_str(), {first.syntaxRoot(), second.syntaxRoot()}));

    EXPECT_EQ(readBytes(base + ".0.source"), record(mainFile, "#include \"util.h\"\n") +
                                                 record(util, "int u;\n") + record(empty, ""));
    EXPECT_EQ(readBytes(base + ".1.source"),
              record(otherFile, "int o;\n") + record(util, "int u;\n"));
    EXPECT_EQ(bundled(base + ".0.source", empty.c_str()), "");
    EXPECT_EQ(bundled(base + ".0.source", missing.c_str()), "<null>");
}

// An empty list of roots succeeds without creating a bundle. A path in a directory that does not
// exist fails.
TEST_F(BundleWriterTest, ReportsBundlesThatCannotBeWritten)
{
    TreeBuilder trees(mainFile.c_str(), 1);
    qelSourceBundleWriter writer;
    EXPECT_TRUE(writer.write(dir.file("none").c_str(), {}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.0.source")));
    EXPECT_FALSE(writer.write(dir.file("no/such/dir").c_str(), {trees.syntaxRoot()}));
    // The second bundle's name is taken by a directory; the first is still written.
    std::filesystem::create_directory(dir.file("taken.1.source"));
    // The same root given twice asks for two bundles, .0 and .1.
    EXPECT_FALSE(writer.write(dir.file("taken").c_str(), {trees.syntaxRoot(), trees.syntaxRoot()}));
    EXPECT_EQ(readBytes(dir.file("taken.0.source")), record(mainFile, "#include \"util.h\"\n"));
}

// Null trees are accepted. The builder releases its trees before record is given them, so record
// is their only holder.
TEST(SyntaxData, OwnsItsTreesAndOrigin)
{
    qelSyntaxData nothing(nullptr, nullptr, qelSourceOrigin());
    EXPECT_EQ(nothing.getIncludeRoot(), nullptr);
    EXPECT_FALSE(nothing.getSourceOrigin().isFromBundle());

    auto trees = std::make_unique<TreeBuilder>("main.cpp", 1);
    trees->leaf(XML_STATEMENT, 1, 1, 1, 5, trees->includeRoot());
    xml_file_node_s* include = trees->includeRoot();
    xml_node_s* syntax = trees->syntaxRoot();
    trees->release();
    qelSyntaxData record(include, syntax, qelSourceOrigin("list.vis.0.source"));
    EXPECT_EQ(record.getIncludeRoot(), include);
    EXPECT_EQ(record.getSyntaxRoot(), syntax);
    EXPECT_EQ(record.getSourceOrigin().getBundlePath(), "list.vis.0.source");
    // The sanitizer build finds a leak or double free when the destructor gets it wrong.
}

} // namespace

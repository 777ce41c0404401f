#include "gui/fileinfo.h"
#include "gui/fileoutline.h"
#include "gui/includetrees.h"
#include "syntaxdata.h"

#include <gtest/gtest.h>

#include <string>

// The browser's entries as the tree control would show them, without a display.

namespace {

// One line per entry, indented by its depth: the text, the id of the file it stands for
// (include entries have id 0, files their own), and its marks.
std::string describe(const qelFileOutline& outline)
{
    std::string text;
    std::vector<int> depth;
    for (const qelFileOutlineEntry& e : outline) {
        depth.push_back(e.parent < 0 ? 0 : depth[static_cast<size_t>(e.parent)] + 1);
        text += std::string(2 * static_cast<size_t>(depth.back()), ' ') + e.text + " #" +
                std::to_string(e.file->id) + (e.bold ? " bold" : "") + (e.grey ? " grey" : "") +
                "\n";
    }
    return text;
}

struct OutlineCase
{
    const char* name;
    std::vector<IncludeShape> includes; // below src/main.c
    const char* tree;
    const char* list;
};

void PrintTo(const OutlineCase& c, std::ostream* out)
{
    *out << c.name;
}

const OutlineCase outlineCases[] = {
    {"NoIncludesShowsOnlyTheMainFile", {}, "main.c #1 bold\n", "main.c #1 bold\n"},
    {"InnerEntryStandsForItsFirstLeaf",
     {entry("src/main.c", 3, {withSyntax("src/x.h", 2)})},
     "main.c #1 bold\n"
     "  x.h, 3 #2\n",
     "main.c #1 bold\n"
     "  x.h (main.c, 3) #2\n"},
    {"LeafBelowTheRootNamesTheRootAndLineMinusOne",
     {withSyntax("src/x.h", 2)},
     "main.c #1 bold\n"
     "  x.h #2\n",
     "main.c #1 bold\n"
     "  x.h (main.c, -1) #2\n"},
    {"LaterLeafOfAnEntryGetsItsOwnEntry",
     {entry("src/main.c", 1, {withSyntax("x.h", 2), withSyntax("y.h", 3)})},
     "main.c #1 bold\n"
     "  x.h, 1 #2\n"
     "    y.h #3\n",
     "main.c #1 bold\n"
     "  x.h (main.c, 1) #2\n"
     "  y.h (main.c, 1) #3\n"},
    // The guard keeps the second inclusion empty: a grey entry leading to nothing goes.
    {"HeaderIncludedTwiceBehindAGuard",
     {entry("src/main.c", 1, {withSyntax("a.h", 2)}),
      entry("src/main.c", 2, {withSyntax("b.h", 3), entry("b.h", 1, {noSyntax("a.h", 4)})})},
     "main.c #1 bold\n"
     "  a.h, 1 #2\n"
     "  b.h, 2 #3\n",
     "main.c #1 bold\n"
     "  a.h (main.c, 1) #2\n"
     "  b.h (main.c, 2) #3\n"},
    {"HeaderIncludedTwiceIsTwoEntries",
     {entry("src/main.c", 1, {withSyntax("a.h", 2)}),
      entry("src/main.c", 2, {withSyntax("b.h", 3), entry("b.h", 1, {withSyntax("a.h", 4)})})},
     "main.c #1 bold\n"
     "  a.h, 1 #2\n"
     "  b.h, 2 #3\n"
     "    a.h, 1 #4\n",
     "main.c #1 bold\n"
     "  a.h (b.h, 1) #4\n"
     "  a.h (main.c, 1) #2\n"
     "  b.h (main.c, 2) #3\n"},
    {"GreyEntryLeadingToSyntaxStays",
     {entry("src/main.c", 1,
            {noSyntax("empty.h", 2), entry("empty.h", 4, {withSyntax("util.h", 3)})})},
     "main.c #1 bold\n"
     "  empty.h, 1 #2 grey\n"
     "    util.h, 4 #3\n",
     "main.c #1 bold\n"
     "  util.h (empty.h, 4) #3\n"},
    {"BranchWithoutSyntaxVanishes",
     {entry("src/main.c", 1,
            {noSyntax("empty.h", 2), entry("empty.h", 4, {noSyntax("other.h", 3)})}),
      entry("src/main.c", 2, {withSyntax("kept.h", 4)})},
     "main.c #1 bold\n"
     "  kept.h, 2 #4\n",
     "main.c #1 bold\n"
     "  kept.h (main.c, 2) #4\n"},
    // Tree mode drops an entry without leaf children whatever lies deeper; list mode still
    // finds the leaf.
    {"InnerNodeWithoutLeafChildVanishes",
     {entry("src/main.c", 1, {entry("x.h", 2, {withSyntax("deep.h", 2)})})},
     "main.c #1 bold\n",
     "main.c #1 bold\n"
     "  deep.h (x.h, 2) #2\n"},
    // Byte order (upper case first), then the includer's base name, then its line.
    {"ListOrderAndTieBreaks",
     {entry("src/main.c", 1, {withSyntax("alpha.h", 2)}),
      entry("src/main.c", 2, {withSyntax("Zeta.h", 3)}),
      entry("src/main.c", 3, {withSyntax("b.h", 4), entry("b.h", 5, {withSyntax("inc/c.h", 5)})}),
      entry("src/main.c", 6,
            {withSyntax("lib/a.h", 6), entry("lib/a.h", 9, {withSyntax("c.h", 7)}),
             entry("lib/a.h", 2, {withSyntax("other/c.h", 8)})})},
     "main.c #1 bold\n"
     "  alpha.h, 1 #2\n"
     "  Zeta.h, 2 #3\n"
     "  b.h, 3 #4\n"
     "    c.h, 5 #5\n"
     "  a.h, 6 #6\n"
     "    c.h, 9 #7\n"
     "    c.h, 2 #8\n",
     "main.c #1 bold\n"
     "  Zeta.h (main.c, 2) #3\n"
     "  a.h (main.c, 6) #6\n"
     "  alpha.h (main.c, 1) #2\n"
     "  b.h (main.c, 3) #4\n"
     "  c.h (a.h, 2) #8\n"
     "  c.h (a.h, 9) #7\n"
     "  c.h (b.h, 5) #5\n"},
};

class FileOutline : public ::testing::TestWithParam<OutlineCase>
{
};

TEST_P(FileOutline, TreeAndListMode)
{
    IncludeTree root = buildIncludeTree("src/main.c", GetParam().includes);
    qelFileOutline tree, list;
    addFileTree(tree, root.get(), nullptr);
    addFileList(list, root.get(), nullptr);
    EXPECT_EQ(describe(tree), GetParam().tree);
    EXPECT_EQ(describe(list), GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileOutline, ::testing::ValuesIn(outlineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileOutlineRecords, EveryEntryCarriesItsRecordAndEntriesFollowTheirParents)
{
    IncludeTree first = buildIncludeTree("one.c", {entry("one.c", 1, {withSyntax("a.h", 2)})});
    IncludeTree second = buildIncludeTree("two.c", {withSyntax("b.h", 2)});
    qelSyntaxData one(nullptr, nullptr, qelSourceOrigin());
    qelSyntaxData two(nullptr, nullptr, qelSourceOrigin());
    qelFileOutline outline;
    addFileTree(outline, first.get(), &one);
    addFileTree(outline, second.get(), &two);
    ASSERT_EQ(describe(outline), "one.c #1 bold\n  a.h, 1 #2\ntwo.c #1 bold\n  b.h #2\n");
    const qelSyntaxData* expected[] = {&one, &one, &two, &two};
    for (size_t i = 0; i < outline.size(); ++i) {
        EXPECT_EQ(outline[i].record, expected[i]) << i;
        EXPECT_LT(outline[i].parent, static_cast<int>(i)) << i;
    }
}

// Include chains nest as deep as a structure file says; building the outline must not use
// the call stack for them. Every second file is without syntax, so half the entries are grey.
TEST(FileOutlineDepth, ChainOfAHundredThousandIncludes)
{
    const int depth = 100000;
    IncludeTree root = buildIncludeTree("main.c", {});
    static xml_node_s syntax{};
    xml_file_node_s* includer = root.get();
    for (int i = 0; i < depth; ++i) {
        xml_file_node_s* group = xml_add_include_file(includer, "x.h", 1, 0);
        includer = xml_add_include_file(group, "x.h", -1, i + 2);
        includer->first_node = i % 2 ? &syntax : nullptr;
        includer = group;
    }
    qelFileOutline tree, list;
    addFileTree(tree, root.get(), nullptr);
    addFileList(list, root.get(), nullptr);
    EXPECT_EQ(tree.size(), static_cast<size_t>(depth) + 1);
    EXPECT_EQ(tree.back().parent, depth - 1);
    EXPECT_FALSE(tree.back().grey);
    EXPECT_EQ(list.size(), static_cast<size_t>(depth / 2) + 1);
}

// The selected entry's texts, on one tree: src/main.c includes at line 3 a file that includes
// at line 7 a file without syntax; one more header lies directly below the root.
struct InfoCase
{
    const char* name;
    int node; // 0 root, 1 header, 2 the header's include, 3 the leaf below the root
    bool fullPath;
    qelFileInfo expected;
};

void PrintTo(const InfoCase& c, std::ostream* out)
{
    *out << c.name;
}

const InfoCase infoCases[] = {
    {"MainFileHasNoIncluder", 0, true, {"src/main.c", "src/main.c", "N/A", "", true}},
    {"HeaderIncludedByTheMainFile",
     1,
     true,
     {"inc/x.h", "inc/x.h", "src/main.c, line 3", "src/main.c", true}},
    {"BaseNamesKeepFullTips", 1, false, {"x.h", "inc/x.h", "main.c, line 3", "src/main.c", true}},
    {"FileWithoutSyntaxCannotBeDisplayed",
     2,
     false,
     {"y.h", "inc/y.h", "x.h, line 7", "inc/x.h", false}},
    {"LeafDirectlyBelowTheRoot", 3, false, {"z.h", "z.h", "N/A", "N/A", true}},
};

class FileInfo : public ::testing::TestWithParam<InfoCase>
{
};

TEST_P(FileInfo, Texts)
{
    IncludeTree root = buildIncludeTree(
        "src/main.c",
        {entry("src/main.c", 3,
               {withSyntax("inc/x.h", 2), entry("inc/x.h", 7, {noSyntax("inc/y.h", 3)})}),
         withSyntax("z.h", 4)});
    const xml_file_node_s* nodes[] = {root.get(), xml_find_file(root.get(), 2),
                                      xml_find_file(root.get(), 3), xml_find_file(root.get(), 4)};
    const qelFileInfo info = fileInfoOf(nodes[GetParam().node], GetParam().fullPath);
    const qelFileInfo& expected = GetParam().expected;
    EXPECT_EQ(info.fileText, expected.fileText);
    EXPECT_EQ(info.fileTip, expected.fileTip);
    EXPECT_EQ(info.includedFrom, expected.includedFrom);
    EXPECT_EQ(info.includedFromTip, expected.includedFromTip);
    EXPECT_EQ(info.canDisplay, expected.canDisplay);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileInfo, ::testing::ValuesIn(infoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResolveFileNode, EveryShapeOfNode)
{
    IncludeTree root = buildIncludeTree(
        "main.c", {entry("main.c", 1,
                         {withSyntax("a.h", 2), entry("a.h", 4, {withSyntax("b.h", 3)}),
                          entry(nullptr, 5, {withSyntax("c.h", 4)}), noSyntax(nullptr, 5)}),
                   entry("other.h", 2, {entry("other.h", 3, {withSyntax("d.h", 6)})})});
    const xml_file_node_s* top = root->children[0];
    const xml_file_node_s* leafA = top->children[0];
    const xml_file_node_s* innerA = top->children[1];
    const xml_file_node_s* unnamed = top->children[2];
    const xml_file_node_s* lost = root->children[1]->children[0];
    EXPECT_EQ(resolveFileNode(nullptr), nullptr);
    EXPECT_EQ(resolveFileNode(root.get()), root.get());
    EXPECT_EQ(resolveFileNode(leafA), leafA);
    // Just below the root an inner node stands for the main file.
    EXPECT_EQ(resolveFileNode(top), root.get());
    // Deeper, it is its parent's leaf of the same name.
    EXPECT_EQ(resolveFileNode(innerA), leafA);
    // Names are compared null-safely: a nameless entry finds the nameless leaf.
    EXPECT_EQ(resolveFileNode(unnamed), top->children[3]);
    EXPECT_EQ(resolveFileNode(lost), nullptr);
}

} // namespace

/*
 * Tests of the functions that decide what the canvas's right-click menus hold and what a chosen
 * query runs on. A MenuTrees fixture builds a small tree in which main includes util.h, holding an
 * include directive, a class and a statement. It maps short names to those files, nodes and
 * categories so case tables can name them. Parameterised cases build a selection by toggling named
 * items, add an optional block or unit file, call qelQueryMenuFor or qelColumnMenuFor, and compare
 * titles, item ids and query names. Further tests check how qelQueryInput chooses its input and
 * how qelUnitFileOf and qelQueryRoots map columns to main files.
 */
#include "vis/popupmenucontents.h"

#include "blocktree.h"
#include "categories.h"
#include "colorprofile.h"
#include "columncontrol.h"
#include "columnselection.h"
#include "model/parsedunit.h"
#include "model/testtrees.h"
#include "mouseviewdata.h"
#include "queries/query.h"
#include "vis/canvasmenuids.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// main.cpp holds a class, an include directive and a statement; it includes util.h.
class MenuTrees
{
public:
    // util must be stored before the statement inside it is created, because that call reads
    // files["util"]. That statement is not kept in nodes, so no case can select it or point at it.
    // Each named node gets the category a block tree would give it, which setBlock copies.
    MenuTrees()
    {
        files["main"] = trees.includeRoot;
        files["util"] = trees.include(trees.includeRoot, "util.h", 1, 2);
        trees.node(nullptr, XML_STATEMENT, 1, 1, 1, 5, {}, files["util"]);
        nodes["include"] = trees.node(nullptr, XML_INCLUDE_DIRECTIVE_QUOTED, 1, 1, 1, 18);
        nodes["class"] =
            trees.node(nullptr, XML_SIMPLE_DECLARATION, 3, 1, 9, 2, {{"type", "class"}});
        nodes["statement"] = trees.node(nullptr, XML_EXPRESSION_STATEMENT, 12, 1, 12, 9);
        categories["include"] = CATEGORY_QUOTED;
        categories["class"] = CATEGORY_CLASS;
        categories["statement"] = CATEGORY_EXPRESSION;
    }

    // Files are toggled before nodes into a fresh selection. map::at throws on an unknown name, so
    // a misspelt case fails instead of toggling a null pointer.
    qelSelection select(const std::vector<const char*>& fileNames,
                        const std::vector<const char*>& nodeNames)
    {
        qelSelection selection;
        for (const char* name : fileNames)
            selection.toggleFile(files.at(name));
        for (const char* name : nodeNames)
            selection.toggleSyntaxNode(nodes.at(name));
        return selection;
    }

    // A block as the block tree would give it for the named node.
    void setBlock(qelBlock* block, const std::string& name)
    {
        block->node = nodes.at(name);
        block->category = categories.at(name);
    }

    TestTrees trees;
    std::map<std::string, xml_file_node_s*> files;
    std::map<std::string, xml_node_s*> nodes;
    std::map<std::string, int> categories;
};

// Names are collected in menu order, so the comparisons check order as well as contents.
std::vector<std::string> queryNames(const qelQueryMenu& menu)
{
    std::vector<std::string> names;
    for (const qelQuery* query : menu.queries)
        names.push_back(query->getName());
    return names;
}

typedef std::vector<std::string> Texts;
// The queries expected for a class, whether it is pointed at or selected.
const Texts MEMBER_QUERIES{"public members", "protected members", "private members"};

struct QueryMenuCase
{
    const char* name;
    std::vector<const char*> files;
    std::vector<const char*> nodes;
    const char* block; // the node under the pointer; null for none
    // Whether qelQueryMenuFor returns true; title and queries are checked only when it does.
    bool shown;
    const char* title;
    Texts queries;
};

// PrintToStringParamName builds each test's name from this output, so case names must be unique
// and made only of letters, digits and underscores.
void PrintTo(const QueryMenuCase& c, std::ostream* out)
{
    *out << c.name;
}

class QueryMenuContents : public ::testing::TestWithParam<QueryMenuCase>
{
protected:
    MenuTrees trees;
};

// The block is passed only when the case names one. ASSERT stops a case whose menu is not shown
// before its title is read.
TEST_P(QueryMenuContents, TitleAndQueriesFollowTheSelectionOrTheBlock)
{
    const QueryMenuCase& c = GetParam();
    qelBlock block;
    if (c.block)
        trees.setBlock(&block, c.block);
    qelQueryMenu menu;
    ASSERT_EQ(qelQueryMenuFor(trees.select(c.files, c.nodes), c.block ? &block : nullptr, &menu),
              c.shown);
    if (!c.shown)
        return;
    EXPECT_EQ(menu.title, c.title);
    EXPECT_EQ(queryNames(menu), c.queries);
}

// A non-empty selection overrides the block under the pointer and titles the menu "Selection
// Queries". Otherwise the title is the block's category followed by " Queries". A file and a node
// selected together get no queries. A statement block still opens a menu, just an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryMenuContents,
    ::testing::Values(
        QueryMenuCase{"ClassBlock", {}, {}, "class", true, "class Queries", MEMBER_QUERIES},
        QueryMenuCase{"IncludeDirective",
                      {},
                      {},
                      "include",
                      true,
                      "quoted Queries",
                      {"open include file(s)"}},
        // Shown as "no queries" in the log by the canvas.
        QueryMenuCase{"statement", {}, {}, "statement", true, "expression Queries", {}},
        QueryMenuCase{"NothingUnderThePointer", {}, {}, nullptr, false, "", {}},
        QueryMenuCase{"SelectedClassOverAStatement",
                      {},
                      {"class"},
                      "statement",
                      true,
                      "Selection Queries",
                      MEMBER_QUERIES},
        QueryMenuCase{"SelectionAndNoBlock",
                      {},
                      {"include"},
                      nullptr,
                      true,
                      "Selection Queries",
                      {"open include file(s)"}},
        QueryMenuCase{"TwoSelectedFiles",
                      {"main", "util"},
                      {},
                      nullptr,
                      true,
                      "Selection Queries",
                      {"open all include files"}},
        QueryMenuCase{
            "FileAndNodeTogether", {"util"}, {"class"}, "class", true, "Selection Queries", {}}),
    ::testing::PrintToStringParamName());

struct ColumnMenuCase
{
    const char* name;
    std::vector<const char*> files;
    std::vector<const char*> nodes;
    const char* unitFile; // main file of the column under the pointer; null for none
    std::vector<int> itemIds;
    const char* title;
    Texts queries;
    // When true, clickedFile must equal the column's unit file; otherwise it must be null.
    bool takesUnitFile; // the queries run on the unit file
};

void PrintTo(const ColumnMenuCase& c, std::ostream* out)
{
    *out << c.name;
}

class ColumnMenuContents : public ::testing::TestWithParam<ColumnMenuCase>
{
protected:
    MenuTrees trees;
};

// A null unitFile stands for a press outside any column, and clickedFile is then compared with
// null.
TEST_P(ColumnMenuContents, CloseItemsAndQueries)
{
    const ColumnMenuCase& c = GetParam();
    const xml_file_node_s* unit = c.unitFile ? trees.files.at(c.unitFile) : nullptr;
    qelColumnMenu menu = qelColumnMenuFor(trees.select(c.files, c.nodes), unit);

    std::vector<int> ids;
    for (const qelMenuItem& item : menu.items)
        ids.push_back(item.id);
    EXPECT_EQ(ids, c.itemIds);
    EXPECT_EQ(menu.queries.title, c.title);
    EXPECT_EQ(queryNames(menu.queries), c.queries);
    EXPECT_EQ(menu.clickedFile, c.takesUnitFile ? unit : nullptr);
}

// "Close selected" appears only in the cases that select a file; those with only nodes or nothing
// selected get CLOSE_ONE_OR_ALL.
const std::vector<int> CLOSE_ONE_OR_ALL{ID_CLOSE_COLUMN, ID_CLOSE_ALL_COLUMNS};
const std::vector<int> EVERY_CLOSE{ID_CLOSE_COLUMN, ID_CLOSE_SELECTED_COLUMNS,
                                   ID_CLOSE_ALL_COLUMNS};

// With nothing selected the menu is titled "Queries" and offers the include query on the column's
// main file, or nothing when there is no column. Any selection, including a single class, leaves
// clickedFile null.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnMenuContents,
    ::testing::Values(
        ColumnMenuCase{"TwoSelectedFiles",
                       {"main", "util"},
                       {},
                       "main",
                       EVERY_CLOSE,
                       "Selection Queries",
                       {"open all include files"},
                       false},
        ColumnMenuCase{"NothingSelected",
                       {},
                       {},
                       "main",
                       CLOSE_ONE_OR_ALL,
                       "Queries",
                       {"open all include files"},
                       true},
        ColumnMenuCase{
            "NothingSelectedAndNoColumn", {}, {}, nullptr, CLOSE_ONE_OR_ALL, "Queries", {}, false},
        ColumnMenuCase{"ASelectedClass",
                       {},
                       {"class"},
                       "main",
                       CLOSE_ONE_OR_ALL,
                       "Selection Queries",
                       MEMBER_QUERIES,
                       false},
        ColumnMenuCase{"AFileAndANode",
                       {"util"},
                       {"class"},
                       "main",
                       EVERY_CLOSE,
                       "Selection Queries",
                       {},
                       false}),
    ::testing::PrintToStringParamName());

// Selecting a file gives all three close items even with no column under the pointer.
TEST(ColumnMenuItems, CarryTheirTextsAndHelp)
{
    MenuTrees trees;
    qelColumnMenu menu = qelColumnMenuFor(trees.select({"util"}, {}), nullptr);
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_STREQ(menu.items[0].text, "Close");
    EXPECT_STREQ(menu.items[0].help, "Closes column located under cursor");
    EXPECT_STREQ(menu.items[1].text, "Close selected");
    EXPECT_STREQ(menu.items[1].help, "Closes selected column(s)");
    EXPECT_STREQ(menu.items[2].text, "Close all");
    EXPECT_STREQ(menu.items[2].help, "Closes all columns");
}

// A non-empty selection is returned as it is and the block and file are dropped. An empty one
// yields the block's node plus the file passed in. A block without a node, or no block, yields
// nothing.
TEST(QueryInput, IsTheSelectionOrWhatTheMenuWasOpenedOn)
{
    MenuTrees trees;
    qelBlock block;
    trees.setBlock(&block, "class");
    const xml_file_node_s* util = trees.files["util"];

    qelSelection selected = trees.select({}, {"statement"});
    qelSelection input = qelQueryInput(selected, &block, util);
    ASSERT_EQ(input.getSyntaxNodeCount(), 1);
    EXPECT_EQ(input.getSyntaxNode(0), trees.nodes["statement"]);
    EXPECT_EQ(input.getFileCount(), 0);

    input = qelQueryInput(qelSelection(), &block, util);
    ASSERT_EQ(input.getSyntaxNodeCount(), 1);
    EXPECT_EQ(input.getSyntaxNode(0), trees.nodes["class"]);
    ASSERT_EQ(input.getFileCount(), 1);
    EXPECT_EQ(input.getFile(0), util);

    qelBlock root; // the root block has no node
    input = qelQueryInput(qelSelection(), &root, nullptr);
    EXPECT_EQ(input.getSyntaxNodeCount() + input.getFileCount(), 0);
    input = qelQueryInput(qelSelection(), nullptr, nullptr);
    EXPECT_EQ(input.getSyntaxNodeCount() + input.getFileCount(), 0);
}

// A column of an included file asks about its translation unit's main file; the roots are
// those main files, once each, in column order.
TEST(QueryRoots, AreTheMainFilesOfTheUnitsShown)
{
    initCategories();
    ParsedUnit a;
    ParsedUnit b;
    qelColorProfile profile;
    qelMouseViewData pointer;
    qelColumnSelection click;
    qelColumnControl columns(profile, pointer, click);
    // Column 0 shows util.h yet maps to b.main. The roots drop b.main's repeat at column 2 and
    // keep the order of first appearance.
    columns.addColumn(b.record, b.util);
    columns.addColumn(a.record, a.main);
    columns.addColumn(b.record, b.main);

    EXPECT_EQ(qelUnitFileOf(columns.getColumn(0)), b.main);
    EXPECT_EQ(qelUnitFileOf(columns.getColumn(1)), a.main);
    EXPECT_EQ(qelUnitFileOf(nullptr), nullptr);
    EXPECT_EQ(qelQueryRoots(columns), (std::vector<const xml_file_node_s*>{b.main, a.main}));

    // A syntax record with no root gives a column with no unit file.
    qelSyntaxData rootless(nullptr, nullptr, qelSourceOrigin());
    qelColumn column(&rootless, nullptr, nullptr, nullptr);
    EXPECT_EQ(qelUnitFileOf(&column), nullptr);

    // Every column is removed before the records it was built from are deleted.
    while (columns.getColumnCount() > 0)
        columns.removeColumn(0);
    delete a.record;
    delete b.record;
}

} // namespace

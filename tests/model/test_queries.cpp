/*
 * Runs the query table against a hand-built tree: a main file that includes util.h, which includes
 * deep.h, and empty.h; include directives; two classes whose members have each access keyword; and
 * one statement. Each query takes a selection of syntax nodes or files, and run answers a new
 * selection plus messages without touching its argument. The tests check which selections each
 * query applies to, which nodes or files it picks, in what order, and the exact message text.
 */
#include "queries/querytable.h"

#include "testtrees.h"

#include <gtest/gtest.h>

namespace {

// main.cpp includes util.h (line 1), which includes deep.h, and empty.h (line 2), which has
// no syntax; two classes with bodies (member_specification nodes).
class QueriesTest : public ::testing::Test
{
protected:
    QueriesTest()
    {
        xml_file_node_s* main = trees.includeRoot;
        util = trees.include(main, "util.h", 1, 2);
        deep = trees.include(util, "deep.h", 1, 4);
        empty = trees.include(main, "empty.h", 2, 3);
        // util.h and deep.h each get a statement, so they count as files with constructs; empty.h
        // gets none, which the messages below report.
        trees.node(nullptr, XML_STATEMENT, 1, 1, 1, 5, {}, util);
        trees.node(nullptr, XML_STATEMENT, 1, 1, 1, 5, {}, deep);

        quoted = trees.node(nullptr, XML_INCLUDE_DIRECTIVE_QUOTED, 1, 1, 1, 18);
        angled = trees.node(nullptr, XML_INCLUDE_DIRECTIVE_ANGLED, 2, 1, 2, 18);
        unmatched = trees.node(nullptr, XML_INCLUDE_DIRECTIVE_ANGLED, 7, 1, 7, 18);

        // One class is a simple declaration and the other a declaration, and both count as classes
        // through their "type" attribute.
        classA = trees.node(nullptr, XML_SIMPLE_DECLARATION, 10, 1, 20, 2, {{"type", "class"}});
        xml_node_s* membersA = trees.node(classA, XML_MEMBER_SPECIFICATION, 11, 1, 19, 1);
        publicA1 = member(membersA, 12, "public");
        publicA2 = member(membersA, 13, "public");
        member(membersA, 14, "private");
        xml_node_s* wrapper = trees.node(membersA, XML_STATEMENT, 15, 1, 16, 1);
        // Only members directly under a member specification count: this one is under a statement,
        // so classA has two public members, not three.
        member(wrapper, 15, "public"); // too deep to count
        classB = trees.node(nullptr, XML_DECLARATION, 30, 1, 40, 2, {{"type", "class"}});
        xml_node_s* membersB = trees.node(classB, XML_MEMBER_SPECIFICATION, 31, 1, 39, 1);
        publicB = member(membersB, 32, "public");
        member(membersB, 33, "protected");
        member(membersB, 34, "Public"); // the keyword is exact
        other = trees.node(nullptr, XML_EXPRESSION_STATEMENT, 50, 1, 50, 5);
    }

    xml_node_s* member(xml_node_s* parent, int line, const char* access)
    {
        return trees.node(parent, XML_MEMBER_DECLARATION, line, 5, line, 20, {{"access", access}});
    }

    static qelSelection nodes(std::initializer_list<const xml_node_s*> items)
    {
        qelSelection selection;
        for (const xml_node_s* item : items)
            selection.toggleSyntaxNode(item);
        return selection;
    }

    static qelSelection files(std::initializer_list<const xml_file_node_s*> items)
    {
        qelSelection selection;
        for (const xml_file_node_s* item : items)
            selection.toggleFile(item);
        return selection;
    }

    static qelQueryResult run(const qelQuery& query, const qelSelection& selection)
    {
        // The first argument is passed empty; only the selection bears on these tests.
        return query.run({}, selection);
    }

    static std::vector<std::string> messages(const char* line) { return {line}; }

    TestTrees trees;
    xml_file_node_s* util;
    xml_file_node_s* deep;
    xml_file_node_s* empty;
    xml_node_s* quoted;
    xml_node_s* angled;
    xml_node_s* unmatched;
    xml_node_s* classA;
    xml_node_s* publicA1;
    xml_node_s* publicA2;
    xml_node_s* classB;
    xml_node_s* publicB;
    xml_node_s* other;
};

TEST_F(QueriesTest, TheTableListsTheMenusInOrder)
{
    // The first three entries are the member queries, which Applicability checks through indices 0
    // to 2.
    const char* names[QUERY_COUNT] = {"public members", "protected members", "private members",
                                      "open include file(s)", "open all include files"};
    for (int i = 0; i < QUERY_COUNT; ++i)
        EXPECT_EQ(queryTable[i]->getName(), names[i]);
}

TEST_F(QueriesTest, Applicability)
{
    qelSelection mixed = nodes({classA});
    mixed.toggleFile(util);
    struct Case
    {
        const char* what;
        qelSelection selection;
        bool member, include, openAll;
    };
    // A query applies only when every item is of its kind: classes for the member queries, include
    // directives for includeQuery, files for openInclQuery. A null node or a mix of kinds makes
    // none apply.
    const Case cases[] = {
        {"nothing", qelSelection(), false, false, false},
        {"two classes", nodes({classA, classB}), true, false, false},
        {"a class and a statement", nodes({classA, other}), false, false, false},
        {"include directives", nodes({quoted, angled}), false, true, false},
        {"a null node", nodes({quoted, nullptr}), false, false, false},
        {"files", files({util, empty}), false, false, true},
        {"a file and a node", mixed, false, false, false},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(queryTable[i]->isApplicable(c.selection), c.member) << c.what << " " << i;
        EXPECT_EQ(includeQuery.isApplicable(c.selection), c.include) << c.what;
        EXPECT_EQ(openInclQuery.isApplicable(c.selection), c.openAll) << c.what;
    }
}

TEST_F(QueriesTest, MemberQueriesSelectTheMembersWithTheirKeyword)
{
    qelQueryResult result = run(publicQuery, nodes({classA, classB}));
    const qelSelection& selected = result.getSelection();
    ASSERT_EQ(selected.getSyntaxNodeCount(), 3);
    EXPECT_EQ(selected.getSyntaxNode(0), publicA1);
    EXPECT_EQ(selected.getSyntaxNode(1), publicA2);
    EXPECT_EQ(selected.getSyntaxNode(2), publicB);
    EXPECT_EQ(selected.getFileCount(), 0);
    EXPECT_EQ(result.getMessages(),
              messages("Query result: selected 3 public members in 2 classes\n"));

    EXPECT_EQ(run(protectedQuery, nodes({classA})).getMessages(),
              messages("Query result: selected 0 protected members in 1 class\n"));
    // classA has one private member, and the message counts the two selected nodes as classes even
    // though one of them is a statement.
    EXPECT_EQ(run(privateQuery, nodes({classA, other})).getMessages(),
              messages("Query result: selected 1 private members in 2 classes\n"));
}

TEST_F(QueriesTest, IncludeQueryCountsFilesWithAndWithoutConstructs)
{
    // The quoted directive reaches util.h, which has constructs, and the angled one reaches
    // empty.h, which has none: both files are selected, and the message counts one of each.
    qelQueryResult result = run(includeQuery, nodes({quoted, angled}));
    ASSERT_EQ(result.getSelection().getFileCount(), 2);
    EXPECT_EQ(result.getSelection().getFile(0), util);
    EXPECT_EQ(result.getSelection().getFile(1), empty);
    EXPECT_EQ(result.getMessages(),
              messages("Query result: selected 1 file, 1 file did not contain any syntactical "
                       "constructs\n"));

    // The unmatched directive selects no file, yet the message counts it as a file without
    // constructs.
    result = run(includeQuery, nodes({quoted, unmatched}));
    EXPECT_EQ(result.getSelection().getFileCount(), 1);
    EXPECT_EQ(result.getMessages(),
              messages("Query result: selected 1 file, 1 file did not contain any syntactical "
                       "constructs\n"));

    EXPECT_EQ(run(includeQuery, nodes({quoted})).getMessages(),
              messages("Query result: selected 1 file\n"));
    EXPECT_TRUE(run(includeQuery, nodes({classA})).getMessages().empty());
}

TEST_F(QueriesTest, IncludeQueryTogglesAFileReachedTwice)
{
    xml_node_s* again = trees.node(nullptr, XML_INCLUDE_DIRECTIVE_QUOTED, 1, 3, 1, 18);
    qelQueryResult result = run(includeQuery, nodes({quoted, again}));
    EXPECT_EQ(result.getSelection().getFileCount(), 0);
    EXPECT_EQ(result.getMessages(), messages("Query result: selected 2 files\n"));

    // Directives in an included file look in that file's group.
    xml_node_s* inUtil = trees.node(nullptr, XML_INCLUDE_DIRECTIVE_ANGLED, 1, 1, 1, 9, {}, util);
    result = run(includeQuery, nodes({inUtil}));
    ASSERT_EQ(result.getSelection().getFileCount(), 1);
    EXPECT_EQ(result.getSelection().getFile(0), deep);
}

TEST_F(QueriesTest, ADirectiveWithoutFileEndsTheRunWithoutAMessage)
{
    xml_node_s* stray = trees.node(nullptr, XML_INCLUDE_DIRECTIVE_QUOTED, 2, 1, 2, 9);
    stray->file = nullptr;
    // The run stops at the directive without a file, so the angled directive after it is never
    // handled: only util.h is selected.
    qelQueryResult result = run(includeQuery, nodes({quoted, stray, angled}));
    EXPECT_EQ(result.getSelection().getFileCount(), 1);
    EXPECT_TRUE(result.getMessages().empty());
}

TEST_F(QueriesTest, OpenAllIncludesSelectsIncludedFilesWithConstructs)
{
    // Only files included directly by the selected one are candidates, and only those with
    // constructs are kept: util.h but not empty.h or deep.h.
    qelQueryResult result = run(openInclQuery, files({trees.includeRoot}));
    ASSERT_EQ(result.getSelection().getFileCount(), 1);
    EXPECT_EQ(result.getSelection().getFile(0), util);
    EXPECT_EQ(result.getMessages(), messages("Query result: selected 1 file\n"));

    result = run(openInclQuery, files({util}));
    ASSERT_EQ(result.getSelection().getFileCount(), 1);
    EXPECT_EQ(result.getSelection().getFile(0), deep);

    result = run(openInclQuery, files({empty}));
    EXPECT_EQ(result.getSelection().getFileCount(), 0);
    EXPECT_EQ(result.getMessages(), messages("Query result: selected 0 files\n"));

    // Two selected files of one group reach the same includes twice.
    xml_file_node_s* sibling = xml_add_include_file(util->parent, "twin.h", -1, 9);
    // util.h and twin.h both reach deep.h, which is toggled twice and ends up unselected.
    result = run(openInclQuery, files({util, sibling}));
    EXPECT_EQ(result.getSelection().getFileCount(), 0);
}

TEST_F(QueriesTest, RunsLeaveTheirArgumentAlone)
{
    qelSelection selection = nodes({classA});
    qelQueryResult result = run(publicQuery, selection);
    EXPECT_EQ(selection.getSyntaxNodeCount(), 1);
    EXPECT_EQ(selection.getSyntaxNode(0), classA);
    // The result holds classA's two public members while the argument still holds classA.
    EXPECT_EQ(result.getSelection().getSyntaxNodeCount(), 2);
}

} // namespace

/*
 * Checks the syntax-tree and include-tree module. Nodes are built through the global xml_cursor
 * with xml_push_node and xml_pop_node beneath xml_syntax_root, and each node is tied to an
 * xml_file_node_s of the include tree. The fixture builds the file tree, calls xml_init, and only
 * then attaches the main file to the new root; TearDown frees both trees through the globals and
 * sets all three to null, so each test starts from a clean state. The tests cover positions and
 * nesting, the dropping ("shredding") of duplicate and open-ended nodes together with the clearing
 * of files' first_node, attributes, type-name lookup, include-file search, the merging of detached
 * nodes, and freeing without recursion.
 */
#include "trees/xmlrep.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds trees through the module's cursor; frees whatever it built.
class TreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = xml_new_file_root("main.cpp", 1);
        header = xml_add_include_file(file, "util.h", 3, 2);
        // xml_init makes a fresh root and points the cursor at it; the root starts without
        // positions or a file name, as RootStartsWithoutPositionsAndIsNeverShredded checks.
        xml_init();
        xml_syntax_root->file = file;
    }
    void TearDown() override
    {
        // Both trees are freed, then the globals are nulled so that no later test can reach freed
        // memory through them.
        xml_free_tree(xml_syntax_root);
        xml_free_file_tree(xml_include_root);
        xml_syntax_root = nullptr;
        xml_include_root = nullptr;
        xml_cursor = nullptr;
    }

    void push(int type, int line, int column, xml_file_node_s* in)
    {
        // The start location carries the file node's name, or null when the node has no file.
        xml_loc_s start{line, column, in ? in->name : nullptr};
        xml_push_node(type, &start, in);
    }
    void pop(int type, int line, int column)
    {
        // The end location never carries a file name; only the start location names the file.
        xml_loc_s end{line, column, nullptr};
        xml_pop_node(type, &end, 0);
    }
    // A node without children.
    void leaf(int type, int l1, int c1, int l2, int c2, xml_file_node_s* in)
    {
        // Push then pop with nothing in between, so the node is closed with no children.
        push(type, l1, c1, in);
        pop(type, l2, c2);
    }

    xml_node_s* root() { return xml_syntax_root; }

    xml_file_node_s* file = nullptr;
    xml_file_node_s* header = nullptr;
};

TEST_F(TreeTest, PushedNodesKeepPositionsFileAndNesting)
{
    push(XML_SIMPLE_DECLARATION, 5, 1, file);
    leaf(XML_LINE_COMMENT, 1, 1, 1, 20, header);
    pop(XML_SIMPLE_DECLARATION, 9, 2);

    ASSERT_EQ(root()->child_count, 1);
    xml_node_s* decl = root()->children[0];
    EXPECT_EQ(decl->parent, root());
    EXPECT_EQ(decl->start_line, 5);
    EXPECT_EQ(decl->start_column, 1);
    EXPECT_EQ(decl->end_line, 9);
    EXPECT_EQ(decl->end_column, 2);
    EXPECT_EQ(decl->file_name, file->name);
    ASSERT_EQ(decl->child_count, 1);
    EXPECT_EQ(decl->children[0]->file, header);
    // first_node records the first node pushed in each file, here one per file.
    EXPECT_EQ(file->first_node, decl);
    EXPECT_EQ(header->first_node, decl->children[0]);
    // The pops were balanced, so the cursor is back at the root.
    EXPECT_EQ(xml_cursor, root());
}

TEST_F(TreeTest, DuplicateSiblingOfAnotherTypeIsDroppedWithItsSubtree)
{
    // The later node has the same file, start and end as this one but a different type, so it is
    // dropped at its pop together with its identifier child.
    leaf(XML_STATEMENT, 2, 1, 2, 10, file);
    push(XML_EXPRESSION_STATEMENT, 2, 1, file);
    leaf(XML_IDENTIFIER, 2, 3, 2, 4, file);
    pop(XML_EXPRESSION_STATEMENT, 2, 10);

    ASSERT_EQ(root()->child_count, 1);
    EXPECT_EQ(root()->children[0]->type, XML_STATEMENT);
    EXPECT_EQ(xml_cursor, root());

    // Same extent in another file is no duplicate.
    leaf(XML_STATEMENT, 2, 1, 2, 10, header);
    EXPECT_EQ(root()->child_count, 2);
}

// An end column of -1 at pop marks the node open-ended: it and its identifier are discarded, and
// the cursor goes back to the enclosing compound statement.
TEST_F(TreeTest, OpenEndedNodeIsDroppedAndCursorReturnsToParent)
{
    push(XML_COMPOUND_STATEMENT, 1, 1, file);
    push(XML_STATEMENT, 2, 1, file);
    leaf(XML_IDENTIFIER, 2, 2, 2, 3, file);
    pop(XML_STATEMENT, 2, -1);
    EXPECT_EQ(xml_cursor->type, XML_COMPOUND_STATEMENT);
    EXPECT_EQ(xml_cursor->child_count, 0);
    pop(XML_COMPOUND_STATEMENT, 3, 1);
    EXPECT_EQ(xml_cursor, root());
}

TEST_F(TreeTest, ShreddedFirstNodeIsClearedAndRetakenByTheNextNode)
{
    // This node is the header's first node; shredding it resets first_node to null, so the next
    // header node can take the slot.
    push(XML_STATEMENT, 2, 1, header);
    pop(XML_STATEMENT, 2, -1);
    EXPECT_EQ(header->first_node, nullptr);

    leaf(XML_STATEMENT, 4, 1, 4, 8, header);
    EXPECT_EQ(header->first_node, root()->children[0]);
}

TEST_F(TreeTest, ShreddingClearsFirstNodesOfDescendants)
{
    // The header's first node lies inside a main-file node that is discarded.
    push(XML_SIMPLE_DECLARATION, 5, 1, file);
    leaf(XML_LINE_COMMENT, 1, 1, 1, 20, header);
    // The -1 end column drops the declaration, and first_node is cleared in both files, including
    // the header, whose node lay below it.
    pop(XML_SIMPLE_DECLARATION, 9, -1);
    EXPECT_EQ(root()->child_count, 0);
    EXPECT_EQ(file->first_node, nullptr);
    EXPECT_EQ(header->first_node, nullptr);
}

TEST_F(TreeTest, TypeMismatchPrintsAndKeepsTheCursor)
{
    push(XML_COMPOUND_STATEMENT, 1, 1, file);
    // The wrong-type pop below must neither close this node nor move the cursor away from it.
    xml_node_s* open = xml_cursor;
    testing::internal::CaptureStdout();
    pop(XML_BLOCK_COMMENT, 1, 5);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "..\\..\\..\\src\\trees\\xmlrep, (xml_pop_node, 518): error: node has "
                   "incorrect type (have block_comment, need compound_statement);\n");
    EXPECT_EQ(xml_cursor, open);

    // A type outside the table prints a placeholder, not a null string.
    testing::internal::CaptureStdout();
    pop(XML_TYPE_UNKNOWN, 1, 5);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("have unknown, need compound_statement"), std::string::npos);
    // Closes the node with its correct type so that TearDown sees a balanced tree.
    pop(XML_COMPOUND_STATEMENT, 1, 5);
}

TEST_F(TreeTest, PoppingTheRootLeavesTheCursorOnIt)
{
    // The root has no parent, so popping it leaves the cursor where it is.
    pop(XML_TYPE_UNKNOWN, 1, 1);
    EXPECT_EQ(xml_cursor, root());
}

TEST_F(TreeTest, RootStartsWithoutPositionsAndIsNeverShredded)
{
    EXPECT_EQ(root()->type, XML_TYPE_UNKNOWN);
    EXPECT_EQ(root()->start_line, -1);
    EXPECT_EQ(root()->start_column, -1);
    EXPECT_EQ(root()->end_line, -1);
    EXPECT_EQ(root()->end_column, -1);
    EXPECT_EQ(root()->parent, nullptr);
    EXPECT_EQ(root()->child_count, 0);
    EXPECT_EQ(root()->attr_count, 0);
    EXPECT_EQ(root()->file_name, nullptr);
    // Shredding at the root does nothing: the cursor and xml_syntax_root both still point at the
    // root.
    xml_shred_node();
    EXPECT_EQ(xml_cursor, root());
    EXPECT_EQ(xml_syntax_root, root());
}

TEST_F(TreeTest, AttributesKeepTheFirstValue)
{
    push(XML_SIMPLE_DECLARATION, 1, 1, file);
    xml_add_cursor_attr("type", "class");
    // A second value for an existing name is ignored, so the node keeps two attributes and "type"
    // stays "class".
    xml_add_cursor_attr("type", "struct");
    xml_add_cursor_attr("access", "public");
    xml_node_s* node = xml_cursor;
    EXPECT_EQ(node->attr_count, 2);
    EXPECT_STREQ(xml_get_attr(node, "type"), "class");
    EXPECT_TRUE(xml_attr_equals(node, "type", "class"));
    // Value and name comparisons are case-sensitive.
    EXPECT_FALSE(xml_attr_equals(node, "type", "Class"));
    EXPECT_FALSE(xml_has_attr(node, "Type"));
    EXPECT_EQ(xml_get_attr(node, "missing"), nullptr);
    // Each accessor accepts a null node, answering false or null; xml_add_attr on null adds
    // nothing.
    EXPECT_FALSE(xml_has_attr(nullptr, "type"));
    EXPECT_FALSE(xml_attr_equals(nullptr, "type", "class"));
    EXPECT_EQ(xml_get_attr(nullptr, "type"), nullptr);
    xml_add_attr(nullptr, "x", "y");

    testing::internal::CaptureStdout();
    // xml_attr_exists checks the cursor node. The captured output shows one trace line for the
    // found name and none for the missing one.
    EXPECT_EQ(xml_attr_exists("access"), 1);
    EXPECT_EQ(xml_attr_exists("line"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "xml_attr_exists: (access) for node simple_declaration, having (access, public)\n");
    pop(XML_SIMPLE_DECLARATION, 1, 9);
}

TEST(TypeNames, LookupIsExact)
{
    // Lookup matches whole names exactly, so a prefix of a table name is unknown.
    EXPECT_EQ(xml_type_of_name("function_definition"), XML_TYPE_UNKNOWN);
    EXPECT_EQ(xml_type_of_name("function_definition_ad"), 34);
    EXPECT_EQ(xml_type_of_name("simple_declaration"), 0);
    EXPECT_EQ(xml_type_of_name("macro_call"), 37);
    EXPECT_EQ(xml_type_of_name("Macro_call"), XML_TYPE_UNKNOWN);
    EXPECT_EQ(xml_type_of_name(nullptr), XML_TYPE_UNKNOWN);
    // The name table has a null entry at XML_TYPE_COUNT. Every type below that index maps back to
    // itself, while XML_TYPE_UNKNOWN prints as "unknown".
    EXPECT_EQ(xml_type_names[XML_TYPE_COUNT], nullptr);
    EXPECT_STREQ(xml_type_name(XML_TYPE_UNKNOWN), "unknown");
    for (int type = 0; type < XML_TYPE_COUNT; ++type)
        EXPECT_EQ(xml_type_of_name(xml_type_names[type]), type);
}

TEST(IncludeTree, FindFileTakesTheFirstMatchDepthFirst)
{
    xml_file_node_s* root = xml_new_file_root("main.cpp", 1);
    xml_file_node_s* entry = xml_add_include_file(root, "main.cpp", 2, 0);
    xml_file_node_s* deep = xml_add_include_file(entry, "a.h", -1, 7);
    xml_file_node_s* later = xml_add_include_file(root, "b.h", 9, 7);
    // Two nodes share id 7. The depth-first search visits entry's subtree before its later
    // sibling, so it returns deep; searching from later itself returns later.
    EXPECT_EQ(xml_find_file(root, 7), deep);
    EXPECT_EQ(xml_find_file(later, 7), later);
    EXPECT_EQ(xml_find_file(root, 1), root);
    EXPECT_EQ(xml_find_file(root, 42), nullptr);
    EXPECT_EQ(xml_find_file(nullptr, 1), nullptr);
    EXPECT_EQ(xml_add_include_file(nullptr, "x", 1, 1), nullptr);
    EXPECT_EQ(root->include_line, -1);
    EXPECT_EQ(entry->include_line, 2);
    EXPECT_EQ(deep->parent, entry);

    // A null name is kept as null rather than rejected.
    xml_file_node_s* nameless = xml_add_include_file(root, nullptr, 1, 3);
    EXPECT_EQ(nameless->name, nullptr);
    xml_free_file_tree(root);
    // Reset so that no later test reaches this freed tree through the global.
    xml_include_root = nullptr;
}

// A detached node with a position, for the merge helpers.
xml_node_s* detached(int type, int l1, int c1, int l2, int c2, xml_file_node_s* file)
{
    // The node is pushed under the current cursor and then unlinked by hand. It is the parent's
    // last child, so decrementing child_count removes it. Its end is set directly, so no pop-time
    // duplicate or open-end check runs, and the caller owns the returned node.
    xml_node_s* saved = xml_cursor;
    xml_loc_s start{l1, c1, file->name};
    xml_push_node(type, &start, file);
    xml_node_s* node = xml_cursor;
    node->end_line = l2;
    node->end_column = c2;
    saved->child_count--; // take it off the node it was pushed under
    node->parent = nullptr;
    xml_cursor = saved;
    return node;
}

TEST_F(TreeTest, InsertNodeGoesBeforeTheLaterChild)
{
    push(XML_COMPOUND_STATEMENT, 1, 1, file);
    leaf(XML_STATEMENT, 2, 1, 2, 9, file);
    leaf(XML_STATEMENT, 6, 1, 6, 9, file);
    pop(XML_COMPOUND_STATEMENT, 8, 1);
    xml_node_s* block = root()->children[0];

    xml_node_s* middle = detached(XML_LINE_COMMENT, 4, 1, 4, 12, file);
    EXPECT_EQ(xml_insert_node(middle, block, true), 0);
    ASSERT_EQ(block->child_count, 3);
    EXPECT_EQ(block->children[1], middle);
    EXPECT_EQ(middle->parent, block);

    // 6:3 to 6:4 lies inside the child spanning 6:1 to 6:9, so the insert descends into that child
    // instead of adding a sibling.
    xml_node_s* inner = detached(XML_IDENTIFIER, 6, 3, 6, 4, file);
    EXPECT_EQ(xml_insert_node(inner, block, true), 0);
    EXPECT_EQ(block->children[2]->child_count, 1);

    xml_node_s* after = detached(XML_LINE_COMMENT, 20, 1, 20, 5, file);
    // These nodes are not placed: the results are 1 for a node after every child, -1 for one
    // before every child, and -2 for one in another file. They stay detached and are freed here.
    EXPECT_EQ(xml_insert_node(after, block, false), 1);
    xml_node_s* before = detached(XML_LINE_COMMENT, 0, 1, 0, 5, file);
    EXPECT_EQ(xml_insert_node(before, block, false), -1);
    xml_node_s* elsewhere = detached(XML_LINE_COMMENT, 4, 1, 4, 5, header);
    EXPECT_EQ(xml_insert_node(elsewhere, block, false), -2);
    xml_free_tree(after);
    xml_free_tree(before);
    xml_free_tree(elsewhere);
}

TEST_F(TreeTest, InsertChildRefusesPositionsOutsideTheChildren)
{
    leaf(XML_STATEMENT, 2, 1, 2, 9, file);
    leaf(XML_STATEMENT, 6, 1, 6, 9, file);
    xml_node_s* last = detached(XML_LINE_COMMENT, 8, 1, 8, 12, file);
    // With two children the valid indexes are 0 to 2. Both 3 and -1 are refused, as is a null
    // node, and none of these calls touches the node's parent.
    xml_insert_child(last, root(), 3);
    xml_insert_child(last, root(), -1);
    xml_insert_child(nullptr, root(), 0);
    EXPECT_EQ(root()->child_count, 2);
    EXPECT_EQ(last->parent, nullptr);
    xml_insert_child(last, root(), 2);
    ASSERT_EQ(root()->child_count, 3);
    EXPECT_EQ(root()->children[2], last);
    EXPECT_EQ(last->parent, root());
}

TEST_F(TreeTest, MergeNodeUsesTheFilesFirstNode)
{
    leaf(XML_STATEMENT, 2, 1, 2, 9, file);
    leaf(XML_STATEMENT, 6, 1, 6, 9, file);
    xml_node_s* comment = detached(XML_LINE_COMMENT, 4, 1, 4, 12, file);
    xml_node_s* list[] = {comment};
    xml_node_list_s nodes{list, 1};
    xml_merge_nodes(&nodes);
    ASSERT_EQ(root()->child_count, 3);
    EXPECT_EQ(root()->children[1], comment);

    testing::internal::CaptureStderr();
    // A null node and a node with no file each print one error to stderr and are not inserted; the
    // second node stays detached and is freed below.
    xml_merge_node(nullptr);
    comment = detached(XML_LINE_COMMENT, 4, 1, 4, 12, file);
    comment->file = nullptr;
    xml_merge_node(comment);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[error]: xml_merge_node: invalid node\n"
              "[error]: xml_merge_node: node has no filestack\n");
    xml_free_tree(comment);
}

TEST_F(TreeTest, MemberBodiesMoveToTheirPlaceInTheClass)
{
    push(XML_SIMPLE_DECLARATION, 1, 1, file);
    xml_add_cursor_attr("type", "class");
    push(XML_MEMBER_SPECIFICATION, 2, 1, file);
    leaf(XML_MEMBER_DECLARATION, 3, 1, 3, 20, file);
    leaf(XML_MEMBER_DECLARATION, 5, 1, 5, 20, file);
    pop(XML_MEMBER_SPECIFICATION, 6, 1);
    // The function body closes as a sibling of the member specification, at 3:10 to 3:19, inside
    // the extent of the first member declaration (3:1 to 3:20).
    leaf(XML_FUNCTION_BODY, 3, 10, 3, 19, file);
    pop(XML_SIMPLE_DECLARATION, 7, 2);

    // The body is moved under the member declaration whose extent contains it, which leaves the
    // class declaration with only its member specification.
    xml_merge_member_bodies();
    xml_node_s* decl = root()->children[0];
    ASSERT_EQ(decl->child_count, 1);
    xml_node_s* first = decl->children[0]->children[0];
    ASSERT_EQ(first->child_count, 1);
    EXPECT_EQ(first->children[0]->type, XML_FUNCTION_BODY);
}

TEST(TreeFreeing, DeepAndWideTreesFreeWithoutRecursion)
{
    xml_file_node_s* file = xml_new_file_root("deep.cpp", 1);
    xml_init();
    const int depth = 200000;
    // 200000 nodes are pushed and never popped, so each one nests inside the previous one; a
    // recursive free would need one stack frame per level.
    for (int i = 0; i < depth; ++i) {
        xml_loc_s start{i + 1, 1, file->name};
        xml_push_node(XML_STATEMENT, &start, file);
    }
    // 1000 leaves go under the deepest node, to also test a wide level.
    for (int i = 0; i < 1000; ++i) {
        xml_loc_s start{depth + i, 1, file->name};
        xml_push_node(XML_IDENTIFIER, &start, file);
        xml_loc_s end{depth + i, 2, nullptr};
        xml_pop_node(XML_IDENTIFIER, &end, 0);
    }
    EXPECT_EQ(xml_cursor->child_count, 1000);
    xml_free_tree(xml_syntax_root);

    xml_file_node_s* parent = file;
    for (int i = 0; i < depth; ++i)
        parent = xml_add_include_file(parent, "h.h", i, i + 2);
    xml_free_file_tree(file);
    xml_syntax_root = nullptr;
    xml_include_root = nullptr;
    xml_cursor = nullptr;
}

} // namespace

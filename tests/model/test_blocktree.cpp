#include "blocktree.h"

#include "bytebuffer.h"
#include "categories.h"
#include "colorprofile.h"
#include "testtrees.h"
#include "textbuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <string>

namespace {

std::unique_ptr<qelTextBuffer> textOf(const std::string& bytes)
{
    qelByteBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    auto text = std::make_unique<qelTextBuffer>(buffer);
    buffer.free();
    return text;
}

class BlockTreeTest : public ::testing::Test
{
protected:
    void SetUp() override { initCategories(); }

    qelBlock* buildTree(const std::string& source)
    {
        text = textOf(source);
        tree.build(trees.includeRoot);
        return tree.computeExtents(text.get());
    }

    TestTrees trees;
    qelColorProfile profile;
    qelBlockTree tree{profile};
    std::unique_ptr<qelTextBuffer> text;
};

TEST_F(BlockTreeTest, ANodeOfSeveralCategoriesBecomesAChainOfBlocks)
{
    xml_node_s* member =
        trees.node(nullptr, XML_MEMBER_DECLARATION, 1, 1, 3, 2, {{"type", "class"}});
    xml_node_s* loop = trees.node(member, XML_ITERATION_STATEMENT, 2, 3, 2, 20, {{"type", "for"}});
    buildTree("class A {\n  for (;;) {}\n};\n");

    qelBlock* root = tree.getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isRoot);
    EXPECT_EQ(root->category, -1);
    EXPECT_EQ(root->node, nullptr);
    ASSERT_EQ(root->children.size(), 1u);
    qelBlock* outer = root->children[0];
    EXPECT_EQ(outer->category, CATEGORY_CLASS_MEMBER);
    EXPECT_EQ(outer->node, member);
    ASSERT_EQ(outer->children.size(), 1u);
    qelBlock* inner = outer->children[0];
    EXPECT_EQ(inner->category, CATEGORY_CLASS);
    EXPECT_EQ(inner->node, member);
    EXPECT_EQ(inner->parent, outer);
    ASSERT_EQ(inner->children.size(), 1u);
    qelBlock* iteration = inner->children[0];
    EXPECT_EQ(iteration->category, CATEGORY_ITERATION);
    ASSERT_EQ(iteration->children.size(), 1u);
    EXPECT_EQ(iteration->children[0]->category, CATEGORY_FOR);
    EXPECT_EQ(iteration->children[0]->node, loop);
    EXPECT_EQ(iteration->children[0]->startColumn, 3);
    EXPECT_EQ(iteration->children[0]->endColumn, 20);

    EXPECT_EQ(root->depth, 4);
    EXPECT_EQ(outer->depth, 4);
    EXPECT_EQ(iteration->children[0]->depth, 1);
}

TEST_F(BlockTreeTest, TheBodyOfALoopHangsBelowItsInnermostBlock)
{
    xml_node_s* loop = trees.node(nullptr, XML_ITERATION_STATEMENT, 1, 1, 3, 1, {{"type", "for"}});
    trees.node(loop, XML_CONDITION, 1, 8, 1, 8);
    xml_node_s* body = trees.node(loop, XML_COMPOUND_STATEMENT, 1, 12, 3, 1);
    buildTree("for (;x;) {\n  f();\n}\n");

    ASSERT_EQ(tree.getRoot()->children.size(), 1u);
    qelBlock* iteration = tree.getRoot()->children[0];
    EXPECT_EQ(iteration->category, CATEGORY_ITERATION);
    ASSERT_EQ(iteration->children.size(), 1u);
    qelBlock* forBlock = iteration->children[0];
    EXPECT_EQ(forBlock->category, CATEGORY_FOR);
    EXPECT_EQ(forBlock->node, loop);
    ASSERT_EQ(forBlock->children.size(), 2u);
    EXPECT_EQ(forBlock->children[0]->category, CATEGORY_CONDITION);
    EXPECT_EQ(forBlock->children[1]->node, body);
    EXPECT_EQ(forBlock->children[1]->parent, forBlock);
}

TEST_F(BlockTreeTest, ForeignSubtreesAreSkippedAndUncategorisedNodesAreTransparent)
{
    xml_file_node_s* header = trees.include(trees.includeRoot, "util.h", 1, 2);
    xml_node_s* body = trees.node(nullptr, XML_FUNCTION_BODY, 2, 1, 6, 1); // no category
    xml_node_s* jump = trees.node(body, XML_JUMP_STATEMENT, 3, 5, 3, 12);
    xml_node_s* foreign = trees.node(body, XML_COMPOUND_STATEMENT, 1, 1, 9, 1, {}, header);
    trees.node(foreign, XML_JUMP_STATEMENT, 4, 5, 4, 12); // ours, but below a foreign node
    xml_node_s* comment = trees.node(body, XML_LINE_COMMENT, 5, 5, 5, 9);
    buildTree("\n{\n    return;\n    break;\n    // x\n}\n");

    qelBlock* root = tree.getRoot();
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->node, jump);
    qelBlock* commentBlock = root->children[1];
    EXPECT_EQ(commentBlock->node, comment);
    EXPECT_EQ(commentBlock->category, CATEGORY_COMMENT);
    ASSERT_EQ(commentBlock->children.size(), 1u);
    EXPECT_EQ(commentBlock->children[0]->category, CATEGORY_LINE);
}

TEST_F(BlockTreeTest, WithoutFileOrConstructsThereIsNoBlock)
{
    EXPECT_EQ(tree.computeExtents(nullptr), nullptr);
    tree.build(nullptr);
    EXPECT_EQ(tree.getRoot(), nullptr);
    EXPECT_EQ(tree.findBlock(1, 1), nullptr);

    qelBlock* root = buildTree("int x;\n"); // the file holds no syntax node
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->children.empty());
    EXPECT_EQ(root->depth, 0);
    EXPECT_EQ(root->left, -1);
    EXPECT_EQ(root->right, 0);
    EXPECT_EQ(tree.findBlock(1, 1), nullptr);
}

// Line 3 is 9 bytes long; line 4 is 10 bytes with its first non-blank byte at column 4;
// line 5 starts at column 0.
const char* const exampleText = "\n\nabcdefghi\n    abcdef\nx\n";

TEST_F(BlockTreeTest, ExtentsFollowTheTextOfTheMiddleLines)
{
    trees.node(nullptr, XML_COMPOUND_STATEMENT, 3, 9, 5, 1);
    qelBlock* root = buildTree(exampleText);
    qelBlock* block = root->children.at(0);
    EXPECT_EQ(block->left, 0);
    EXPECT_EQ(block->right, 10);
    EXPECT_EQ(block->depth, 1);
    EXPECT_EQ(block->visibleDepth, 1);
    // The root reaches one column right of its child and keeps its own left of -1.
    EXPECT_EQ(root->left, -1);
    EXPECT_EQ(root->right, 11);
}

TEST_F(BlockTreeTest, LinesWithoutVisibleCharactersDoNotWidenTheBlock)
{
    trees.node(nullptr, XML_COMPOUND_STATEMENT, 1, 5, 4, 5);
    qelBlock* root = buildTree("    {\n \t            \n  \xc3\xa9\xff\x7f          \n    }\n");
    qelBlock* block = root->children.at(0);
    EXPECT_EQ(block->left, 4);  // the last line's first non-blank column
    EXPECT_EQ(block->right, 5); // the first line's length
}

TEST_F(BlockTreeTest, ParentsReachBeyondTheirChildrenAndCountDepths)
{
    xml_node_s* outer = trees.node(nullptr, XML_COMPOUND_STATEMENT, 1, 1, 3, 1);
    xml_node_s* statement = trees.node(outer, XML_STATEMENT, 2, 3, 2, 30);
    trees.node(statement, XML_EXPRESSION_STATEMENT, 2, 3, 2, 30);
    profile.setVisible(CATEGORY_STATEMENT, false);
    qelBlock* root = buildTree("{\n  f();\n}\n");

    qelBlock* compound = root->children.at(0);
    qelBlock* statementBlock = compound->children.at(0);
    EXPECT_EQ(statementBlock->right, 31);
    EXPECT_EQ(compound->right, 32);
    EXPECT_EQ(compound->depth, 3);
    EXPECT_EQ(compound->visibleDepth, 2);
    EXPECT_EQ(root->depth, 3);
    EXPECT_EQ(root->visibleDepth, 2);

    // Depths follow the profile when asked afresh, the stored ones only when recomputed.
    profile.setVisible(CATEGORY_STATEMENT, true);
    EXPECT_EQ(tree.getVisibleDepth(compound), 3);
    EXPECT_EQ(tree.getDepth(compound), 3);
    EXPECT_EQ(tree.getDepth(statementBlock), 2);
    EXPECT_EQ(tree.getVisibleDepth(root), 3);
    EXPECT_EQ(compound->visibleDepth, 2);
    tree.computeDepths();
    EXPECT_EQ(compound->visibleDepth, 3);
    EXPECT_EQ(compound->right, 32);
}

TEST_F(BlockTreeTest, ABlockEndingBeforeItStartsStillGetsExtentsAndChildren)
{
    xml_node_s* broken = trees.node(nullptr, XML_COMPOUND_STATEMENT, 4, 3, 2, 7);
    trees.node(broken, XML_JUMP_STATEMENT, 3, 1, 3, 12);
    testing::internal::CaptureStderr();
    qelBlock* root = buildTree("a\nb\nc\nd\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: resize\n");

    qelBlock* block = root->children.at(0);
    EXPECT_EQ(block->left, 0);   // from its child
    EXPECT_EQ(block->right, 13); // one beyond its child
    EXPECT_EQ(block->depth, 2);
    EXPECT_EQ(block->children.at(0)->left, 0);
    EXPECT_EQ(block->children.at(0)->right, 12);
}

// A walk finds the first sibling that reaches a line without looking at those before it.
TEST_F(BlockTreeTest, SiblingsReachTheLastLineOfAnyBeforeThem)
{
    // Statements on lines 1-3, 4, 5-9 (broken: it ends on line 2) and 10.
    xml_node_s* body = trees.node(nullptr, XML_COMPOUND_STATEMENT, 1, 1, 12, 1);
    trees.node(body, XML_JUMP_STATEMENT, 1, 3, 3, 9);
    trees.node(body, XML_JUMP_STATEMENT, 4, 3, 4, 9);
    trees.node(body, XML_JUMP_STATEMENT, 5, 3, 2, 9);
    trees.node(body, XML_JUMP_STATEMENT, 10, 3, 10, 9);
    testing::internal::CaptureStderr();
    qelBlock* root = buildTree(std::string(12, '\n'));
    testing::internal::GetCapturedStderr();
    const qelBlock* block = root->children.at(0);
    ASSERT_EQ(block->children.size(), 4u);
    EXPECT_EQ(block->children[0]->reach, 3);
    EXPECT_EQ(block->children[1]->reach, 4);
    EXPECT_EQ(block->children[2]->reach, INT_MAX) << "a broken block reaches everywhere";
    EXPECT_EQ(block->children[3]->reach, INT_MAX) << "and so do those after it";
    EXPECT_EQ(block->reach, 12);

    const struct
    {
        int line;
        size_t first;
    } cases[] = {{-5, 0}, {1, 0}, {3, 0}, {4, 1}, {5, 2}, {11, 2}, {INT_MAX, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(firstChildReaching(*block, c.line), c.first) << "line " << c.line;
    EXPECT_EQ(firstChildReaching(*block->children[0], 1), 0u) << "no children";
    qelBlock unmeasured;
    EXPECT_EQ(unmeasured.reach, INT_MAX) << "a block without extents is never passed by";
}

TEST_F(BlockTreeTest, FindBlockFollowsTheThreePartShape)
{
    xml_node_s* outer = trees.node(nullptr, XML_STATEMENT, 2, 1, 6, 1);
    xml_node_s* compound = trees.node(outer, XML_COMPOUND_STATEMENT, 3, 9, 5, 1);
    xml_node_s* inner = trees.node(compound, XML_JUMP_STATEMENT, 4, 5, 4, 10);
    buildTree(std::string(exampleText) + "}\n");
    qelBlock* outerBlock = tree.getRoot()->children.at(0);
    ASSERT_EQ(outerBlock->children.at(0)->right, 11); // one beyond the inner block
    ASSERT_EQ(outerBlock->right, 12);
    struct Case
    {
        int line, column;
        const xml_node_s* expected;
    };
    const Case cases[] = {
        {3, 8, outer},     // first line, left of the start column: the enclosing block
        {3, 9, compound},  // first line
        {3, 11, compound}, // first line, up to right
        {3, 12, outer},    // beyond right
        {4, 0, compound},  // middle line at left (0-based) compared with a 1-based column
        {4, -1, nullptr},  // left of every block
        {4, 5, inner},     // the deeper block wins
        {4, 10, inner},    {4, 11, compound}, // right of the inner block
        {5, 1, compound},                     // last line up to the end column
        {5, 2, outer},     {2, 1, outer},     // the outer block's first line
        {2, 13, nullptr},  {6, 1, outer},     // the outer block's last line
        {6, 2, nullptr},   {1, 1, nullptr},   {7, 1, nullptr},
    };
    for (const Case& c : cases) {
        qelBlock* found = tree.findBlock(c.line, c.column);
        EXPECT_EQ(found ? found->node : nullptr, c.expected) << c.line << ":" << c.column;
    }
}

TEST_F(BlockTreeTest, FindBlockPassesThroughInvisibleCategories)
{
    xml_node_s* statement = trees.node(nullptr, XML_STATEMENT, 1, 1, 3, 1);
    xml_node_s* expression = trees.node(statement, XML_EXPRESSION_STATEMENT, 2, 1, 2, 4);
    buildTree("{\nf();\n}\n");
    profile.setVisible(CATEGORY_STATEMENT, false);
    EXPECT_EQ(tree.findBlock(1, 1), nullptr);
    EXPECT_EQ(tree.findBlock(2, 2)->node, expression);
    profile.setVisible(CATEGORY_EXPRESSION, false);
    EXPECT_EQ(tree.findBlock(2, 2), nullptr);
    profile.setVisible(CATEGORY_STATEMENT, true);
    EXPECT_EQ(tree.findBlock(2, 2)->node, statement);
}

TEST_F(BlockTreeTest, AConstTreeAnswersHitsAndWhatIsShown)
{
    xml_node_s* jump = trees.node(nullptr, XML_JUMP_STATEMENT, 1, 1, 1, 8);
    qelBlock* root = buildTree("return;\n");
    const qelBlockTree& shown = tree;
    const qelBlock* block = shown.findBlock(1, 3);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->node, jump);
    EXPECT_TRUE(shown.isShown(*block));
    EXPECT_FALSE(shown.isShown(*root));
    profile.setVisible(static_cast<unsigned>(block->category), false);
    EXPECT_FALSE(shown.isShown(*block));
    qelBlock uncategorised;
    EXPECT_FALSE(shown.isShown(uncategorised));
}

TEST_F(BlockTreeTest, AmongOverlappingSiblingsTheEarlierWins)
{
    xml_node_s* first = trees.node(nullptr, XML_JUMP_STATEMENT, 1, 1, 1, 8);
    trees.node(nullptr, XML_EXPRESSION_STATEMENT, 1, 3, 1, 12);
    buildTree("abcdefghijkl\n");
    EXPECT_EQ(tree.findBlock(1, 5)->node, first);
    EXPECT_EQ(tree.findBlock(1, 10)->node->type, XML_EXPRESSION_STATEMENT);
}

TEST_F(BlockTreeTest, OwnsOnlyItsOwnBlocks)
{
    trees.node(nullptr, XML_JUMP_STATEMENT, 1, 1, 1, 8);
    qelBlock* root = buildTree("return;\n");
    qelBlockTree other(profile);
    other.build(trees.includeRoot);
    EXPECT_TRUE(tree.owns(root->children.at(0)));
    EXPECT_TRUE(tree.owns(root));
    EXPECT_FALSE(other.owns(root->children.at(0)));
    EXPECT_FALSE(tree.owns(nullptr));
}

} // namespace

namespace {

// The hit test written as the plain recursive search it answers for.
const qelBlock* referenceFind(const qelBlock* block, int line, int column,
                              const qelColorProfile& profile)
{
    for (const qelBlock* child : block->children)
        if (const qelBlock* found = referenceFind(child, line, column, profile))
            return found;
    if (block->isRoot || !profile.isVisible(static_cast<unsigned>(block->category)))
        return nullptr;
    return block->covers(line, column) ? block : nullptr;
}

TEST_F(BlockTreeTest, FindBlockAgreesWithTheRecursiveSearchOnRandomTrees)
{
    std::mt19937 random(12345);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int types[] = {XML_STATEMENT,     XML_COMPOUND_STATEMENT, XML_JUMP_STATEMENT,
                         XML_FUNCTION_BODY, XML_LINE_COMMENT,       XML_IDENTIFIER};
    for (int round = 0; round < 40; ++round) {
        TestTrees random_trees;
        std::vector<xml_node_s*> nodes{nullptr};
        for (int i = 0; i < 30; ++i) {
            xml_node_s* parent =
                nodes[static_cast<size_t>(pick(0, static_cast<int>(nodes.size()) - 1))];
            int startLine = pick(1, 10);
            int endLine = pick(0, 4) == 0 ? pick(1, 10) : startLine + pick(0, 3);
            nodes.push_back(random_trees.node(parent, types[pick(0, 5)], startLine, pick(1, 12),
                                              endLine, pick(1, 14)));
        }
        std::string source;
        for (int line = 0; line < 12; ++line)
            source += std::string(static_cast<size_t>(pick(0, 4)), ' ') +
                      std::string(static_cast<size_t>(pick(0, 12)), 'x') + "\n";
        auto roundText = textOf(source);
        qelColorProfile roundProfile;
        qelBlockTree roundTree(roundProfile);
        testing::internal::CaptureStderr(); // broken extents report themselves
        roundTree.build(random_trees.includeRoot);
        roundTree.computeExtents(roundText.get());
        testing::internal::GetCapturedStderr();
        for (int hidden = 0; hidden < 3; ++hidden) {
            for (int line = 0; line <= 14; ++line)
                for (int column = -1; column <= 18; ++column)
                    ASSERT_EQ(roundTree.findBlock(line, column),
                              referenceFind(roundTree.getRoot(), line, column, roundProfile))
                        << "round " << round << " at " << line << ":" << column;
            roundProfile.setVisible(static_cast<unsigned>(pick(0, CATEGORY_COUNT - 1)), false);
            roundProfile.setVisible(CATEGORY_STATEMENT, hidden != 0);
        }
    }
}

// An else-if chain as the front end writes it: each if's else holds a statement that holds
// the next if, so the nesting grows by several levels per branch.
TEST_F(BlockTreeTest, DeepNestingAndManySiblingsNeedNoRecursion)
{
    const int branches = 40000;
    std::string source;
    xml_node_s* parent = nullptr;
    std::vector<xml_node_s*> ifs;
    for (int i = 1; i <= branches; ++i) {
        source += "else if (x) f();\n";
        xml_node_s* statement = trees.node(parent, XML_STATEMENT, i, 1, branches, 16);
        xml_node_s* selection =
            trees.node(statement, XML_SELECTION_STATEMENT, i, 6, branches, 16, {{"type", "if"}});
        trees.node(selection, XML_CONDITION, i, 10, i, 10);
        ifs.push_back(selection);
        parent = selection;
    }
    const int siblings = 100000;
    xml_node_s* space =
        trees.node(nullptr, XML_NAMESPACE_BODY, branches + 1, 1, branches + siblings, 20);
    for (int i = 1; i <= siblings; ++i) {
        source += "int member;\n";
        trees.node(space, XML_STATEMENT, branches + i, 1, branches + i, 11);
    }
    qelBlock* root = buildTree(source);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->children.size(), 1u + siblings);
    EXPECT_EQ(root->depth, 3 * branches + 1); // statement, selection, if; a condition last
    EXPECT_EQ(tree.getDepth(root), root->depth);
    tree.computeDepths();

    qelBlock* found = tree.findBlock(branches, 10);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->category, CATEGORY_CONDITION);
    found = tree.findBlock(branches, 7);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->node, ifs.back());
    EXPECT_EQ(found->category, CATEGORY_IF);
    found = tree.findBlock(branches + siblings / 2, 3);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->startLine, branches + siblings / 2);
    EXPECT_TRUE(tree.owns(found));
}

} // namespace

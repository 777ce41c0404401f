/*
 * Checks how qelBlockTree turns syntax nodes into a tree of category blocks, measures each block's
 * columns against a text buffer, counts depths, and answers hit tests. Tests describe nodes
 * through TestTrees; BlockTreeTest::buildTree then builds from the unit's include root and
 * computes extents over the given source, in that order. Plain recursive versions of the hit test
 * and of the block walk serve as references, and random trees are checked against them.
 * InterleavedUnitTest builds one tree per included file, once from a qelBlockTreeStarts index and
 * once alone, and both must match the reference walk.
 */
#include "blocktree.h"

#include "blocktreestarts.h"
#include "bytebuffer.h"
#include "categories.h"
#include "colorprofile.h"
#include "testtrees.h"
#include "textbuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Wraps the bytes in a byte buffer only long enough to construct the text from it; the byte buffer
// is freed before returning, so callers hold only the text.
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
    // Category set-up runs before each test, so every build below starts from it.
    void SetUp() override { initCategories(); }

    // Replaces the text, builds blocks from every node registered under the unit's include root,
    // then measures them against that text; the root comes back from computeExtents. Nodes must be
    // added to trees before the call.
    qelBlock* buildTree(const std::string& source)
    {
        text = textOf(source);
        tree.build(trees.includeRoot);
        return tree.computeExtents(text.get());
    }

    TestTrees trees;
    qelColorProfile profile;
    // Declared after profile so the profile exists when the tree is constructed; the tests that
    // change visibility after building show the tree keeps reading it.
    qelBlockTree tree{profile};
    // Kept by the fixture so the text measured by buildTree lives for the whole test.
    std::unique_ptr<qelTextBuffer> text;
};

TEST_F(BlockTreeTest, ANodeOfSeveralCategoriesBecomesAChainOfBlocks)
{
    // Node arguments are parent, type, start line and column, end line and column, then
    // attributes; a member declaration of type class gives two nested blocks, as checked below.
    xml_node_s* member =
        trees.node(nullptr, XML_MEMBER_DECLARATION, 1, 1, 3, 2, {{"type", "class"}});
    xml_node_s* loop = trees.node(member, XML_ITERATION_STATEMENT, 2, 3, 2, 20, {{"type", "for"}});
    buildTree("class A {\n  for (;;) {}\n};\n");

    qelBlock* root = tree.getRoot();
    ASSERT_NE(root, nullptr);
    // The root stands for no node: category -1 and marked isRoot.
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

    // Depth counts blocks from here down to the deepest, itself included: for 1, iteration 2,
    // inner 3, outer 4. The root does not count itself, so it equals its deepest child.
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
    // The loop's children attach below the innermost block of its chain, so the condition and the
    // body hang from FOR rather than ITERATION, in node order.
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
    // The last argument puts this statement in util.h, so it and everything below it are left out
    // of this file's tree.
    xml_node_s* foreign = trees.node(body, XML_COMPOUND_STATEMENT, 1, 1, 9, 1, {}, header);
    trees.node(foreign, XML_JUMP_STATEMENT, 4, 5, 4, 12); // ours, but below a foreign node
    xml_node_s* comment = trees.node(body, XML_LINE_COMMENT, 5, 5, 5, 9);
    buildTree("\n{\n    return;\n    break;\n    // x\n}\n");

    qelBlock* root = tree.getRoot();
    // The uncategorised body adds no block, so its own children hang straight from the root; the
    // foreign subtree adds none, leaving the jump and the comment.
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->node, jump);
    qelBlock* commentBlock = root->children[1];
    EXPECT_EQ(commentBlock->node, comment);
    EXPECT_EQ(commentBlock->category, CATEGORY_COMMENT);
    ASSERT_EQ(commentBlock->children.size(), 1u);
    // A line comment gives a COMMENT block with a LINE block inside it.
    EXPECT_EQ(commentBlock->children[0]->category, CATEGORY_LINE);
}

TEST_F(BlockTreeTest, WithoutFileOrConstructsThereIsNoBlock)
{
    // Measuring before any build, or building from no file, leaves no root, and the hit test then
    // finds nothing.
    EXPECT_EQ(tree.computeExtents(nullptr), nullptr);
    tree.build(nullptr);
    EXPECT_EQ(tree.getRoot(), nullptr);
    EXPECT_EQ(tree.findBlock(1, 1), nullptr);

    qelBlock* root = buildTree("int x;\n"); // the file holds no syntax node
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->children.empty());
    // An empty root has depth 0, left -1 and right 0; with children its right moves one past
    // theirs, as the next test shows.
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
    // Neither middle line moves left below 4 or right past 5, though both are longer than five
    // bytes.
    qelBlock* block = root->children.at(0);
    EXPECT_EQ(block->left, 4);  // the last line's first non-blank column
    EXPECT_EQ(block->right, 5); // the first line's length
}

TEST_F(BlockTreeTest, ParentsReachBeyondTheirChildrenAndCountDepths)
{
    xml_node_s* outer = trees.node(nullptr, XML_COMPOUND_STATEMENT, 1, 1, 3, 1);
    xml_node_s* statement = trees.node(outer, XML_STATEMENT, 2, 3, 2, 30);
    trees.node(statement, XML_EXPRESSION_STATEMENT, 2, 3, 2, 30);
    // Hiding statements before the build lowers the stored visible depths but not the depths or
    // extents.
    profile.setVisible(CATEGORY_STATEMENT, false);
    qelBlock* root = buildTree("{\n  f();\n}\n");

    qelBlock* compound = root->children.at(0);
    qelBlock* statementBlock = compound->children.at(0);
    // Each parent reaches one column past its child: the expression ends at 30, the statement
    // reaches 31 and the compound 32.
    EXPECT_EQ(statementBlock->right, 31);
    EXPECT_EQ(compound->right, 32);
    // Compound, statement and expression make depth 3; with statements hidden only two count as
    // visible, and the root carries both numbers up.
    EXPECT_EQ(compound->depth, 3);
    EXPECT_EQ(compound->visibleDepth, 2);
    EXPECT_EQ(root->depth, 3);
    EXPECT_EQ(root->visibleDepth, 2);

    // Depths follow the profile when asked afresh, the stored ones only when recomputed.
    profile.setVisible(CATEGORY_STATEMENT, true);
    EXPECT_EQ(tree.getVisibleDepth(compound), 3);
    EXPECT_EQ(tree.getDepth(compound), 3);
    // The statement block counts itself and the expression below it: 2.
    EXPECT_EQ(tree.getDepth(statementBlock), 2);
    EXPECT_EQ(tree.getVisibleDepth(root), 3);
    EXPECT_EQ(compound->visibleDepth, 2);
    tree.computeDepths();
    EXPECT_EQ(compound->visibleDepth, 3);
    // Recomputing depths leaves the extents as they were.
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
    // Depth still counts the jump below it: 2.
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
    // Twelve empty lines cover every node's lines; the broken statement's error goes to the
    // captured stderr and is discarded.
    qelBlock* root = buildTree(std::string(12, '\n'));
    testing::internal::GetCapturedStderr();
    const qelBlock* block = root->children.at(0);
    ASSERT_EQ(block->children.size(), 4u);
    // Each reach is the last end line of this sibling and every one before it: 3, then 4; the
    // third ends before it starts, so it and everything after reach INT_MAX.
    EXPECT_EQ(block->children[0]->reach, 3);
    EXPECT_EQ(block->children[1]->reach, 4);
    EXPECT_EQ(block->children[2]->reach, INT_MAX) << "a broken block reaches everywhere";
    EXPECT_EQ(block->children[3]->reach, INT_MAX) << "and so do those after it";
    // The parent's own reach is its end line, 12.
    EXPECT_EQ(block->reach, 12);

    const struct
    {
        int line;
        size_t first;
    } cases[] = {{-5, 0}, {1, 0}, {3, 0}, {4, 1}, {5, 2}, {11, 2}, {INT_MAX, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(firstChildReaching(*block, c.line), c.first) << "line " << c.line;
    // With no children the answer is 0, the size of the empty list.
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
    // The compound's lines give right 10 and the jump inside pushes it to 11; the outer block
    // reaches 12.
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
    // A block covers its first line from the start column to right, its middle lines from left to
    // right, and its last line from left up to the end column; the deepest covering block wins, so
    // 3:12 falls to the outer block's middle line and 2:13 to nothing.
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
    // Visibility is read at query time, so no rebuild is needed after these changes.
    profile.setVisible(CATEGORY_STATEMENT, false);
    EXPECT_EQ(tree.findBlock(1, 1), nullptr);
    EXPECT_EQ(tree.findBlock(2, 2)->node, expression);
    profile.setVisible(CATEGORY_EXPRESSION, false);
    EXPECT_EQ(tree.findBlock(2, 2), nullptr);
    profile.setVisible(CATEGORY_STATEMENT, true);
    // With the expression still hidden, the shown statement around it is the answer.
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
    // The root is not shown.
    EXPECT_FALSE(shown.isShown(*root));
    profile.setVisible(static_cast<unsigned>(block->category), false);
    EXPECT_FALSE(shown.isShown(*block));
    qelBlock uncategorised;
    // A default-constructed block is not shown either.
    EXPECT_FALSE(shown.isShown(uncategorised));
}

TEST_F(BlockTreeTest, AmongOverlappingSiblingsTheEarlierWins)
{
    xml_node_s* first = trees.node(nullptr, XML_JUMP_STATEMENT, 1, 1, 1, 8);
    trees.node(nullptr, XML_EXPRESSION_STATEMENT, 1, 3, 1, 12);
    buildTree("abcdefghijkl\n");
    // Both top-level blocks cover column 5 and the one added first is returned; column 10 lies
    // only in the second.
    EXPECT_EQ(tree.findBlock(1, 5)->node, first);
    EXPECT_EQ(tree.findBlock(1, 10)->node->type, XML_EXPRESSION_STATEMENT);
}

TEST_F(BlockTreeTest, OwnsOnlyItsOwnBlocks)
{
    trees.node(nullptr, XML_JUMP_STATEMENT, 1, 1, 1, 8);
    qelBlock* root = buildTree("return;\n");
    // A second tree built from the same nodes holds its own blocks, so it does not own the first
    // tree's.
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
    // Children are searched in order before the block itself, so the first covering block found is
    // the deepest and earliest; the root and hidden blocks are passed through but never returned.
    for (const qelBlock* child : block->children)
        if (const qelBlock* found = referenceFind(child, line, column, profile))
            return found;
    if (block->isRoot || !profile.isVisible(static_cast<unsigned>(block->category)))
        return nullptr;
    return block->covers(line, column) ? block : nullptr;
}

TEST_F(BlockTreeTest, FindBlockAgreesWithTheRecursiveSearchOnRandomTrees)
{
    // A fixed seed keeps every round the same from run to run.
    std::mt19937 random(12345);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int types[] = {XML_STATEMENT,     XML_COMPOUND_STATEMENT, XML_JUMP_STATEMENT,
                         XML_FUNCTION_BODY, XML_LINE_COMMENT,       XML_IDENTIFIER};
    for (int round = 0; round < 40; ++round) {
        TestTrees random_trees;
        // The null entry lets nodes be added at the top level; later picks may attach to any node
        // made so far.
        std::vector<xml_node_s*> nodes{nullptr};
        for (int i = 0; i < 30; ++i) {
            xml_node_s* parent =
                nodes[static_cast<size_t>(pick(0, static_cast<int>(nodes.size()) - 1))];
            int startLine = pick(1, 10);
            // One end line in five is drawn freely and may fall before the start line, giving
            // broken blocks.
            int endLine = pick(0, 4) == 0 ? pick(1, 10) : startLine + pick(0, 3);
            nodes.push_back(random_trees.node(parent, types[pick(0, 5)], startLine, pick(1, 12),
                                              endLine, pick(1, 14)));
        }
        std::string source;
        // Twelve lines of up to four spaces and up to twelve x's, so queries land on blank,
        // indented and short lines.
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
            // Pass 0 uses the profile as constructed; pass 1 has one random category and
            // statements hidden; pass 2 hides a second random category as well and shows
            // statements again.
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
        // Every branch ends on the last branch line, so each block contains all later branches and
        // the nesting is as deep as the chain.
        xml_node_s* statement = trees.node(parent, XML_STATEMENT, i, 1, branches, 16);
        xml_node_s* selection =
            trees.node(statement, XML_SELECTION_STATEMENT, i, 6, branches, 16, {{"type", "if"}});
        trees.node(selection, XML_CONDITION, i, 10, i, 10);
        ifs.push_back(selection);
        // Each if is the parent of the next branch's statement.
        parent = selection;
    }
    const int siblings = 100000;
    // The namespace body adds no block, so its statements become root children beside the first
    // branch.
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
    // getDepth recounts down the whole chain and must agree with the stored depth.
    EXPECT_EQ(tree.getDepth(root), root->depth);
    tree.computeDepths();

    // Column 10 on the last branch line is its condition, at the bottom of the chain.
    qelBlock* found = tree.findBlock(branches, 10);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->category, CATEGORY_CONDITION);
    // Column 7 lies in the last if but not in its condition.
    found = tree.findBlock(branches, 7);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->node, ifs.back());
    EXPECT_EQ(found->category, CATEGORY_IF);
    // A middle sibling among 100000 is found by its start line.
    found = tree.findBlock(branches + siblings / 2, 3);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->startLine, branches + siblings / 2);
    EXPECT_TRUE(tree.owns(found));
}

} // namespace

namespace {

// The blocks of a file as the plain recursive walk gives them: from the children of the
// parent of the file's first node (or that node alone), skipping other files' subtrees, one
// block per matching category row with the first match outermost.
struct ReferenceBlock
{
    const xml_node_s* node;
    int category;
    std::vector<ReferenceBlock> children;
};

// Skips a node, with its whole subtree, when it is null or belongs to another file. Each category
// row the node matches adds a block inside the previous one, so the first match is outermost; the
// node's children go below the innermost block, or straight below the caller's block when no row
// matches.
void referenceAdd(const xml_node_s* node, ReferenceBlock& below, int fileId)
{
    if (!node || !node->file || node->file->id != fileId)
        return;
    ReferenceBlock* innermost = &below;
    for (const qelCategoryInfo& row : categoryInfo) {
        if (row.predicate(node)) {
            innermost->children.push_back(ReferenceBlock{node, row.index, {}});
            innermost = &innermost->children.back();
        }
    }
    for (int i = 0; i < node->child_count; ++i)
        referenceAdd(node->children[i], *innermost, fileId);
}

// Starts from every child of the first node's parent in order, so the file's nodes before and
// after it among those siblings count too; a first node without a parent is walked alone, and a
// file with no first node gives a bare root.
ReferenceBlock referenceBlocks(const xml_file_node_s* file)
{
    ReferenceBlock root{nullptr, -1, {}};
    const xml_node_s* first = file->first_node;
    if (first && first->parent)
        for (int i = 0; i < first->parent->child_count; ++i)
            referenceAdd(first->parent->children[i], root, file->id);
    else if (first)
        referenceAdd(first, root, file->id);
    return root;
}

// One line per block in pre-order: its depth, category, and node by the label given to it.
template <typename Block, typename Children>
void describeBlocks(const Block& block, int depth, Children children,
                    const std::map<const xml_node_s*, std::string>& labels, std::string& text)
{
    // Indentation is the depth in spaces; labels.at throws for a node with no label, which fails
    // the test.
    text += std::string(static_cast<size_t>(depth), ' ') + std::to_string(block.category) + " " +
            (block.node ? labels.at(block.node) : "root") + "\n";
    for (const Block& child : children(block))
        describeBlocks(child, depth + 1, children, labels, text);
}

std::string describe(const ReferenceBlock& root,
                     const std::map<const xml_node_s*, std::string>& labels)
{
    std::string text;
    describeBlocks(
        root, 0, [](const ReferenceBlock& block) { return block.children; }, labels, text);
    return text;
}

std::string describe(const qelBlock* root, const std::map<const xml_node_s*, std::string>& labels)
{
    std::string text;
    // No tree describes as an empty string, while the reference always has a root line.
    if (!root)
        return text;
    // Wraps child pointers as references so the shared template can iterate const blocks.
    auto children = [](const qelBlock& block) {
        std::vector<std::reference_wrapper<const qelBlock>> list;
        for (const qelBlock* child : block.children)
            list.push_back(*child);
        return list;
    };
    describeBlocks(*root, 0, children, labels, text);
    return text;
}

// A unit whose files interleave: main.cpp (id 1) includes a.h (2) and b.h (3) at the top
// level, members.inc (4) inside a class body, and other.h, which the front end gave the id
// of a.h again. Each file's nodes get a label.
class InterleavedUnitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initCategories();
        newUnit();
    }

    // Builds a fresh unit with the same six files and forgets old labels, so each random round
    // starts clean.
    void newUnit()
    {
        trees = std::make_unique<TestTrees>();
        main = trees->includeRoot;
        a = trees->include(main, "a.h", 1, 2);
        b = trees->include(main, "b.h", 2, 3);
        members = trees->include(a, "members.inc", 3, 4);
        other = trees->include(b, "other.h", 4, 2);
        empty = trees->include(main, "empty.h", 5, 5);
        labels.clear();
    }
    xml_node_s* node(const std::string& label, xml_node_s* parent, int type, xml_file_node_s* file,
                     TestTrees::Attributes attributes = {})
    {
        // Each labelled node takes the next line, columns 1 to 9, so lines follow the order of
        // creation.
        int line = static_cast<int>(labels.size()) + 1;
        xml_node_s* created = trees->node(parent, type, line, 1, line, 9, attributes, file);
        labels[created] = label;
        return created;
    }
    // Every file's tree built as a column would, from the unit's index, and on its own.
    void expectReferenceBlocks(const qelBlockTreeStarts& starts)
    {
        // Both ways of building must match the reference for every file, including empty.h, which
        // has no nodes.
        for (xml_file_node_s* file : {main, a, b, members, other, empty}) {
            const std::string expected = describe(referenceBlocks(file), labels);
            qelBlockTree fromIndex(profile);
            fromIndex.build(file, starts);
            EXPECT_EQ(describe(fromIndex.getRoot(), labels), expected) << file->name;
            qelBlockTree alone(profile);
            alone.build(file);
            EXPECT_EQ(describe(alone.getRoot(), labels), expected) << file->name;
        }
    }

    std::unique_ptr<TestTrees> trees;
    xml_file_node_s* main = nullptr;
    xml_file_node_s* a = nullptr;
    xml_file_node_s* b = nullptr;
    xml_file_node_s* members = nullptr; // included inside a class body
    xml_file_node_s* other = nullptr;   // given a.h's id again
    xml_file_node_s* empty = nullptr;   // without syntax
    std::map<const xml_node_s*, std::string> labels;
    qelColorProfile profile;
};

TEST_F(InterleavedUnitTest, EveryFileGetsTheBlocksOfThePlainWalk)
{
    node("a: first", nullptr, XML_SIMPLE_DECLARATION, a, {{"type", "class"}});
    xml_node_s* function = node("main: function", nullptr, XML_SIMPLE_DECLARATION, main,
                                {{"type", "function_definition"}});
    xml_node_s* body = node("main: body", function, XML_FUNCTION_BODY, main);
    xml_node_s* foreign = node("b: statement in main's body", body, XML_STATEMENT, b);
    node("main: below b's statement", foreign, XML_JUMP_STATEMENT, main);
    node("main: jump", body, XML_JUMP_STATEMENT, main);
    node("b: top", nullptr, XML_SIMPLE_DECLARATION, b, {{"type", "struct"}});
    node("a: again after b", nullptr, XML_LINE_COMMENT, a);
    xml_node_s* klass =
        node("main: class", nullptr, XML_SIMPLE_DECLARATION, main, {{"type", "class"}});
    xml_node_s* classBody = node("main: class body", klass, XML_MEMBER_SPECIFICATION, main);
    node("main: member", classBody, XML_MEMBER_DECLARATION, main);
    node("members: first", classBody, XML_MEMBER_DECLARATION, members);
    node("main: second member", classBody, XML_MEMBER_DECLARATION, main, {{"type", "class"}});
    xml_node_s* included = node("members: second", classBody, XML_MEMBER_DECLARATION, members);
    node("members: identifier", included, XML_IDENTIFIER, members);
    node("other: member", classBody, XML_MEMBER_DECLARATION, other);
    node("other: top, beside a's", nullptr, XML_USING_DIRECTIVE, other);
    node("members: top, not where its first node is", nullptr, XML_STATEMENT, members);
    node("a: last", nullptr, XML_BLOCK_COMMENT, a);

    // The index is built once for the unit, after all nodes exist.
    const qelBlockTreeStarts starts(trees->includeRoot);
    expectReferenceBlocks(starts);

    // The walks say what they must: each file's nodes from everywhere between the others'.
    qelBlockTree tree(profile);
    tree.build(a, starts);
    // other.h's top-level node shares a.h's id and so appears in a's tree, while main's and b's
    // nodes between them are left out; a line comment gives two nested blocks.
    EXPECT_EQ(describe(tree.getRoot(), labels),
              "-1 root\n 1 a: first\n 22 a: again after b\n  23 a: again after b\n"
              " 4 other: top, beside a's\n 22 a: last\n  24 a: last\n");
    tree.build(members, starts);
    // members.inc's first node sits in main's class body, so the walk starts among that body's
    // children and its top-level statement is not reached.
    EXPECT_EQ(describe(tree.getRoot(), labels),
              "-1 root\n 0 members: first\n 0 members: second\n  21 members: identifier\n");
}

TEST_F(InterleavedUnitTest, RandomUnitsGetTheBlocksOfThePlainWalk)
{
    std::mt19937 random(2024);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int types[] = {XML_SIMPLE_DECLARATION, XML_MEMBER_SPECIFICATION, XML_MEMBER_DECLARATION,
                         XML_STATEMENT,          XML_FUNCTION_BODY,        XML_LINE_COMMENT,
                         XML_IDENTIFIER,         XML_NAMESPACE_BODY};
    // Sixty rounds of eighty nodes each; empty.h stays without nodes.
    for (int round = 0; round < 60; ++round) {
        newUnit();
        xml_file_node_s* const files[] = {main, a, b, members, other};
        // Mostly at the top level and in a few class bodies, so that files interleave there.
        std::vector<xml_node_s*> bodies{nullptr};
        std::vector<xml_node_s*> all{nullptr};
        for (int i = 0; i < 80; ++i) {
            // Two times in three the parent is the top level or a class body, otherwise any node
            // made so far.
            xml_node_s* parent =
                pick(0, 2)
                    ? bodies[static_cast<size_t>(pick(0, static_cast<int>(bodies.size()) - 1))]
                    : all[static_cast<size_t>(pick(0, static_cast<int>(all.size()) - 1))];
            int type = types[pick(0, 7)];
            xml_node_s* created = node("node " + std::to_string(i), parent, type, files[pick(0, 4)],
                                       {{"type", pick(0, 1) ? "class" : "function_definition"}});
            all.push_back(created);
            // Member specifications become parents for later picks, so files interleave inside
            // them.
            if (type == XML_MEMBER_SPECIFICATION)
                bodies.push_back(created);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        expectReferenceBlocks(qelBlockTreeStarts(trees->includeRoot));
    }
}

TEST_F(InterleavedUnitTest, AFileOfAnotherUnitIsLookedUpOnItsOwn)
{
    node("a: declaration", nullptr, XML_SIMPLE_DECLARATION, a, {{"type", "class"}});
    TestTrees otherUnit;
    xml_file_node_s* header = otherUnit.include(otherUnit.includeRoot, "a.h", 1, 2);
    xml_node_s* statement = otherUnit.node(nullptr, XML_STATEMENT, 1, 1, 1, 9, {}, header);
    labels[statement] = "the other unit's statement";

    qelBlockTree tree(profile);
    // The index comes from this unit, yet building the other unit's header gives that header's own
    // statement, not a.h's declaration.
    tree.build(header, qelBlockTreeStarts(trees->includeRoot));
    EXPECT_EQ(describe(tree.getRoot(), labels), "-1 root\n 5 the other unit's statement\n");
    // No file gives no root, even with an index.
    tree.build(nullptr, qelBlockTreeStarts(trees->includeRoot));
    EXPECT_EQ(tree.getRoot(), nullptr);
}

} // namespace

/*
 * Checks walkBlocks, a pre-order walk from a top block through each block's children that asks a
 * visitor at every block whether to descend, skip below it, or skip below it and its later
 * siblings. An optional third function picks the index of the first child to visit. WalkTree owns
 * the test's blocks and links them by parent and child pointers, and walk records the start lines
 * visited in order.
 */
#include "blocktreewalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Blocks named by their start line, owned by the test.
class WalkTree
{
public:
    // A null parent makes a root; otherwise the block is linked both ways and appended after
    // earlier children.
    qelBlock* add(qelBlock* parent, int line)
    {
        blocks.push_back(std::make_unique<qelBlock>());
        qelBlock* block = blocks.back().get();
        block->startLine = line;
        if (parent) {
            block->parent = parent;
            parent->children.push_back(block);
        }
        return block;
    }

    std::vector<std::unique_ptr<qelBlock>> blocks;
};

// Lines of the blocks visited, in order.
template <typename Answer> std::vector<int> walk(qelBlock* top, Answer answer)
{
    std::vector<int> visited;
    // The answer is passed back unchanged, so the walk steers by each case's rule.
    walkBlocks(top, [&](const qelBlock& block) {
        visited.push_back(block.startLine);
        return answer(block);
    });
    return visited;
}

// 0 { 1 { 2, 3 }, 4 { 5 }, 6 { 7 } }; the root.
qelBlock* sample(WalkTree& tree)
{
    // Start lines number the blocks in pre-order, so a full walk reads 0 to 7.
    qelBlock* root = tree.add(nullptr, 0);
    qelBlock* one = tree.add(root, 1);
    tree.add(one, 2);
    tree.add(one, 3);
    tree.add(tree.add(root, 4), 5);
    tree.add(tree.add(root, 6), 7);
    return root;
}

TEST(BlockWalk, VisitsParentsBeforeChildrenAndLeavesWhatItIsTold)
{
    WalkTree tree;
    qelBlock* root = sample(tree);
    qelBlock* one = root->children[0];

    const struct
    {
        const char* name;
        qelWalkStep (*answer)(const qelBlock&);
        std::vector<int> visited;
    } cases[] = {
        {"everything", [](const qelBlock&) { return qelWalkStep::descend; },
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"nothing below the top",
         [](const qelBlock&) { return qelWalkStep::skipBelow; }, {0}},
        {"not below 1 and 4",
         [](const qelBlock& b) {
             return b.startLine == 1 || b.startLine == 4 ? qelWalkStep::skipBelow
                                                         : qelWalkStep::descend;
         },
         {0, 1, 4, 6, 7}},
        {"siblings from 2 on and from 4 on",
         [](const qelBlock& b) {
             // skipSiblings at 2 drops 3, and at 4 drops 5, 6 and 7, so it leaves out the block's
             // own children as well as its later siblings.
             return b.startLine == 2 || b.startLine == 4 ? qelWalkStep::skipSiblings
                                                         : qelWalkStep::descend;
         },
         {0, 1, 2, 4}},
        {"the top leaving its siblings leaves everything",
         [](const qelBlock&) { return qelWalkStep::skipSiblings; }, {0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(walk(root, c.answer), c.visited) << c.name;
    // A walk from an inner block stays in its subtree and never reaches 4 or 6.
    EXPECT_EQ(walk(one, [](const qelBlock&) { return qelWalkStep::descend; }),
              (std::vector<int>{1, 2, 3}))
        << "a subtree alone";
}

TEST(BlockWalk, AWalkerCanStartABlocksChildrenLater)
{
    WalkTree tree;
    std::vector<int> visited;
    walkBlocks(
        sample(tree),
        [&visited](const qelBlock& block) {
            visited.push_back(block.startLine);
            return qelWalkStep::descend;
        },
        [](const qelBlock& block) { return block.children.size() - 1; });
    EXPECT_EQ(visited, (std::vector<int>{0, 6, 7})) << "each block's last child only";
}

TEST(BlockWalk, DeepNestingNeedsNoRecursion)
{
    WalkTree tree;
    qelBlock* root = tree.add(nullptr, 0);
    qelBlock* block = root;
    const int depth = 300000;
    // Each level adds one block as the only child of the previous one.
    for (int line = 1; line <= depth; ++line)
        block = tree.add(block, line);
    int visited = 0;
    walkBlocks(root, [&visited](const qelBlock&) {
        ++visited;
        return qelWalkStep::descend;
    });
    // The root plus one block per level.
    EXPECT_EQ(visited, depth + 1);
    for (auto& owned : tree.blocks)
        owned->children.clear(); // the blocks are freed by the test, not by each other
}

} // namespace

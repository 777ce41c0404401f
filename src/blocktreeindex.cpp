/*
 * Builds and queries a segment tree over the blocks below the root, taken in post-order, so that a
 * hit test can skip whole runs of blocks. build collects the order with foldBlocks, pads the
 * leaves to a power of two and merges each parent's bounds from its two children. find then
 * descends from node 1, leftmost first, and confirms each leaf with the block's own covers test.
 * The index keeps raw block pointers from build on.
 */
#include "blocktreeindex.h"

#include "blocktree.h"
#include "blocktreewalk.h"

#include <algorithm>
#include <climits>

// Min and max keep a reversed line range bounded, and left and right widen the columns past the
// start and end columns. A category outside 0..31 gets no bit, so mayHold rejects that block under
// every mask.
qelBlockTreeIndex::Bounds qelBlockTreeIndex::boundsOf(const qelBlock& block)
{
    Bounds bounds;
    bounds.firstLine = std::min(block.startLine, block.endLine);
    bounds.lastLine = std::max(block.startLine, block.endLine);
    bounds.leftColumn = std::min(block.startColumn, block.left);
    bounds.rightColumn = std::max(block.endColumn, block.right);
    bounds.categories = block.category >= 0 && block.category < 32 ? 1u << block.category : 0;
    return bounds;
}

// Padding bounds are neutral here, since INT_MAX and INT_MIN lose every min and max, and their
// category bits are empty.
qelBlockTreeIndex::Bounds qelBlockTreeIndex::merge(const Bounds& a, const Bounds& b)
{
    return Bounds{std::min(a.firstLine, b.firstLine), std::max(a.lastLine, b.lastLine),
                  std::min(a.leftColumn, b.leftColumn), std::max(a.rightColumn, b.rightColumn),
                  a.categories | b.categories};
}

// A necessary test only: the merged box can be wider than any one block in the range, so true
// means a block there may cover the position.
bool qelBlockTreeIndex::mayHold(const Bounds& bounds, int line, int column, unsigned visible)
{
    return (bounds.categories & visible) != 0 && bounds.firstLine <= line &&
           line <= bounds.lastLine && bounds.leftColumn <= column && column <= bounds.rightColumn;
}

void qelBlockTreeIndex::build(qelBlock* root)
{
    order.clear();
    // The root is never folded itself, and begin and fold do nothing, so finish sees each block
    // after all its children: post-order.
    for (qelBlock* child : root->children)
        foldBlocks(
            child, [](qelBlock&) { return 0; }, [](int&, int) {},
            [this](qelBlock& block, int) {
                order.push_back(&block);
                return 0;
            });
    // Example: 5 blocks give leafCount 8, leaves 8..12 with 13..15 as padding, and nodes 1..7
    // inside. With no blocks, leafCount stays 1.
    leafCount = 1;
    while (leafCount < order.size())
        leafCount *= 2;
    const Bounds nowhere = {INT_MAX, INT_MIN, INT_MAX, INT_MIN, 0}; // padding leaves
    bounds.assign(2 * leafCount, nowhere);
    for (size_t i = 0; i < order.size(); ++i)
        bounds[leafCount + i] = boundsOf(*order[i]);
    // Going down from leafCount - 1 finishes both children before their parent merges them.
    for (size_t i = leafCount - 1; i > 0; --i)
        bounds[i] = merge(bounds[2 * i], bounds[2 * i + 1]);
}

qelBlock* qelBlockTreeIndex::find(int line, int column, unsigned visible) const
{
    if (order.empty())
        return nullptr;
    // Leftmost first; ranges whose bounds exclude the position are skipped whole. The
    // stack holds at most one pending right sibling per level of the balanced tree.
    size_t pending[64];
    size_t count = 0;
    pending[count++] = 1;
    while (count > 0) {
        size_t node = pending[--count];
        if (!mayHold(bounds[node], line, column, visible))
            continue;
        // Passing the bounds does not prove a hit, so covers decides at the leaf.
        if (node >= leafCount) {
            qelBlock* block = order[node - leafCount];
            if (block->covers(line, column))
                return block;
            continue;
        }
        // The right child is pushed first so the left pops first, which keeps post-order and
        // returns the earliest covering block.
        pending[count++] = 2 * node + 1;
        pending[count++] = 2 * node;
    }
    return nullptr;
}

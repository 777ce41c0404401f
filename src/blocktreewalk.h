#ifndef RAVO_BLOCKTREEWALK_H
#define RAVO_BLOCKTREEWALK_H

#include "blocktree.h"

#include <cstddef>
#include <utility>
#include <vector>

// Folds a block subtree bottom-up with an explicit stack instead of recursion, since code
// nests thousands of levels deep: begin(block) starts a block's accumulator,
// fold(accumulator, childResult) takes in each child's result in order, and
// finish(block, accumulator) gives the block's result once all its children are done.
// finish is the last use of a block, so it may free it.
template <typename Block, typename Begin, typename Fold, typename Finish>
auto foldBlocks(Block* top, Begin begin, Fold fold, Finish finish)
{
    using Accumulator = decltype(begin(*top));
    struct Frame
    {
        Block* block;
        size_t next;
        Accumulator accumulator;
    };
    std::vector<Frame> stack;
    stack.push_back(Frame{top, 0, begin(*top)});
    for (;;) {
        Frame& frame = stack.back();
        if (frame.next < frame.block->children.size()) {
            Block* child = frame.block->children[frame.next++];
            stack.push_back(Frame{child, 0, begin(*child)});
            continue;
        }
        auto result = finish(*frame.block, frame.accumulator);
        stack.pop_back();
        if (stack.empty())
            return result;
        fold(stack.back().accumulator, result);
    }
}

// What a top-down walk does after visiting a block.
enum class qelWalkStep
{
    descend,     // visit the block's children
    skipBelow,   // pass by its children
    skipSiblings // pass by its children and every later sibling
};

// Visits a block subtree top-down (a block before its children, children in order) with an
// explicit stack; visit(block) answers a qelWalkStep. Siblings stand in line order, so a
// walker that sees one sibling past what it wants can leave the rest at once, and one that
// knows where the siblings it wants begin can say so: the children of a block are visited
// from the index firstChild(block) on.
template <typename Block, typename Visit, typename FirstChild>
void walkBlocks(Block* top, Visit visit, FirstChild firstChild)
{
    if (visit(*top) != qelWalkStep::descend)
        return;
    struct Frame
    {
        Block* block;
        size_t next;
    };
    std::vector<Frame> stack;
    stack.push_back(Frame{top, firstChild(*top)});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.block->children.size()) {
            stack.pop_back();
            continue;
        }
        Block* child = frame.block->children[frame.next++];
        switch (visit(*child)) {
        case qelWalkStep::descend:
            if (!child->children.empty())
                stack.push_back(Frame{child, firstChild(*child)});
            break;
        case qelWalkStep::skipBelow:
            break;
        case qelWalkStep::skipSiblings:
            frame.next = frame.block->children.size();
            break;
        }
    }
}

// The same from every block's first child.
template <typename Block, typename Visit> void walkBlocks(Block* top, Visit visit)
{
    walkBlocks(top, visit, [](const Block&) { return size_t{0}; });
}

#endif

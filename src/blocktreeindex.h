#ifndef RAVO_BLOCKTREEINDEX_H
#define RAVO_BLOCKTREEINDEX_H

#include <cstddef>
#include <vector>

struct qelBlock;

// Hit test of a block tree. The block under a position is the first block in post-order
// (children in order, then the block itself) that is visible and covers the position; a
// segment tree over that order, holding the line and column bounds and the categories of
// each range, finds it without walking every enclosing level of deeply nested code.
class qelBlockTreeIndex
{
public:
    // Indexes every block below the root (the root itself is never a hit).
    void build(qelBlock* root);
    // visibleCategories: bit i set when category i is visible.
    qelBlock* find(int line, int column, unsigned visibleCategories) const;

private:
    struct Bounds
    {
        int firstLine;
        int lastLine;
        int leftColumn;
        int rightColumn;
        unsigned categories;
    };
    static Bounds boundsOf(const qelBlock& block);
    static Bounds merge(const Bounds& a, const Bounds& b);
    static bool mayHold(const Bounds& bounds, int line, int column, unsigned visible);

    std::vector<qelBlock*> order; // post-order
    std::vector<Bounds> bounds;   // node 1 is the top; leaves start at leafCount
    size_t leafCount = 0;
};

#endif

#ifndef RAVO_FRONTEND_ITEMS_H
#define RAVO_FRONTEND_ITEMS_H

#include <clang-c/Index.h>

#include <memory>
#include <vector>

// Where a construct lies: a file, the inclusion of that file (the raw start of its range in
// clang's location space, which tells two inclusions of one header apart) and byte offsets.
struct feSpan
{
    CXFile file = nullptr;
    unsigned instance = 0;
    unsigned start = 0;
    unsigned end = 0;        // exclusive
    bool textual = false;    // both ends are written in the file, not made by a macro
    bool macroStart = false; // the start is a macro's use: the construct comes from it

    bool valid() const { return file && end > start; }
};

// One syntax element to write, before nesting.
struct feItem
{
    const char* typeAttr; // the "type" attribute or null
    const char* access;   // the "access" attribute or null
    feSpan span;
    int parent;         // the element that the walk made it under, or -1
    unsigned char type; // an xml_node_type
    bool decoration;    // comment, directive or macro call: it nests into an equal extent
};

// The elements, in blocks that never move: a large unit's hundreds of thousands of elements
// are never copied to grow the list, and a reference to one stays valid while others are
// added.
class feItemList
{
public:
    size_t size() const { return count; }
    feItem& operator[](size_t index) { return blocks[index >> blockBits][index & blockMask]; }
    const feItem& operator[](size_t index) const
    {
        return blocks[index >> blockBits][index & blockMask];
    }
    void push_back(const feItem& item)
    {
        if ((count & blockMask) == 0)
            blocks.emplace_back(new feItem[blockSize]);
        (*this)[count++] = item;
    }

private:
    static constexpr size_t blockBits = 12;
    static constexpr size_t blockSize = size_t(1) << blockBits;
    static constexpr size_t blockMask = blockSize - 1;
    std::vector<std::unique_ptr<feItem[]>> blocks;
    size_t count = 0;
};

// Appends an element and returns its index.
int addItem(feItemList& items, int type, const feSpan& span, int parent,
            const char* typeAttr = nullptr, const char* access = nullptr);

// Whether ancestor lies on item's chain of parents (looked at most a few hundred links up).
bool isAncestor(const feItemList& items, int ancestor, int item);

#endif

#ifndef RAVO_FRONTEND_ITEMS_H
#define RAVO_FRONTEND_ITEMS_H

#include <clang-c/Index.h>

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
    int type;
    const char* typeAttr; // the "type" attribute or null
    const char* access;   // the "access" attribute or null
    feSpan span;
    int parent;      // the element that the walk made it under, or -1
    bool decoration; // comment, directive or macro call: it nests into an equal extent
};

using feItemList = std::vector<feItem>;

// Appends an element and returns its index.
int addItem(feItemList& items, int type, const feSpan& span, int parent,
            const char* typeAttr = nullptr, const char* access = nullptr);

// Whether ancestor lies on item's chain of parents (looked at most a few hundred links up).
bool isAncestor(const feItemList& items, int ancestor, int item);

#endif

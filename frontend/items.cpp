#include "items.h"

int addItem(feItemList& items, int type, const feSpan& span, int parent, const char* typeAttr,
            const char* access)
{
    int index = static_cast<int>(items.size());
    items.push_back({typeAttr, access, span, parent, static_cast<unsigned char>(type), false});
    return index;
}

// Parents are made before their children, so the chain's indices fall; the walk stops below
// the ancestor. The step limit keeps the test constant-time in pathological nests.
bool isAncestor(const feItemList& items, int ancestor, int item)
{
    int link = items[item].parent;
    for (int steps = 0; link > ancestor && steps < 256; ++steps)
        link = items[link].parent;
    return link == ancestor;
}

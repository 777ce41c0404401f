/*
 * Walks the include tree with an explicit stack. For each distinct parent of a file's first syntax
 * node, it groups that parent's children once by file id. find then hands out one group as a
 * pointer range into those vectors. Files sharing a parent reuse its grouping.
 */
#include "blocktreestarts.h"

#include "trees/xmlrep.h"

qelBlockTreeStarts::qelBlockTreeStarts(const xml_file_node_s* includeTree)
{
    std::vector<const xml_file_node_s*> pending;
    if (includeTree)
        pending.push_back(includeTree);
    while (!pending.empty()) {
        const xml_file_node_s* file = pending.back();
        pending.pop_back();
        for (int i = 0; i < file->child_count; ++i)
            pending.push_back(file->children[i]);
        const xml_node_s* first = file->first_node;
        const xml_node_s* parent = first ? first->parent : nullptr;
        // A parent already in the map was grouped for an earlier file, so each parent's children
        // are scanned once.
        if (!parent || parents.count(parent))
            continue;
        // Nodes without a file never become blocks: leave them out.
        ChildrenByFile& byFile = parents[parent];
        for (int i = 0; i < parent->child_count; ++i) {
            const xml_node_s* child = parent->children[i];
            if (child && child->file)
                byFile[child->file->id].push_back(child);
        }
    }
}

bool qelBlockTreeStarts::find(const xml_file_node_s* file, Nodes& nodes) const
{
    nodes = Nodes{};
    const xml_node_s* first = file ? file->first_node : nullptr;
    if (!first)
        return true;
    if (!first->parent) {
        // A first node at the top of its tree starts the blocks alone.
        nodes.begin = &file->first_node;
        nodes.end = nodes.begin + 1;
        return true;
    }
    auto parent = parents.find(first->parent);
    // The parent was never met while walking, so the file lies outside the indexed include tree.
    if (parent == parents.end())
        return false;
    auto group = parent->second.find(file->id);
    // A known parent with no children of this id gives true with an empty range.
    if (group != parent->second.end()) {
        nodes.begin = group->second.data();
        nodes.end = nodes.begin + group->second.size();
    }
    return true;
}

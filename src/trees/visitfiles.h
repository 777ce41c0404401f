#ifndef RAVO_TREES_VISITFILES_H
#define RAVO_TREES_VISITFILES_H

#include <vector>

// Visits an include tree depth first, parent before children, children in order, until visit
// answers true; answers the node it stopped at, or null. Node is xml_file_node_s, const or
// not. An explicit stack: deep include chains cost heap, not stack.
template <typename Node, typename Visit> Node* visit_files(Node* node, Visit visit)
{
    if (!node)
        return nullptr;
    std::vector<Node*> pending{node};
    while (!pending.empty()) {
        Node* current = pending.back();
        pending.pop_back();
        if (visit(current))
            return current;
        for (int i = current->child_count - 1; i >= 0; --i)
            pending.push_back(current->children[i]);
    }
    return nullptr;
}

#endif

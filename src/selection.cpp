/*
 * Implements the selection's change announcements and its bulk removals. Each mutator counts files
 * and nodes before and after, and changedIf announces only when a count moved. changed marks the
 * selection and notifies at once unless it is held; in that case release sends the one pending
 * notification. removeTrees first collects which selected items lie in the given trees and only
 * then removes them.
 */
#include "selection.h"

#include "trees/xmlrep.h"

void qelSyntaxSelection::removeNodesOfFile(const xml_file_node_s* file)
{
    // Null nodes are kept, since they have no file to compare.
    removeIf([file](const xml_node_s* node) { return node && node->file == file; });
}

qelSelection& qelSelection::operator=(const qelSelection& other)
{
    // Assigning a selection to itself returns without notifying.
    if (&other == this)
        return *this;
    // assign never notifies on its own, so the single changed call below announces both lists
    // together.
    files.assign(other.files);
    nodes.assign(other.nodes);
    changed();
    return *this;
}

void qelSelection::changed()
{
    setChanged();
    if (!held)
        notify();
}

void qelSelection::changedIf(int fileCountBefore, int nodeCountBefore)
{
    if (files.count() != fileCountBefore || nodes.count() != nodeCountBefore)
        changed();
}

void qelSelection::toggleFile(const xml_file_node_s* file)
{
    files.toggle(file);
    changed();
}

void qelSelection::toggleSyntaxNode(const xml_node_s* node)
{
    nodes.toggle(node);
    changed();
}

void qelSelection::removeFile(const xml_file_node_s* file)
{
    int fileCount = files.count();
    files.remove(file);
    changedIf(fileCount, nodes.count());
}

void qelSelection::removeSyntaxNodesOfFile(const xml_file_node_s* file)
{
    int nodeCount = nodes.count();
    nodes.removeNodesOfFile(file);
    changedIf(files.count(), nodeCount);
}

void qelSelection::clearFiles()
{
    int fileCount = files.count();
    files.clear();
    changedIf(fileCount, nodes.count());
}

void qelSelection::clearSyntaxNodes()
{
    int nodeCount = nodes.count();
    nodes.clear();
    changedIf(files.count(), nodeCount);
}

void qelSelection::clear()
{
    int fileCount = files.count();
    int nodeCount = nodes.count();
    files.clear();
    nodes.clear();
    changedIf(fileCount, nodeCount);
}

// The selected nodes of some trees, found by walking the trees (without recursion); the walk
// stops early once every selected item has been met.
template <typename Node>
static std::unordered_set<const Node*> selectedIn(const qelISelection<const Node*>& selection,
                                                  const std::vector<const Node*>& roots)
{
    std::unordered_set<const Node*> found;
    if (selection.count() == 0)
        return found;
    std::vector<const Node*> pending;
    for (const Node* root : roots)
        if (root)
            pending.push_back(root);
    // The walk ends as soon as every selected item is found: with 3 selected nodes all met in the
    // first subtree walked, the rest of the trees is never visited.
    while (!pending.empty() && static_cast<int>(found.size()) < selection.count()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (selection.contains(node))
            found.insert(node);
        pending.insert(pending.end(), node->children, node->children + node->child_count);
    }
    return found;
}

void qelSelection::removeTrees(const std::vector<const xml_file_node_s*>& includeRoots,
                               const std::vector<const xml_node_s*>& syntaxRoots)
{
    int fileCount = files.count();
    int nodeCount = nodes.count();
    // Gathering the doomed items first keeps the removal to one removeIf pass per list.
    auto doomedFiles = selectedIn(files, includeRoots);
    auto doomedNodes = selectedIn(nodes, syntaxRoots);
    if (!doomedFiles.empty())
        files.removeIf([&](const xml_file_node_s* file) { return doomedFiles.count(file) != 0; });
    if (!doomedNodes.empty())
        nodes.removeIf([&](const xml_node_s* node) { return doomedNodes.count(node) != 0; });
    changedIf(fileCount, nodeCount);
}

void qelSelection::release()
{
    held = false;
    // One notification covers any number of changes made while held, and none is sent if nothing
    // changed.
    if (hasChanged())
        notify();
}

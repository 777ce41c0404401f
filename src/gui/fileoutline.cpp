#include "gui/fileoutline.h"

#include "fileutil.h"
#include "queries/includegroup.h"
#include "trees/visitfiles.h"
#include "trees/xmlrep.h"

#include <algorithm>

namespace {

bool hasSyntax(const xml_file_node_s* node)
{
    return node->first_node != nullptr;
}

bool isLeaf(const xml_file_node_s* node)
{
    return node->child_count == 0;
}

const char* includerName(const xml_file_node_s* node)
{
    return node->parent ? node->parent->name : nullptr;
}

int includerLine(const xml_file_node_s* node)
{
    return node->parent ? node->parent->include_line : -1;
}

int appendEntry(qelFileOutline& outline, int parent, std::string text, const xml_file_node_s* file,
                qelSyntaxData* record, bool grey = false)
{
    outline.push_back({parent, std::move(text), file, record, false, grey});
    return static_cast<int>(outline.size()) - 1;
}

int appendTopEntry(qelFileOutline& outline, const xml_file_node_s* root, qelSyntaxData* record)
{
    const int top = appendEntry(outline, -1, baseName(root->name), root, record);
    outline[top].bold = true;
    return top;
}

// An inner node whose children are being added below its entry.
struct OpenInner
{
    const xml_file_node_s* node;
    int entry;
    int nextChild;
    int total; // files with syntax shown or stood for so far
    bool grey;
};

// Adds a leaf or starts an inner node. Answers the leaf's count at once; an inner node that
// gets an entry is pushed, and its count is added when it finishes.
int enterNode(qelFileOutline& outline, int parentEntry, const xml_file_node_s* node,
              qelSyntaxData* record, std::vector<OpenInner>& open)
{
    if (isLeaf(node)) {
        if (!hasSyntax(node))
            return 0;
        // The enclosing entry already stands for this file.
        if (outline[static_cast<size_t>(parentEntry)].file == node)
            return 1;
        appendEntry(outline, parentEntry, baseName(node->name), node, record);
        return 1;
    }
    const xml_file_node_s* leaf = firstLeafChild(node);
    if (!leaf)
        return 0;
    const bool grey = !hasSyntax(leaf);
    const int entry = appendEntry(outline, parentEntry,
                                  baseName(leaf->name) + ", " + std::to_string(node->include_line),
                                  leaf, record, grey);
    open.push_back({node, entry, 0, 0, grey});
    return 0;
}

} // namespace

int addTreeNode(qelFileOutline& outline, int parentEntry, const xml_file_node_s* node,
                qelSyntaxData* record)
{
    // An explicit stack: include chains may nest deeper than the call stack allows.
    std::vector<OpenInner> open;
    int count = enterNode(outline, parentEntry, node, record, open);
    while (!open.empty()) {
        const size_t top = open.size() - 1;
        if (open[top].nextChild < open[top].node->child_count) {
            const xml_file_node_s* child = open[top].node->children[open[top].nextChild++];
            const int childCount = enterNode(outline, open[top].entry, child, record, open);
            open[top].total += childCount;
            continue;
        }
        const OpenInner done = open[top];
        open.pop_back();
        // A grey entry that leads to nothing goes again. Nothing was appended below it, so
        // it is the last entry, and cutting the outline back there removes exactly it.
        if (done.grey && done.total == 0)
            outline.resize(static_cast<size_t>(done.entry));
        if (open.empty())
            count = done.total;
        else
            open.back().total += done.total;
    }
    return count;
}

void addFileTree(qelFileOutline& outline, const xml_file_node_s* root, qelSyntaxData* record)
{
    if (!root)
        return;
    const int top = appendTopEntry(outline, root, record);
    for (int i = 0; i < root->child_count; ++i)
        addTreeNode(outline, top, root->children[i], record);
}

void collectLeafFiles(std::vector<const xml_file_node_s*>& files, const xml_file_node_s* node)
{
    visit_files(node, [&files](const xml_file_node_s* file) {
        if (hasSyntax(file) && (isLeaf(file) || !file->parent))
            files.push_back(file);
        return false;
    });
}

bool compareFileNodes(const xml_file_node_s* a, const xml_file_node_s* b)
{
    // std::string compares bytes as unsigned char, as strcmp does.
    const int byName = baseName(a->name).compare(baseName(b->name));
    if (byName != 0)
        return byName < 0;
    const int byIncluder = baseName(includerName(a)).compare(baseName(includerName(b)));
    if (byIncluder != 0)
        return byIncluder < 0;
    return includerLine(a) < includerLine(b);
}

void addFileList(qelFileOutline& outline, const xml_file_node_s* root, qelSyntaxData* record)
{
    if (!root)
        return;
    const int top = appendTopEntry(outline, root, record);
    std::vector<const xml_file_node_s*> files;
    for (int i = 0; i < root->child_count; ++i)
        collectLeafFiles(files, root->children[i]);
    // Stable, so that files equal in all three keys keep the order of the include tree.
    std::stable_sort(files.begin(), files.end(), compareFileNodes);
    for (const xml_file_node_s* file : files)
        appendEntry(outline, top,
                    baseName(file->name) + " (" + baseName(includerName(file)) + ", " +
                        std::to_string(includerLine(file)) + ")",
                    file, record);
}

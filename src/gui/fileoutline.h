#ifndef RAVO_GUI_FILEOUTLINE_H
#define RAVO_GUI_FILEOUTLINE_H

#include <string>
#include <vector>

class qelSyntaxData;
struct xml_file_node_s;

// The entries of the include-file browser as plain data, before any tree control sees them.
// An include tree holds the main file at its root and, for each include directive, an inner
// entry whose first leaf child is the included file; every file is the root or a leaf.

struct qelFileOutlineEntry
{
    int parent;                  // index of the enclosing entry; -1 for a top entry
    std::string text;            // bytes, as the model holds them
    const xml_file_node_s* file; // the file the entry stands for
    qelSyntaxData* record;       // the parsed file whose include tree holds that file
    bool bold;                   // the main file of a parsed file
    bool grey;                   // a file without syntax that leads to files with syntax
};

// Entries in the order they are appended: every entry comes after its parent.
typedef std::vector<qelFileOutlineEntry> qelFileOutline;

// Tree mode: the bold top entry for the root, then the include tree below it. A branch in
// which no file has syntax is left out; an inner entry stands for its first leaf child.
void addFileTree(qelFileOutline& outline, const xml_file_node_s* root, qelSyntaxData* record);

// Tree mode for one node below the entry at parentEntry; answers how many files with syntax
// the node's entries show or stand for (0: nothing of it is shown).
int addTreeNode(qelFileOutline& outline, int parentEntry, const xml_file_node_s* node,
                qelSyntaxData* record);

// List mode: the bold top entry, then every leaf with syntax below the root in the order of
// compareFileNodes, labelled "name (includer, line)".
void addFileList(qelFileOutline& outline, const xml_file_node_s* root, qelSyntaxData* record);

// Appends, in preorder from node, every node that has syntax and is a leaf or the root.
void collectLeafFiles(std::vector<const xml_file_node_s*>& files, const xml_file_node_s* node);

// List order: base names, then the base names of the includers, then the include lines.
bool compareFileNodes(const xml_file_node_s* a, const xml_file_node_s* b);

#endif

#ifndef RAVO_BLOCKTREE_H
#define RAVO_BLOCKTREE_H

#include "blocktreeindex.h"

#include <climits>
#include <cstddef>
#include <vector>

class qelBlockTreeStarts;
class qelColorProfile;
class qelTextBuffer;
struct xml_file_node_s;
struct xml_node_s;

// One categorised syntax construct of a column's file. Lines and columns are 1-based as the
// front end writes them, except left, which is a 0-based column.
struct qelBlock
{
    qelBlock() = default;
    qelBlock(const qelBlock&) = delete;
    qelBlock& operator=(const qelBlock&) = delete;

    // Whether the block's shape holds the position: its first line from the start column to
    // right, its middle lines from left to right, its last line from left to the end column.
    bool covers(int line, int column) const;

    int startLine = 0;
    int startColumn = 0;
    int endLine = 0;
    int endColumn = 0;
    int left = -1; // leftmost text column over all lines
    int right = 0; // rightmost column, one further per nested level
    int category = -1;
    bool isRoot = false;
    int depth = 0;        // blocks on the longest downward path, this one included
    int visibleDepth = 0; // the same, counting blocks of visible categories only
    // The last line of this block and of its earlier siblings, so that a walk can find the
    // first sibling that reaches a line without visiting those before it. A block that ends
    // before it starts reaches every line, and so does one whose extents are not computed.
    int reach = INT_MAX;
    const xml_node_s* node = nullptr;
    std::vector<qelBlock*> children; // owned
    qelBlock* parent = nullptr;
};

// The index of the first child of the block whose reach is the line or beyond (1-based):
// every child before it ends above the line.
size_t firstChildReaching(const qelBlock& block, int line);

// The nested blocks of one file's syntax constructs, one block per matching category.
// Everything here works without recursion, so deeply nested code cannot overflow the stack.
class qelBlockTree
{
public:
    // Visibility is looked up in the profile at every query.
    explicit qelBlockTree(const qelColorProfile& profile);
    ~qelBlockTree();
    qelBlockTree(const qelBlockTree&) = delete;
    qelBlockTree& operator=(const qelBlockTree&) = delete;

    // Builds the blocks of the file's syntax constructs; a null file leaves no root.
    void build(const xml_file_node_s* file);
    // The same, starting where the unit's index says, so that building every file's tree of a
    // unit costs time linear in the unit (a file of another unit is looked up on its own).
    void build(const xml_file_node_s* file, const qelBlockTreeStarts& starts);
    // Fills left, right and both depths of every block from the file's text; returns the
    // root, or null when there is none.
    qelBlock* computeExtents(const qelTextBuffer* text);
    // The deepest block of a visible category under the position (1-based), or null.
    qelBlock* findBlock(int line, int column) const;
    // Whether the block is drawn: not the root, and of a category visible in the profile.
    bool isShown(const qelBlock& block) const;
    qelBlock* getRoot() const { return root; }

    void computeDepths();
    int getDepth(const qelBlock* block) const;
    int getVisibleDepth(const qelBlock* block) const;

    // Whether the block belongs to this tree.
    bool owns(const qelBlock* block) const;

private:
    void clear();
    // Bit i set when category i is visible in the profile.
    unsigned visibleCategories() const;

    const qelColorProfile& profile;
    qelBlock* root = nullptr;
    // Built on the first lookup after a change, so lookups stay const.
    mutable qelBlockTreeIndex index;
    mutable bool indexStale = true;
};

#endif

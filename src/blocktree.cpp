#include "blocktree.h"

#include "blocktreelines.h"
#include "blocktreestarts.h"
#include "blocktreewalk.h"
#include "categories.h"
#include "colorprofile.h"
#include "trees/xmlrep.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

// Positions come from files; keep arithmetic on them free of overflow.
static int saturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool qelBlock::covers(int line, int column) const
{
    if (endLine == startLine)
        return line == startLine && startColumn <= column && column <= endColumn;
    if (line == startLine)
        return startColumn <= column && column <= right;
    if (line == endLine)
        return left <= column && column <= endColumn;
    return startLine < line && line < endLine && left <= column && column <= right;
}

size_t firstChildReaching(const qelBlock& block, int line)
{
    // Reaches only grow along the siblings.
    const auto first = std::partition_point(block.children.begin(), block.children.end(),
                                            [line](const qelBlock* child) {
                                                return child->reach < line;
                                            });
    return static_cast<size_t>(first - block.children.begin());
}

qelBlockTree::qelBlockTree(const qelColorProfile& profile) : profile(profile) {}

qelBlockTree::~qelBlockTree()
{
    clear();
}

void qelBlockTree::clear()
{
    if (!root)
        return;
    // Children before their parent.
    foldBlocks(
        root, [](qelBlock&) { return 0; }, [](int&, int) {},
        [](qelBlock& block, int) {
            delete &block;
            return 0;
        });
    root = nullptr;
    indexStale = true;
}

static qelBlock* newBlock(const xml_node_s* node, int category, qelBlock* parent)
{
    qelBlock* block = new qelBlock;
    block->startLine = node->start_line;
    block->startColumn = node->start_column;
    block->endLine = node->end_line;
    block->endColumn = node->end_column;
    block->left = saturate(static_cast<long long>(node->start_column) - 1);
    block->right = node->end_column;
    block->category = category;
    block->node = node;
    block->parent = parent;
    parent->children.push_back(block);
    return block;
}

void qelBlockTree::build(const xml_file_node_s* file)
{
    build(file, qelBlockTreeStarts(file));
}

void qelBlockTree::build(const xml_file_node_s* file, const qelBlockTreeStarts& starts)
{
    // The blocks start from the children of the parent of the file's first node that lie
    // in the file, or from that node alone when it has no parent.
    qelBlockTreeStarts::Nodes tops;
    if (!starts.find(file, tops)) {
        build(file); // a file of another unit: indexed on its own, where it is always found
        return;
    }
    clear();
    if (!file)
        return;
    root = new qelBlock;
    root->isRoot = true;

    // Nodes still to place, each with the block it goes below; children are pushed in
    // reverse so that they are placed in document order.
    std::vector<std::pair<const xml_node_s*, qelBlock*>> pending;
    for (const xml_node_s* const* top = tops.end; top != tops.begin;)
        pending.emplace_back(*--top, root);
    while (!pending.empty()) {
        auto [node, below] = pending.back();
        pending.pop_back();
        // A construct of another file hides everything below it, even this file's.
        if (!node || !node->file || node->file->id != file->id)
            continue;
        // One block per matching category, the first match outermost; a node of no
        // category is transparent and its children go to the enclosing block.
        for (const qelCategoryInfo& row : categoryInfo)
            if (row.predicate(node))
                below = newBlock(node, row.index, below);
        for (int i = node->child_count - 1; i >= 0; --i)
            pending.emplace_back(node->children[i], below);
    }
}

unsigned qelBlockTree::visibleCategories() const
{
    unsigned mask = 0;
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        if (profile.isVisible(static_cast<unsigned>(categories[category].index)))
            mask |= 1u << category;
    return mask;
}

static bool isIn(unsigned categoryMask, int category)
{
    return category >= 0 && category < CATEGORY_COUNT && (categoryMask >> category & 1u);
}

namespace {

struct Depths
{
    int depth;
    int visibleDepth;
};

struct Extent
{
    int left;
    int right;
    Depths depths;
};

void takeDeeper(Depths& depths, const Depths& child)
{
    depths.depth = std::max(depths.depth, child.depth);
    depths.visibleDepth = std::max(depths.visibleDepth, child.visibleDepth);
}

// A block's depths from the deepest of its children's; the root counts only its children's.
Depths withBlock(const qelBlock& block, Depths below, bool visible)
{
    if (!block.isRoot) {
        below.depth++;
        if (visible)
            below.visibleDepth++;
    }
    return below;
}

// Folds the depths of a subtree, handing each block's to store.
template <typename Block, typename Store>
Depths foldDepths(Block* top, unsigned visible, Store store)
{
    return foldBlocks(
        top,
        [](const qelBlock&) {
            return Depths{0, 0};
        },
        takeDeeper,
        [&](Block& block, Depths below) {
            Depths depths = withBlock(block, below, isIn(visible, block.category));
            store(block, depths);
            return depths;
        });
}

} // namespace

qelBlock* qelBlockTree::computeExtents(const qelTextBuffer* text)
{
    if (!root)
        return nullptr;
    const qelBlockTreeLines lines(text);
    const unsigned visible = visibleCategories();
    auto begin = [&lines](const qelBlock& block) {
        Extent extent{saturate(static_cast<long long>(block.startColumn) - 1), block.endColumn,
                      Depths{0, 0}};
        if (block.endLine < block.startLine) {
            // Broken extent: keep the block's own columns, still take in its children.
            std::fprintf(stderr, "error: resize\n");
            return extent;
        }
        // Line indices are 0-based: the lines after the first may narrow left, the lines
        // before the last may widen right.
        long long first = static_cast<long long>(block.startLine) - 1;
        long long last = static_cast<long long>(block.endLine) - 1;
        extent.left = std::min(extent.left, lines.minStartColumn(first + 1, last));
        extent.right = std::max(extent.right, lines.maxLineLength(first, last - 1));
        return extent;
    };
    auto fold = [](Extent& extent, const Extent& child) {
        extent.left = std::min(extent.left, child.left);
        extent.right = std::max(extent.right, saturate(static_cast<long long>(child.right) + 1));
        takeDeeper(extent.depths, child.depths);
    };
    auto finish = [visible](qelBlock& block, Extent extent) {
        block.left = extent.left;
        block.right = extent.right;
        int reach = INT_MIN;
        for (qelBlock* child : block.children) {
            reach = std::max(reach, child->endLine < child->startLine ? INT_MAX : child->endLine);
            child->reach = reach;
        }
        extent.depths = withBlock(block, extent.depths, isIn(visible, block.category));
        block.depth = extent.depths.depth;
        block.visibleDepth = extent.depths.visibleDepth;
        return extent;
    };
    foldBlocks(root, begin, fold, finish);
    index.build(root);
    indexStale = false;
    return root;
}

void qelBlockTree::computeDepths()
{
    if (!root)
        return;
    foldDepths(root, visibleCategories(), [](qelBlock& block, Depths depths) {
        block.depth = depths.depth;
        block.visibleDepth = depths.visibleDepth;
    });
}

int qelBlockTree::getDepth(const qelBlock* block) const
{
    return block ? foldDepths(block, visibleCategories(), [](const qelBlock&, Depths) {}).depth : 0;
}

int qelBlockTree::getVisibleDepth(const qelBlock* block) const
{
    return block
               ? foldDepths(block, visibleCategories(), [](const qelBlock&, Depths) {}).visibleDepth
               : 0;
}

bool qelBlockTree::isShown(const qelBlock& block) const
{
    return !block.isRoot && block.category >= 0 &&
           profile.isVisible(static_cast<unsigned>(block.category));
}

qelBlock* qelBlockTree::findBlock(int line, int column) const
{
    if (!root)
        return nullptr;
    if (indexStale) {
        index.build(root);
        indexStale = false;
    }
    return index.find(line, column, visibleCategories());
}

bool qelBlockTree::owns(const qelBlock* block) const
{
    while (block && block->parent)
        block = block->parent;
    return block && block == root;
}

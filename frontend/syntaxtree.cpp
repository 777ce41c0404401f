#include "syntaxtree.h"

#include "comments.h"
#include "trees/xmlrep.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Nests the elements of one source file and pushes them into the tree module.
class feNester
{
public:
    feNester(const feItemList& items, feSourceFile& file, xml_file_node_s* node)
        : items(items), file(file), node(node)
    {
    }

    void run(std::vector<int>& order);
    long dropped = 0;

private:
    bool contains(int outer, int inner) const;
    void open(int item);
    void close();

    const feItemList& items;
    feSourceFile& file;
    xml_file_node_s* node;
    std::vector<int> stack;
};

bool feNester::contains(int outer, int inner) const
{
    const feSpan& a = items[static_cast<size_t>(outer)].span;
    const feSpan& b = items[static_cast<size_t>(inner)].span;
    return a.start <= b.start && b.end <= a.end;
}

// Sorted by start, longer first, then in the order made (parents before their children).
void feNester::run(std::vector<int>& order)
{
    std::sort(order.begin(), order.end(), [this](int x, int y) {
        const feSpan& a = items[static_cast<size_t>(x)].span;
        const feSpan& b = items[static_cast<size_t>(y)].span;
        if (a.start != b.start)
            return a.start < b.start;
        if (a.end != b.end)
            return a.end > b.end;
        return x < y;
    });
    for (int item : order) {
        const feSpan& inner = items[static_cast<size_t>(item)].span;
        bool overlaps = false;
        while (!stack.empty() && !contains(stack.back(), item)) {
            // Starting inside an element and ending after it, it fits nowhere.
            overlaps = inner.start < items[static_cast<size_t>(stack.back())].span.end;
            if (overlaps)
                break;
            close();
        }
        if (overlaps)
            continue;
        if (!stack.empty()) {
            int top = stack.back();
            const feSpan& outer = items[static_cast<size_t>(top)].span;
            // Equal extents nest only parent into child; unrelated ones would be siblings
            // with the same position, of which the reader keeps the first.
            if (inner.start == outer.start && inner.end == outer.end &&
                !items[static_cast<size_t>(item)].decoration && !isAncestor(items, top, item))
                continue;
        }
        if (static_cast<int>(stack.size()) >= feMaxDepth) {
            ++dropped;
            continue;
        }
        open(item);
    }
    while (!stack.empty())
        close();
}

void feNester::open(int item)
{
    const feItem& element = items[static_cast<size_t>(item)];
    xml_loc_s start{0, 0, node->name};
    file.position(element.span.start, start.line, start.column);
    xml_push_node(element.type, &start, node);
    if (element.typeAttr)
        xml_add_cursor_attr("type", element.typeAttr);
    if (element.access)
        xml_add_cursor_attr("access", element.access);
    stack.push_back(item);
}

void feNester::close()
{
    const feItem& element = items[static_cast<size_t>(stack.back())];
    xml_loc_s end{0, 0, node->name};
    file.position(element.span.end - 1, end.line, end.column); // the last byte: inclusive
    xml_pop_node(element.type, &end, 0);
    stack.pop_back();
}

// A construct that starts with a macro's use comes from that use: when it ends inside the
// use (in a macro argument), it is taken to cover the whole use, so that the macro call nests
// inside it and not around it.
void coverMacroUses(feItemList& items, const std::vector<int>& order)
{
    std::unordered_map<unsigned, unsigned> useEnds;
    for (int index : order) {
        const feItem& item = items[static_cast<size_t>(index)];
        if (item.type == XML_MACRO_CALL) {
            unsigned& end = useEnds[item.span.start];
            end = std::max(end, item.span.end);
        }
    }
    for (int index : order) {
        feItem& item = items[static_cast<size_t>(index)];
        if (!item.span.macroStart || item.decoration)
            continue;
        auto use = useEnds.find(item.span.start);
        if (use != useEnds.end() && use->second > item.span.end)
            item.span.end = use->second;
    }
}

} // namespace

long buildSyntaxTree(feItemList& items, feIncludeTree& includes, feSourceFiles& files,
                     bool mainFileOnly)
{
    std::unordered_map<xml_file_node_s*, std::vector<int>> byNode;
    for (size_t i = 0; i < items.size(); ++i) {
        xml_file_node_s* node = includes.nodeOf(items[i].span.file, items[i].span.instance);
        if (node)
            byNode[node].push_back(static_cast<int>(i));
    }
    xml_init();
    xml_node_s* root = xml_syntax_root;
    root->file = includes.fileNodes().front().first;
    root->file_name = root->file->name;
    long dropped = 0;
    for (const auto& source : includes.fileNodes()) {
        if (mainFileOnly && source.first != root->file)
            break;
        feSourceFile& file = files.get(source.second);
        std::vector<int>& order = byNode[source.first];
        if (file.text) {
            for (const feComment& comment :
                 findComments(file.text, static_cast<unsigned>(file.size))) {
                feSpan span;
                span.file = source.second;
                span.start = comment.start;
                span.end = comment.end;
                int item =
                    addItem(items, comment.block ? XML_BLOCK_COMMENT : XML_LINE_COMMENT, span, -1);
                items[static_cast<size_t>(item)].decoration = true;
                order.push_back(item);
            }
        }
        coverMacroUses(items, order);
        feNester nester(items, file, source.first);
        nester.run(order);
        dropped += nester.dropped;
    }
    return dropped;
}

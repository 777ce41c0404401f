// Structure file writer of the tree module: the syntax tree written through xml_stream.
#include "trees/xmlrep.h"
#include "trees/xmlstream.h"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// The file names that a filtered write keeps, looked up in constant time.
class NameFilter
{
public:
    NameFilter(bool active, const char* const* names, int count) : active(active)
    {
        if (!active)
            return;
        for (int i = 0; names && i < count; ++i)
            if (names[i])
                kept.insert(names[i]);
    }
    bool accepts(const xml_node_s* node) const
    {
        return !active || !node->file_name || kept.count(node->file_name);
    }

private:
    bool active;
    std::unordered_set<std::string_view> kept;
};

void open_node(xml_stream& stream, const xml_node_s* node)
{
    stream.open(node->type, node->file, node->start_line, node->start_column, node->end_line,
                node->end_column);
    for (int i = 0; i < node->attr_count; ++i)
        stream.attribute(node->attributes[i]->name, node->attributes[i]->value);
    // A node whose children are all filtered out still gets its end tag.
    if (node->child_count > 0)
        stream.content();
}

// Writes top and its subtree in document order without recursion, so that nesting depth
// costs heap, not stack. Children that the filter refuses are left out whole.
void write_node(xml_stream& stream, const xml_node_s* top, const NameFilter& filter)
{
    struct Frame
    {
        const xml_node_s* node;
        int next;
    };
    if (!filter.accepts(top))
        return;
    open_node(stream, top);
    std::vector<Frame> stack{{top, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next < frame.node->child_count) {
            const xml_node_s* child = frame.node->children[frame.next++];
            if (filter.accepts(child)) {
                open_node(stream, child);
                stack.push_back({child, 0});
            }
            continue;
        }
        stream.close();
        stack.pop_back();
    }
}

} // namespace

bool xml_write(const xml_file_node_s* include_root, const xml_node_s* syntax_root, const char* path,
               bool filter, const char* const* names, int name_count, bool indent)
{
    xml_stream stream;
    if (!stream.begin(include_root, syntax_root ? syntax_root->file : nullptr, path, indent))
        return false;
    NameFilter kept(filter, names, name_count);
    for (int i = 0; syntax_root && i < syntax_root->child_count; ++i)
        write_node(stream, syntax_root->children[i], kept);
    return stream.end();
}

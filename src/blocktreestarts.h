#ifndef RAVO_BLOCKTREESTARTS_H
#define RAVO_BLOCKTREESTARTS_H

#include <unordered_map>
#include <vector>

struct xml_file_node_s;
struct xml_node_s;

// Where each file's block tree starts: the children of the parent of the file's first syntax
// node that lie in a file of the same id, in order. A header's first node sits at the unit's
// top level among every other file's nodes (91,570 of them below <wx/wx.h>), so looking for
// a file's own there afresh for each file would make opening every file's tree quadratic.
// Made once per parsed translation unit, in time linear in the children it groups; the
// trees must not change while it is in use.
class qelBlockTreeStarts
{
public:
    // Indexes the files of the include tree from the given node down.
    explicit qelBlockTreeStarts(const xml_file_node_s* includeTree);

    struct Nodes
    {
        const xml_node_s* const* begin = nullptr;
        const xml_node_s* const* end = nullptr;
    };
    // The file's starting nodes (none when it holds no syntax); false when the file is not
    // in the indexed include tree.
    bool find(const xml_file_node_s* file, Nodes& nodes) const;

private:
    typedef std::unordered_map<int, std::vector<const xml_node_s*>> ChildrenByFile;
    // Per parent of a file's first node, its children grouped by the id of their file.
    std::unordered_map<const xml_node_s*, ChildrenByFile> parents;
};

#endif

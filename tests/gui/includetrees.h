#ifndef RAVO_TESTS_GUI_INCLUDETREES_H
#define RAVO_TESTS_GUI_INCLUDETREES_H

#include "trees/xmlrep.h"

#include <memory>
#include <vector>

// Include trees written down as nested values, in the front end's shape or any other: an
// include entry names the file holding the directive and the directive's line; a file is a
// leaf with an id, with or without syntax.
struct IncludeShape
{
    const char* name;
    int line;
    int id;
    bool syntax;
    std::vector<IncludeShape> children;
};

inline IncludeShape withSyntax(const char* name, int id)
{
    return {name, -1, id, true, {}};
}

inline IncludeShape noSyntax(const char* name, int id)
{
    return {name, -1, id, false, {}};
}

inline IncludeShape entry(const char* includer, int line, std::vector<IncludeShape> children)
{
    return {includer, line, 0, false, std::move(children)};
}

struct FreeIncludeTree
{
    void operator()(xml_file_node_s* root) const { xml_free_file_tree(root); }
};
typedef std::unique_ptr<xml_file_node_s, FreeIncludeTree> IncludeTree;

// The root (id 1, with syntax) holding the given entries. A file with syntax points at a
// stand-in syntax node: the include tree only tells whether there is one.
IncludeTree buildIncludeTree(const char* mainName, const std::vector<IncludeShape>& children);

#endif

#include "gui/includetrees.h"

namespace {

// Only whether a file has a first syntax node matters here; nothing reads through it.
xml_node_s standInSyntax{};

void addChildren(xml_file_node_s* parent, const std::vector<IncludeShape>& children)
{
    for (const IncludeShape& shape : children) {
        xml_file_node_s* node = xml_add_include_file(parent, shape.name, shape.line, shape.id);
        if (shape.syntax)
            node->first_node = &standInSyntax;
        addChildren(node, shape.children);
    }
}

} // namespace

IncludeTree buildIncludeTree(const char* mainName, const std::vector<IncludeShape>& children)
{
    IncludeTree root(xml_new_file_root(mainName, 1));
    root->first_node = &standInSyntax;
    addChildren(root.get(), children);
    return root;
}

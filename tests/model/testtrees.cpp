/*
 * Builds an include tree and a syntax tree node by node for tests, using the tree module's global
 * cursor only within each call. The constructor takes the syntax root that xml_init leaves in the
 * module's globals, then clears those globals so that the module holds no pointer to these trees
 * between calls. The destructor frees both trees unless release() has emptied the fields first.
 */
#include "testtrees.h"

TestTrees::TestTrees(const char* mainName)
{
    includeRoot = xml_new_file_root(mainName, 1);
    xml_init();
    syntaxRoot = xml_syntax_root;
    syntaxRoot->file = includeRoot;
    xml_syntax_root = nullptr;
    xml_include_root = nullptr;
    xml_cursor = nullptr;
}

TestTrees::~TestTrees()
{
    xml_free_tree(syntaxRoot);
    xml_free_file_tree(includeRoot);
}

xml_file_node_s* TestTrees::include(xml_file_node_s* includer, const char* name, int line, int id)
{
    // From the root, the include is recorded in the root itself; from any other file, in that
    // file's parent. Either way, an entry named after the includer, carrying the directive's line
    // and id 0, gets the included file as its child with line -1.
    xml_file_node_s* group = includer == includeRoot ? includeRoot : includer->parent;
    xml_file_node_s* entry = xml_add_include_file(group, includer->name, line, 0);
    return xml_add_include_file(entry, name, -1, id);
}

xml_node_s* TestTrees::node(xml_node_s* parent, int type, int startLine, int startColumn,
                            int endLine, int endColumn, Attributes attributes,
                            xml_file_node_s* file)
{
    if (!file)
        file = includeRoot;
    xml_cursor = parent ? parent : syntaxRoot;
    xml_loc_s start{startLine, startColumn, file->name};
    xml_push_node(type, &start, file);
    // Pushing leaves the cursor on the new node, which is how the created node is found.
    xml_node_s* created = xml_cursor;
    for (const auto& attribute : attributes)
        xml_add_attr(created, attribute.first, attribute.second);
    // Set directly: popping would apply the reader's duplicate rules.
    created->end_line = endLine;
    created->end_column = endColumn;
    xml_cursor = nullptr;
    return created;
}

std::pair<xml_file_node_s*, xml_node_s*> TestTrees::release()
{
    auto trees = std::make_pair(includeRoot, syntaxRoot);
    includeRoot = nullptr;
    syntaxRoot = nullptr;
    return trees;
}

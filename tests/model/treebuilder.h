#ifndef RAVO_TESTS_MODEL_TREEBUILDER_H
#define RAVO_TESTS_MODEL_TREEBUILDER_H

#include "trees/xmlrep.h"

#include <string>

// Builds a syntax tree and an include tree through the tree module's cursor, the way the
// structure reader does, and frees both at the end unless they were released.
class TreeBuilder
{
public:
    TreeBuilder(const char* main_file, int id);
    ~TreeBuilder();
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    xml_file_node_s* includeFile(xml_file_node_s* parent, const char* name, int line, int id);

    void open(int type, int line, int column, xml_file_node_s* file);
    void attr(const char* name, const char* value) { xml_add_cursor_attr(name, value); }
    void close(int type, int line, int column);
    void leaf(int type, int l1, int c1, int l2, int c2, xml_file_node_s* file);

    xml_file_node_s* includeRoot() const { return include; }
    xml_node_s* syntaxRoot() const { return syntax; }
    // Hands both trees to the caller.
    void release();

private:
    xml_file_node_s* include;
    xml_node_s* syntax;
};

// Both trees as text, one line per node with its depth, so that equal trees give equal text:
// include nodes with id, name and line; syntax nodes with type, position, file id and name,
// and attributes.
std::string describeTrees(const xml_file_node_s* includeRoot, const xml_node_s* syntaxRoot);

#endif

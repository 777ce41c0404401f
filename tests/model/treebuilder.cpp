#include "treebuilder.h"

TreeBuilder::TreeBuilder(const char* main_file, int id)
{
    include = xml_new_file_root(main_file, id);
    xml_init();
    syntax = xml_syntax_root;
    syntax->file = include;
}

TreeBuilder::~TreeBuilder()
{
    xml_free_tree(syntax);
    xml_free_file_tree(include);
    if (xml_syntax_root == syntax) {
        xml_syntax_root = nullptr;
        xml_cursor = nullptr;
    }
    if (xml_include_root == include)
        xml_include_root = nullptr;
}

xml_file_node_s* TreeBuilder::includeFile(xml_file_node_s* parent, const char* name, int line,
                                          int id)
{
    return xml_add_include_file(parent, name, line, id);
}

void TreeBuilder::open(int type, int line, int column, xml_file_node_s* file)
{
    xml_loc_s start{line, column, file ? file->name : nullptr};
    xml_push_node(type, &start, file);
}

void TreeBuilder::close(int type, int line, int column)
{
    xml_loc_s end{line, column, nullptr};
    xml_pop_node(type, &end, 0);
}

void TreeBuilder::leaf(int type, int l1, int c1, int l2, int c2, xml_file_node_s* file)
{
    open(type, l1, c1, file);
    close(type, l2, c2);
}

void TreeBuilder::release()
{
    include = nullptr;
    syntax = nullptr;
}

/*
 * Builds the syntax and include trees through the tree module's global cursor, as the reader does,
 * and prints any pair of trees as text for comparison. open pushes a node, attr adds to the node
 * at the cursor, and close pops it, so calls must nest like the source's constructs; leaf is an
 * open and a close in one. Unlike TestTrees, the constructor leaves xml_syntax_root pointing at
 * this builder's syntax tree.
 */
#include "treebuilder.h"

#include <utility>
#include <vector>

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
    // The trees were freed just above, so globals that still name them are cleared to keep later
    // code from reaching freed nodes; globals already moved to other trees are left alone.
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
    // Without a file, the start location carries no file name.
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

namespace {

// Calls describe(node, depth) for every node, parent before children, without recursion.
template <typename Node, typename Describe> void walk(const Node* root, Describe describe)
{
    // A stack of (node, depth) pairs. Children are pushed last to first, so the first child is
    // popped next: for a root with children A and B, B is pushed before A and the output is root,
    // A, A's descendants, then B.
    std::vector<std::pair<const Node*, int>> pending;
    if (root)
        pending.emplace_back(root, 0);
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        describe(node, depth);
        for (int i = node->child_count - 1; i >= 0; --i)
            pending.emplace_back(node->children[i], depth + 1);
    }
}

std::string nameOf(const char* name)
{
    // Null names are printed as "(null)" instead of being read as strings.
    return name ? name : "(null)";
}

} // namespace

std::string describeTrees(const xml_file_node_s* includeRoot, const xml_node_s* syntaxRoot)
{
    std::string text;
    walk(includeRoot, [&text](const xml_file_node_s* file, int depth) {
        text += std::to_string(depth) + " file " + std::to_string(file->id) + " " +
                nameOf(file->name) + " line " + std::to_string(file->include_line) + "\n";
    });
    walk(syntaxRoot, [&text](const xml_node_s* node, int depth) {
        // A syntax line reads depth, type name, start and end as line:column pairs, the file's id
        // or "-", the file name, then name=value per attribute; depth 1, start 3:1, end 3:2 and
        // file id 1 give "1 <type> 3:1:3:2 in 1 <name>".
        text += std::to_string(depth) + " " + xml_type_name(node->type) + " " +
                std::to_string(node->start_line) + ":" + std::to_string(node->start_column) + ":" +
                std::to_string(node->end_line) + ":" + std::to_string(node->end_column) + " in " +
                (node->file ? std::to_string(node->file->id) : "-") + " " + nameOf(node->file_name);
        for (int i = 0; i < node->attr_count; ++i)
            text += std::string(" ") + node->attributes[i]->name + "=" + node->attributes[i]->value;
        text += "\n";
    });
    return text;
}

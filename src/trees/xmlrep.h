#ifndef RAVO_TREES_XMLREP_H
#define RAVO_TREES_XMLREP_H

// Syntax and include trees of one parsed translation unit: plain structures on
// malloc/realloc/free and free functions. The syntax tree is built through a cursor
// (push when an element opens, pop when it closes); the pop rules drop duplicate and
// open-ended nodes.

struct xml_node_s;

// Node types: indices into xml_type_names.
enum xml_node_type
{
    XML_SIMPLE_DECLARATION = 0,
    XML_COMPOUND_STATEMENT = 1,
    XML_INIT_DECLARATOR = 2,
    XML_ITERATION_STATEMENT = 3,
    XML_MEMBER_DECLARATION = 4,
    XML_SELECTION_STATEMENT = 5,
    XML_JUMP_STATEMENT = 6,
    XML_EXPRESSION_STATEMENT = 7,
    XML_LABELED_STATEMENT = 8,
    XML_TRY_BLOCK = 9,
    XML_HANDLER_SEQ = 10,
    XML_FUNCTION_TRY_BLOCK = 11,
    XML_EXCEPTION_SPECIFICATION = 12,
    XML_MEMBER_SPECIFICATION = 13,
    XML_FUNCTION_BODY = 14,
    XML_USING_DIRECTIVE = 15,
    XML_NAMESPACE_BODY = 16,
    XML_USING_DECLARATION = 17,
    XML_NAMESPACE_DEFINITION = 18,
    XML_ENUM_SPECIFIER = 19,
    XML_EXPLICIT_SPECIALIZATION = 20,
    XML_BASE_CLAUSE = 21,
    XML_CLASS_HEAD = 22,
    XML_CLASS_NAME = 23,
    XML_PARAMETER_DECLARATION_LIST = 24,
    XML_PARAMETER_DECLARATION = 25,
    XML_PARAMETER_DECLARATION_CLAUSE = 26,
    XML_STATEMENT = 27,
    XML_DECLARATION = 28,
    XML_BLOCK_DECLARATION = 29,
    XML_CONDITION = 30,
    XML_IDENTIFIER = 31,
    XML_LINE_COMMENT = 32,
    XML_BLOCK_COMMENT = 33,
    XML_FUNCTION_DEFINITION_AD = 34,
    XML_INCLUDE_DIRECTIVE_ANGLED = 35,
    XML_INCLUDE_DIRECTIVE_QUOTED = 36,
    XML_MACRO_CALL = 37,
    XML_TYPE_COUNT = 38,  // element names in xml_type_names
    XML_TYPE_UNKNOWN = 38 // the syntax root and element names outside the table
};

extern const char* const xml_type_names[XML_TYPE_COUNT + 1];

// Name of a node type for messages and output; never null.
const char* xml_type_name(int type);

struct xml_attr_s
{
    char* name;
    char* value;
};

struct xml_file_node_s
{
    xml_file_node_s* parent;
    xml_file_node_s** children;
    int child_count;
    char* name;              // owned; may be null
    int include_line;        // -1 for the root and when not given
    xml_node_s* first_node;  // first syntax node pushed for this file, or null
    int id;
    int child_capacity;      // allocated entries of children
};

struct xml_node_s
{
    xml_node_s* parent;
    xml_node_s** children;
    int child_count;
    xml_attr_s** attributes;
    int attr_count;
    int type;
    int start_line;
    int start_column;
    int end_line;
    int end_column;          // -1: the construct has no known end
    char* file_name;         // borrowed from the file node's name
    xml_file_node_s* file;
    int close_value;
    int child_capacity;      // allocated entries of children
};

struct xml_loc_s
{
    int line;
    int column;
    char* file_name;
};

struct xml_node_list_s
{
    xml_node_s** nodes;
    int count;
};

// The trees under construction.
extern xml_node_s* xml_syntax_root;
extern xml_node_s* xml_cursor;
extern xml_file_node_s* xml_include_root;

// Building the syntax tree.
void xml_init();
void xml_push_node(int type, const xml_loc_s* start, xml_file_node_s* file);
void xml_pop_node(int type, const xml_loc_s* end, int close_value);
void xml_shred_node();

// Attributes.
void xml_add_attr(xml_node_s* node, const char* name, const char* value);
void xml_add_cursor_attr(const char* name, const char* value);
bool xml_has_attr(const xml_node_s* node, const char* name);
bool xml_attr_equals(const xml_node_s* node, const char* name, const char* value);
const char* xml_get_attr(const xml_node_s* node, const char* name);
int xml_attr_exists(const char* name);
int xml_type_of_name(const char* name);

// Include tree.
xml_file_node_s* xml_new_file_root(const char* name, int id);
xml_file_node_s* xml_add_include_file(xml_file_node_s* parent, const char* name,
                                      int include_line, int id);
xml_file_node_s* xml_find_file(xml_file_node_s* node, int id);

// The nodes of a finished include tree by id, so that a lookup per syntax node does not walk
// the tree: xml_find_indexed_file answers what xml_find_file on the indexed root answers.
struct xml_file_index_s;
xml_file_index_s* xml_index_files(xml_file_node_s* root);
xml_file_node_s* xml_find_indexed_file(const xml_file_index_s* index, int id);
void xml_free_file_index(xml_file_index_s* index);

// Plumbing and freeing.
void xml_append_child(xml_node_s* node, xml_node_s* parent);
void xml_insert_child(xml_node_s* node, xml_node_s* parent, int index);
void xml_free_tree(xml_node_s* node);
void xml_free_file_tree(xml_file_node_s* node);

// Merging detached nodes into a tree by their location.
int xml_insert_node(xml_node_s* node, xml_node_s* subtree, bool top);
void xml_merge_node(xml_node_s* node);
void xml_merge_nodes(const xml_node_list_s* list);
void xml_merge_member_bodies();

// Structure file writer. Writes the include tree and the children of the syntax root to
// path ("structure.xml" when null). With filter set, a node whose file name is not null
// and not among names is left out with its subtree. indent indents nested elements.
// Returns false, after a message on standard error, when the file cannot be created or
// written (errno says why), or when a file name of the include tree is not text that XML can
// hold (then nothing is created, and errno is EILSEQ). Calls may overlap: the writer keeps no
// state between them.
bool xml_write(const xml_file_node_s* include_root, const xml_node_s* syntax_root,
               const char* path, bool filter, const char* const* names, int name_count,
               bool indent);

#endif

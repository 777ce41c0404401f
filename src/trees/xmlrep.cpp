/*
 * Builds and edits the syntax tree and the include tree of a parse. Syntax nodes are added through
 * the global cursor: xml_push_node appends a child under the cursor and moves the cursor down, and
 * xml_pop_node records the end and moves it back up, or frees the node when it repeats its
 * previous sibling's extent or has no end. Each file node keeps the first syntax node pushed for
 * it. xml_merge_node uses that node to find where a detached node goes by location, and shredding
 * clears the pointer before freeing. Both trees grow child arrays by doubling and are walked and
 * freed with explicit stacks or loops, so deep trees cost no call stack.
 */
#include "trees/xmlrep.h"
#include "trees/visitfiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

// Indexed by xml_node_type; the trailing null sits at index XML_TYPE_COUNT, which xml_type_name
// never reads because it answers "unknown" there.
const char* const xml_type_names[XML_TYPE_COUNT + 1] = {
    "simple_declaration", "compound_statement", "init_declarator", "iteration_statement",
    "member_declaration", "selection_statement", "jump_statement", "expression_statement",
    "labeled_statement", "try_block", "handler_seq", "function_try_block",
    "exception_specification", "member_specification", "function_body", "using_directive",
    "namespace_body", "using_declaration", "namespace_definition", "enum_specifier",
    "explicit_specialization", "base_clause", "class_head", "class_name",
    "parameter_declaration_list", "parameter_declaration", "parameter_declaration_clause",
    "statement", "declaration", "block_declaration", "condition", "identifier", "line_comment",
    "block_comment", "function_definition_ad", "include_directive_angled",
    "include_directive_quoted", "macro_call", nullptr};

xml_node_s* xml_syntax_root = nullptr;
// The node the next push appends under and the next pop closes; xml_init points it at the root.
xml_node_s* xml_cursor = nullptr;
xml_file_node_s* xml_include_root = nullptr;

static const char* const kModulePath = "..\\..\\..\\src\\trees\\xmlrep";

const char* xml_type_name(int type)
{
    // Negative types and XML_TYPE_UNKNOWN, which is the syntax root's type, fall through to
    // "unknown".
    if (type >= 0 && type < XML_TYPE_COUNT)
        return xml_type_names[type];
    return "unknown";
}

// Allocation failure leaves the trees unusable; stop with a message instead of crashing later.
static void* xml_alloc(size_t size)
{
    // A zero size is requested as 1, so a null result can only mean failure.
    void* block = std::malloc(size ? size : 1);
    if (!block) {
        std::fprintf(stderr, "error: xmlrep: out of memory\n");
        std::abort();
    }
    return block;
}

static void* xml_realloc(void* block, size_t size)
{
    // As in xml_alloc, a zero size is requested as 1 so that null means failure.
    void* grown = std::realloc(block, size ? size : 1);
    if (!grown) {
        std::fprintf(stderr, "error: xmlrep: out of memory\n");
        std::abort();
    }
    return grown;
}

static char* xml_strdup(const char* text)
{
    if (!text)
        return nullptr;
    // The size counts the terminator, so the copy is terminated too.
    size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(xml_alloc(size));
    std::memcpy(copy, text, size);
    return copy;
}

// Makes room for one more child; capacity doubles so that building n siblings is linear.
template <typename Node>
static void reserve_child(Node* parent)
{
    if (parent->child_count < parent->child_capacity)
        return;
    // Capacity runs 0, 4, 8, 16 and so on: the fifth child turns 4 entries into 8. Because realloc
    // may move the array, pointers into children do not survive a call.
    int capacity = parent->child_capacity ? parent->child_capacity * 2 : 4;
    parent->children = static_cast<Node**>(
        xml_realloc(parent->children, sizeof(Node*) * static_cast<size_t>(capacity)));
    parent->child_capacity = capacity;
}

static xml_node_s* new_syntax_node(int type)
{
    xml_node_s* node = static_cast<xml_node_s*>(xml_alloc(sizeof(xml_node_s)));
    node->parent = nullptr;
    node->children = nullptr;
    node->child_count = 0;
    node->attributes = nullptr;
    node->attr_count = 0;
    node->type = type;
    // Positions start at -1; a node whose end_column is still -1 when popped is discarded by
    // xml_pop_node.
    node->start_line = -1;
    node->start_column = -1;
    node->end_line = -1;
    node->end_column = -1;
    node->file_name = nullptr;
    node->file = nullptr;
    node->close_value = 0;
    node->child_capacity = 0;
    return node;
}

static xml_file_node_s* new_file_node(const char* name, int include_line, int id)
{
    xml_file_node_s* node = static_cast<xml_file_node_s*>(xml_alloc(sizeof(xml_file_node_s)));
    node->parent = nullptr;
    node->children = nullptr;
    node->child_count = 0;
    node->name = xml_strdup(name);
    node->include_line = include_line;
    node->first_node = nullptr;
    node->id = id;
    node->child_capacity = 0;
    return node;
}

void xml_init()
{
    // The root has type XML_TYPE_UNKNOWN and no position. It has no parent, so xml_shred_node
    // leaves it alone.
    xml_syntax_root = new_syntax_node(XML_TYPE_UNKNOWN);
    xml_cursor = xml_syntax_root;
}

void xml_push_node(int type, const xml_loc_s* start, xml_file_node_s* file)
{
    xml_node_s* node = new_syntax_node(type);
    node->file = file;
    // Without a start location the positions stay -1. file_name keeps the caller's pointer, not a
    // copy, so that string must outlive the node.
    if (start) {
        node->start_line = start->line;
        node->start_column = start->column;
        node->file_name = start->file_name;
    }
    // Only the first node pushed for a file is recorded; xml_merge_node begins its search from
    // that node's parent.
    if (file && !file->first_node)
        file->first_node = node;
    // The node is appended under the old cursor before the cursor moves down, so it is its
    // parent's last child, which xml_shred_node relies on.
    xml_append_child(node, xml_cursor);
    xml_cursor = node;
}

// File names are compared as pointers, not as text: equal names held in different strings count as
// different extents.
static bool same_extent(const xml_node_s* a, const xml_node_s* b)
{
    return a->start_line == b->start_line && a->end_line == b->end_line &&
           a->start_column == b->start_column && a->end_column == b->end_column &&
           a->file_name == b->file_name;
}

void xml_pop_node(int type, const xml_loc_s* end, int close_value)
{
    xml_node_s* node = xml_cursor;
    if (!node)
        return;
    // Without an end location the node keeps end_column -1 and, unless the type check fails, is
    // shredded below.
    if (end) {
        node->end_line = end->line;
        node->end_column = end->column;
    }
    node->close_value = close_value;
    // On a type mismatch the message is printed and the cursor stays on this node, so it remains
    // open.
    if (type != node->type) {
        std::printf("%s, (%s, %d): error: node has incorrect type (have %s, need %s);\n",
                    kModulePath, "xml_pop_node", 518, xml_type_name(type),
                    xml_type_name(node->type));
        return;
    }
    xml_node_s* parent = node->parent;
    // A node whose extent and file name equal its previous sibling's is a duplicate: two nodes in
    // a row spanning 4:0 to 4:9 leave only the first one.
    if (parent && parent->child_count > 1 &&
        same_extent(parent->children[parent->child_count - 2], node)) {
        xml_shred_node();
        return;
    }
    // Nodes with no known end are dropped with their subtree; shredding also moves the cursor up.
    if (node->end_column == -1) {
        xml_shred_node();
        return;
    }
    // Popping the root leaves the cursor on the root.
    if (node != xml_syntax_root && parent)
        xml_cursor = parent;
}

// Clears every file's first-syntax-node pointer that points into the subtree.
static void forget_first_nodes(xml_node_s* subtree)
{
    std::vector<xml_node_s*> pending{subtree};
    while (!pending.empty()) {
        xml_node_s* node = pending.back();
        pending.pop_back();
        if (node->file && node->file->first_node == node)
            node->file->first_node = nullptr;
        pending.insert(pending.end(), node->children, node->children + node->child_count);
    }
}

void xml_shred_node()
{
    xml_node_s* node = xml_cursor;
    if (!node || !node->parent)
        return;
    // This must come before the free, or a file's first_node would point into freed memory and
    // xml_merge_node would follow it.
    forget_first_nodes(node);
    xml_node_s* parent = node->parent;
    xml_cursor = parent;
    parent->child_count--;  // the cursor is always its parent's last child
    node->parent = nullptr;
    xml_free_tree(node);
}

void xml_add_attr(xml_node_s* node, const char* name, const char* value)
{
    // An attribute whose name is already present is ignored, so the first value stays. A null
    // value is stored as an empty string.
    if (!node || !name || xml_has_attr(node, name))
        return;
    xml_attr_s* attr = static_cast<xml_attr_s*>(xml_alloc(sizeof(xml_attr_s)));
    attr->name = xml_strdup(name);
    attr->value = xml_strdup(value ? value : "");
    // The array grows by exactly one entry per attribute.
    node->attributes = static_cast<xml_attr_s**>(xml_realloc(
        node->attributes, sizeof(xml_attr_s*) * static_cast<size_t>(node->attr_count + 1)));
    node->attributes[node->attr_count++] = attr;
}

void xml_add_cursor_attr(const char* name, const char* value)
{
    xml_add_attr(xml_cursor, name, value);
}

static const xml_attr_s* find_attr(const xml_node_s* node, const char* name)
{
    if (!node || !name)
        return nullptr;
    for (int i = 0; i < node->attr_count; ++i)
        if (std::strcmp(node->attributes[i]->name, name) == 0)
            return node->attributes[i];
    return nullptr;
}

bool xml_has_attr(const xml_node_s* node, const char* name)
{
    return find_attr(node, name) != nullptr;
}

bool xml_attr_equals(const xml_node_s* node, const char* name, const char* value)
{
    const xml_attr_s* attr = find_attr(node, name);
    // A null value never matches, not even an empty stored value.
    return attr && value && std::strcmp(attr->value, value) == 0;
}

const char* xml_get_attr(const xml_node_s* node, const char* name)
{
    const xml_attr_s* attr = find_attr(node, name);
    return attr ? attr->value : nullptr;
}

int xml_attr_exists(const char* name)
{
    const xml_attr_s* attr = find_attr(xml_cursor, name);
    if (!attr)
        return 0;
    // A hit is reported on standard output with the attribute found; the result is 1 or 0.
    std::printf("xml_attr_exists: (%s) for node %s, having (%s, %s)\n", name,
                xml_type_name(xml_cursor->type), attr->name, attr->value);
    return 1;
}

// The reader asks once per element, so the names are looked up in a table built once.
int xml_type_of_name(const char* name)
{
    // The table is built on the first call and initialized once even when first calls run
    // concurrently. Its keys view the static name strings, which outlive it.
    static const std::unordered_map<std::string_view, int> types = [] {
        std::unordered_map<std::string_view, int> table;
        for (int type = 0; type < XML_TYPE_COUNT; ++type)
            table.emplace(xml_type_names[type], type); // the first of equal names stays
        return table;
    }();
    if (!name)
        return XML_TYPE_UNKNOWN;
    auto found = types.find(name);
    return found == types.end() ? XML_TYPE_UNKNOWN : found->second;
}

xml_file_node_s* xml_new_file_root(const char* name, int id)
{
    // Sets the global include root; the root gets include_line -1 and no parent.
    xml_include_root = new_file_node(name, -1, id);
    return xml_include_root;
}

xml_file_node_s* xml_add_include_file(xml_file_node_s* parent, const char* name,
                                      int include_line, int id)
{
    if (!parent)
        return nullptr;
    // The new file node becomes the parent's last child, so children keep the order in which
    // includes were added.
    xml_file_node_s* node = new_file_node(name, include_line, id);
    node->parent = parent;
    reserve_child(parent);
    parent->children[parent->child_count++] = node;
    return node;
}

xml_file_node_s* xml_find_file(xml_file_node_s* node, int id)
{
    // Preorder, so among duplicate ids the first in that order is answered, and a search that
    // starts below the root sees only that subtree.
    return visit_files(node, [id](const xml_file_node_s* file) { return file->id == id; });
}

struct xml_file_index_s
{
    std::unordered_map<int, xml_file_node_s*> by_id;
};

xml_file_index_s* xml_index_files(xml_file_node_s* root)
{
    // Allocated with new and released only through xml_free_file_index.
    xml_file_index_s* index = new xml_file_index_s;
    // The first node of an id in visiting order wins, as in xml_find_file.
    visit_files(root, [index](xml_file_node_s* file) {
        index->by_id.emplace(file->id, file);
        // Answering false keeps the walk going over every node.
        return false;
    });
    return index;
}

xml_file_node_s* xml_find_indexed_file(const xml_file_index_s* index, int id)
{
    if (!index)
        return nullptr;
    auto found = index->by_id.find(id);
    return found == index->by_id.end() ? nullptr : found->second;
}

void xml_free_file_index(xml_file_index_s* index)
{
    delete index;
}

void xml_append_child(xml_node_s* node, xml_node_s* parent)
{
    if (!node || !parent)
        return;
    // Growth comes first so that the store below has room.
    reserve_child(parent);
    parent->children[parent->child_count++] = node;
    node->parent = parent;
}

void xml_insert_child(xml_node_s* node, xml_node_s* parent, int index)
{
    // An index equal to child_count appends; null arguments and indices out of range change
    // nothing.
    if (!node || !parent || index < 0 || index > parent->child_count)
        return;
    reserve_child(parent);
    // Shifts the children from index onward one place right. This follows reserve_child because
    // realloc may have moved the array.
    std::memmove(parent->children + index + 1, parent->children + index,
                 sizeof(xml_node_s*) * static_cast<size_t>(parent->child_count - index));
    parent->children[index] = node;
    parent->child_count++;
    node->parent = parent;
}

// Frees the node's attribute strings and records, its child array and the node itself;
// free_subtree frees the children.
static void free_node_fields(xml_node_s* node)
{
    for (int i = 0; i < node->attr_count; ++i) {
        std::free(node->attributes[i]->name);
        std::free(node->attributes[i]->value);
        std::free(node->attributes[i]);
    }
    std::free(node->attributes);
    std::free(node->children);
    std::free(node);
}

static void free_file_node_fields(xml_file_node_s* node)
{
    std::free(node->name);
    std::free(node->children);
    std::free(node);
}

// Frees a subtree children first, without recursion: take the last child off the current
// node and descend into it; a node without children left is freed and its parent resumed.
template <typename Node>
static void free_subtree(Node* top, void (*free_fields)(Node*))
{
    // For a top with children A and B, where B has child C: descend to B (top's count becomes 1),
    // then to C (B's count becomes 0), free C, back to B, free B, back to top, descend to A, free
    // A, then free top.
    Node* current = top;
    for (;;) {
        if (current->child_count > 0) {
            current = current->children[--current->child_count];
            continue;
        }
        Node* parent = current->parent;
        // Tested, like the parent read, before freeing, since current is gone afterwards. The
        // top's own parent is never touched.
        bool last = current == top;
        free_fields(current);
        if (last)
            return;
        current = parent;
    }
}

void xml_free_tree(xml_node_s* node)
{
    if (node)
        free_subtree(node, free_node_fields);
}

void xml_free_file_tree(xml_file_node_s* node)
{
    if (node)
        free_subtree(node, free_file_node_fields);
}

// Where a subtree lies relative to a node: 0 overlapping, -1 entirely after it,
// 1 entirely before it, -2 in another file.
static int locate(const xml_node_s* node, const xml_node_s* subtree)
{
    // Nodes of different files have no order between them.
    if (node->file != subtree->file)
        return -2;
    // Columns decide only on a shared boundary line: a subtree starting at 7:3 lies after a node
    // ending at 7:2 but overlaps one ending at 7:3.
    if (subtree->start_line > node->end_line ||
        (subtree->start_line == node->end_line && subtree->start_column > node->end_column))
        return -1;
    if (subtree->end_line < node->start_line ||
        (subtree->end_line == node->start_line && subtree->end_column < node->start_column))
        return 1;
    return 0;
}

int xml_insert_node(xml_node_s* node, xml_node_s* subtree, bool top)
{
    if (!node || !subtree)
        return -2;
    // With top set, the subtree is taken to contain the node and is searched without that check.
    if (!top) {
        int where = locate(node, subtree);
        if (where != 0)
            return where;
    }
    // Descend through the children that overlap the node; a child that lies after it
    // takes the node in front of it; otherwise the node becomes the last child.
    for (;;) {
        xml_node_s* overlapping = nullptr;
        for (int i = 0; i < subtree->child_count && !overlapping; ++i) {
            xml_node_s* child = subtree->children[i];
            // Children of other files are passed over and never take the node in front of them.
            if (child->file != node->file)
                continue;
            int where = locate(node, child);
            if (where == 0) {
                overlapping = child;
            } else if (where == -1) {
                xml_insert_child(node, subtree, i);
                return 0;
            }
        }
        if (!overlapping)
            break;
        subtree = overlapping;
    }
    xml_append_child(node, subtree);
    // A node placed here becomes its file's first node only when the file has none yet.
    if (node->file && !node->file->first_node)
        node->file->first_node = node;
    return 0;
}

void xml_merge_node(xml_node_s* node)
{
    if (!node) {
        std::fprintf(stderr, "[error]: xml_merge_node: invalid node\n");
        return;
    }
    if (!node->file) {
        std::fprintf(stderr, "[error]: xml_merge_node: node has no filestack\n");
        return;
    }
    // The search starts at the parent of the file's first node, so the node can land beside that
    // node; a first node without a parent is searched itself.
    xml_node_s* first = node->file->first_node;
    if (!first)
        return;
    xml_insert_node(node, first->parent ? first->parent : first, true);
}

void xml_merge_nodes(const xml_node_list_s* list)
{
    if (!list)
        return;
    for (int i = 0; i < list->count; ++i)
        xml_merge_node(list->nodes[i]);
}

// Moves the function bodies directly under a class declaration to their place by location.
static void merge_class_bodies(xml_node_s* declaration)
{
    // Bodies are taken out first and the other children kept in order, so reinsertion sees the
    // declaration without them.
    std::vector<xml_node_s*> bodies;
    int kept = 0;
    for (int i = 0; i < declaration->child_count; ++i) {
        xml_node_s* child = declaration->children[i];
        if (child->type == XML_FUNCTION_BODY)
            bodies.push_back(child);
        else
            declaration->children[kept++] = child;
    }
    declaration->child_count = kept;
    for (xml_node_s* body : bodies) {
        // Detached before xml_insert_node places it. By location it may land back under the
        // declaration or inside one of its children.
        body->parent = nullptr;
        xml_insert_node(body, declaration, true);
    }
}

void xml_merge_member_bodies()
{
    if (!xml_syntax_root)
        return;
    std::vector<xml_node_s*> pending{xml_syntax_root};
    while (!pending.empty()) {
        xml_node_s* node = pending.back();
        pending.pop_back();
        // A class declaration's subtree is not searched further: only its direct function bodies
        // move, and class declarations nested within it stay as they are.
        if (node->type == XML_SIMPLE_DECLARATION && xml_attr_equals(node, "type", "class")) {
            merge_class_bodies(node);
            continue;
        }
        pending.insert(pending.end(), node->children, node->children + node->child_count);
    }
}

// Structure file writer of the tree module.
#include "trees/xmlrep.h"
#include "trees/visitfiles.h"
#include "trees/xmltext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

const char* const kModulePath = "..\\..\\..\\src\\trees\\xmlrep";
const char* const kVersionDate = "Mar 28 2005";
const char* const kVersionTime = "22:55:37";

// Buffered output: one element costs a few memcpy calls instead of several fprintf calls.
class Output
{
public:
    explicit Output(std::FILE* file) : file(file), buffer(1 << 16) {}

    void put(const char* text, size_t size)
    {
        if (used + size > buffer.size()) {
            flush();
            if (size > buffer.size()) {
                store(text, size);
                return;
            }
        }
        std::memcpy(buffer.data() + used, text, size);
        used += size;
    }
    void put(const char* text) { put(text, std::strlen(text)); }
    void put(char c) { put(&c, 1); }

    void putInt(int value)
    {
        char digits[12];
        char* end = digits + sizeof(digits);
        char* first = end;
        // Unsigned arithmetic keeps INT_MIN negatable.
        unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : value;
        do {
            *--first = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (value < 0)
            *--first = '-';
        put(first, static_cast<size_t>(end - first));
    }

    // Attribute values: the five XML characters become entities, and tab and line ends
    // character references, so that reading back gives the same bytes.
    void putEscaped(const char* text)
    {
        const char* run = text;
        for (const char* c = text; *c; ++c) {
            const char* entity = entityOf(*c);
            if (!entity)
                continue;
            put(run, static_cast<size_t>(c - run));
            put(entity);
            run = c + 1;
        }
        put(run, std::strlen(run));
    }

    void putBlanks(int count)
    {
        static const char blanks[] = "                                ";
        for (; count > 0; count -= static_cast<int>(sizeof(blanks) - 1))
            put(blanks, static_cast<size_t>(std::min<int>(count, sizeof(blanks) - 1)));
    }

    void flush()
    {
        store(buffer.data(), used);
        used = 0;
    }
    bool failed() const { return error; }

private:
    static const char* entityOf(char c)
    {
        switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\'':
            return "&apos;";
        case '"':
            return "&quot;";
        case '\t':
            return "&#9;";
        case '\n':
            return "&#10;";
        case '\r':
            return "&#13;";
        default:
            return nullptr;
        }
    }
    void store(const char* data, size_t size)
    {
        if (size && std::fwrite(data, 1, size, file) != size)
            error = true;
    }

    std::FILE* file;
    std::vector<char> buffer;
    size_t used = 0;
    bool error = false;
};

// State of the one running xml_write call.
struct Writer
{
    Output* out = nullptr;
    bool indent = false;
    int level = 2;
};
Writer writer;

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

void xml_write_indent()
{
    if (writer.indent)
        writer.out->putBlanks(writer.level);
}

void put_attribute(const char* name, const char* value)
{
    Output& out = *writer.out;
    out.put(name);
    out.put("=\"", 2);
    out.putEscaped(value);
    out.put("\" ", 2);
}

void put_int_attribute(const char* name, int value)
{
    Output& out = *writer.out;
    out.put(name);
    out.put("=\"", 2);
    out.putInt(value);
    out.put('"');
}

// The position and file id attributes describe the node's fields; a pair of the same name
// would make the element ill-formed.
bool is_reserved_attribute(const char* name)
{
    return std::strcmp(name, "loc") == 0 || std::strcmp(name, "fid") == 0;
}

void xml_write_attr(const xml_attr_s* attr)
{
    if (!is_reserved_attribute(attr->name))
        put_attribute(attr->name, attr->value);
}

// fid is needed unless the enclosing node lies in a file of the same id; a node without a
// file node has no id to write and stays in its enclosing node's file.
bool needs_file_id(const xml_node_s* node)
{
    if (!node->file)
        return false;
    const xml_node_s* parent = node->parent;
    return !(parent && parent->file && parent->file->id == node->file->id);
}

void xml_write_start_tag(const xml_node_s* node, bool leaf)
{
    Output& out = *writer.out;
    out.put('<');
    out.put(xml_type_name(node->type));
    if (needs_file_id(node)) {
        out.put(' ');
        put_int_attribute("fid", node->file->id);
    }
    out.put(" loc=\"", 6);
    out.putInt(node->start_line);
    out.put(':');
    out.putInt(node->start_column);
    out.put(':');
    out.putInt(node->end_line);
    out.put(':');
    out.putInt(node->end_column);
    out.put("\" ", 2);
    for (int i = 0; i < node->attr_count; ++i)
        xml_write_attr(node->attributes[i]);
    out.put(leaf ? "/>\n" : ">\n");
}

// Writes a start tag one level deeper; true when the element has content and needs an end
// tag (the level then stays until close_element).
template <typename Node, typename StartTag> bool open_element(const Node* node, StartTag start_tag)
{
    writer.level += 2;
    xml_write_indent();
    bool leaf = node->child_count == 0;
    start_tag(node, leaf);
    if (leaf)
        writer.level -= 2;
    return !leaf;
}

bool open_syntax_element(const xml_node_s* node)
{
    return open_element(node, xml_write_start_tag);
}

// End tag of an element opened one level deeper.
void close_element(const char* name)
{
    xml_write_indent();
    Output& out = *writer.out;
    out.put("</", 2);
    out.put(name);
    out.put(">\n", 2);
    writer.level -= 2;
}

void close_syntax_element(const xml_node_s* node)
{
    close_element(xml_type_name(node->type));
}

const char* file_element_name(const xml_file_node_s* node)
{
    return node->parent ? "include_file" : "file";
}

void write_file_start_tag(const xml_file_node_s* node, bool leaf)
{
    Output& out = *writer.out;
    out.put('<');
    out.put(file_element_name(node));
    out.put(' ');
    put_int_attribute("id", node->id);
    if (node->name) {
        out.put(" name=\"", 7);
        out.putEscaped(node->name);
        out.put('"');
    }
    if (node->parent && node->include_line >= 0) {
        out.put(' ');
        put_int_attribute("line", node->include_line);
    }
    out.put(leaf ? " />\n" : " >\n");
}

bool open_file_element(const xml_file_node_s* node)
{
    return open_element(node, write_file_start_tag);
}

void close_file_element(const xml_file_node_s* node)
{
    close_element(file_element_name(node));
}

// Writes top and its subtree in document order without recursion, so that nesting depth
// costs heap, not stack. open writes a start tag and answers whether an end tag follows the
// children; close writes the end tag. Children that accept refuses are left out whole.
template <typename Node, typename Accept, typename Open, typename Close>
void write_elements(const Node* top, Accept accept, Open open, Close close)
{
    struct Frame
    {
        const Node* node;
        int next;
    };
    if (!open(top))
        return;
    std::vector<Frame> stack{{top, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next < frame.node->child_count) {
            const Node* child = frame.node->children[frame.next++];
            if (accept(child) && open(child))
                stack.push_back({child, 0});
            continue;
        }
        close(frame.node);
        stack.pop_back();
    }
}

void xml_write_file(const xml_file_node_s* node)
{
    if (node)
        write_elements(
            node, [](const xml_file_node_s*) { return true; }, open_file_element,
            close_file_element);
}

void xml_write_node(const xml_node_s* node, const NameFilter& filter)
{
    auto accept = [&filter](const xml_node_s* element) { return filter.accepts(element); };
    if (accept(node))
        write_elements(node, accept, open_syntax_element, close_syntax_element);
}

void write_document(const xml_file_node_s* include_root, const xml_node_s* syntax_root,
                    const NameFilter& filter)
{
    Output& out = *writer.out;
    out.put("<?xml version=\"1.0\" ?>\n");
    out.put("<gccxml_struct version=\"");
    out.put(kVersionDate);
    out.put(", ");
    out.put(kVersionTime);
    out.put("\">\n");
    xml_write_indent();
    out.put("<include_tree>\n");
    xml_write_file(include_root);
    xml_write_indent();
    out.put("</include_tree>\n");
    xml_write_indent();
    out.put("<syntax_tree>\n");
    for (int i = 0; syntax_root && i < syntax_root->child_count; ++i)
        xml_write_node(syntax_root->children[i], filter);
    xml_write_indent();
    out.put("</syntax_tree>\n");
    out.put("</gccxml_struct>\n");
    out.flush();
}

} // namespace

bool xml_write(const xml_file_node_s* include_root, const xml_node_s* syntax_root, const char* path,
               bool filter, const char* const* names, int name_count, bool indent)
{
    if (!path)
        path = "structure.xml";
    const xml_file_node_s* unwritable = visit_files(include_root, [](const xml_file_node_s* file) {
        return file->name && !isXmlText(file->name);
    });
    if (unwritable) {
        std::fprintf(stderr, "error: xml_write: the file name \"%s\" cannot be written in XML\n",
                     unwritable->name);
        return false;
    }
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::fprintf(stderr, "error: xml_write: (%s, %d): could not open file \"%s\" for writing\n",
                     kModulePath, 1012, path);
        return false;
    }
    Output out(file);
    writer = Writer{&out, indent, 2};
    write_document(include_root, syntax_root, NameFilter(filter, names, name_count));
    writer = Writer{};
    bool written = !out.failed();
    if (std::fclose(file) != 0)
        written = false;
    if (!written)
        std::fprintf(stderr, "error: xml_write: could not write file \"%s\"\n", path);
    return written;
}

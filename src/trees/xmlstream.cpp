/*
 * Writes the structure file as a stream of calls instead of a walk over a tree. begin opens the
 * file, writes the header and the whole include tree, and opens the syntax tree element. Then
 * open, attribute, content and close write one element at a time; the stack of open elements gives
 * each close its name and each open its enclosing file. An open leaves its start tag unfinished
 * (pending), so attributes may follow until content, a nested open or close finishes it. end
 * closes the document, flushes through XmlOutput and reports the first failure.
 */
#include "trees/xmlstream.h"

#include "trees/visitfiles.h"
#include "trees/xmloutput.h"
#include "trees/xmltext.h"

#include <cerrno>
#include <cstring>

namespace {

const char* const kModulePath = "..\\..\\..\\src\\trees\\xmlrep";
const char* const kVersionDate = "Mar 28 2005";
const char* const kVersionTime = "22:55:37";
// A start tag without its name: '<', the fid and loc attributes with their numbers.
const size_t kMostTagBytes = 1 + (6 + 11 + 1) + (6 + 4 * 11 + 3 + 2);

// Writes name="value" with no blank before it; callers put the separating blank.
void put_int_attribute(XmlOutput& out, const char* name, int value)
{
    out.put(name);
    out.put("=\"", 2);
    out.putInt(value);
    out.put('"');
}

const char* file_element_name(const xml_file_node_s* node)
{
    return node->parent ? "include_file" : "file";
}

void write_file_start_tag(XmlOutput& out, const xml_file_node_s* node, bool leaf)
{
    out.put('<');
    out.put(file_element_name(node));
    out.put(' ');
    put_int_attribute(out, "id", node->id);
    if (node->name) {
        out.put(" name=\"", 7);
        out.putEscaped(node->name);
        out.put('"');
    }
    // The line attribute is written only for included files with a known line; the root never has
    // one.
    if (node->parent && node->include_line >= 0) {
        out.put(' ');
        put_int_attribute(out, "line", node->include_line);
    }
    // A file node without children gets a self-closing tag, and begin then writes no end tag for
    // it.
    out.put(leaf ? " />\n" : " >\n");
}

// The position and file id attributes describe the node's fields; a pair of the same name
// would make the element ill-formed.
bool is_reserved_attribute(const char* name)
{
    return std::strcmp(name, "loc") == 0 || std::strcmp(name, "fid") == 0;
}

} // namespace

xml_stream::xml_stream() = default;

xml_stream::~xml_stream()
{
    // Closes the file only when end was not reached, since end sets file to null after closing it.
    if (file)
        std::fclose(file);
}

void xml_stream::indent_line()
{
    if (indent)
        out->putBlanks(level);
}

std::string xml_stream::names_fault(const xml_file_node_s* include_root)
{
    // The first name in preorder that is not XML text is reported; an empty answer means every
    // name can be written.
    const xml_file_node_s* unwritable = visit_files(include_root, [](const xml_file_node_s* file) {
        return file->name && !isXmlText(file->name);
    });
    if (!unwritable)
        return "";
    return "the file name \"" + shownAsXmlText(unwritable->name) + "\" " +
           xmlTextFault(unwritable->name);
}

bool xml_stream::check_names(const xml_file_node_s* include_root)
{
    const std::string fault = names_fault(include_root);
    if (!fault.empty()) {
        std::fprintf(stderr, "error: xml_write: %s\n", fault.c_str());
        // errno is set after the message, so printing cannot change it; no file has been created
        // yet.
        errno = EILSEQ;
    }
    return fault.empty();
}

bool xml_stream::begin(const xml_file_node_s* include_root, const xml_file_node_s* syntax_file,
                       const char* path, bool indent, bool check)
{
    if (!path)
        path = "structure.xml";
    // The check runs before fopen, so a bad name leaves no file behind.
    if (check && !check_names(include_root))
        return false;
    file = std::fopen(path, "wb");
    if (!file) {
        // Saved because fprintf may change errno.
        const int failure = errno;
        std::fprintf(stderr, "error: xml_write: (%s, %d): could not open file \"%s\" for writing\n",
                     kModulePath, 1012, path);
        errno = failure;
        return false;
    }
    this->path = path;
    this->indent = indent;
    this->syntax_file = syntax_file;
    out = std::make_unique<XmlOutput>(file);
    out->put("<?xml version=\"1.0\" ?>\n");
    out->put("<gccxml_struct version=\"");
    out->put(kVersionDate);
    out->put(", ");
    out->put(kVersionTime);
    out->put("\">\n");
    indent_line();
    out->put("<include_tree>\n");
    // Depth first without recursion: deep include chains cost heap, not stack.
    struct Frame
    {
        const xml_file_node_s* node;
        int next;
    };
    std::vector<Frame> files;
    // A frame's next is -1 until its start tag is written, then the index of the next child. For a
    // root with one childless include, the root's tag goes out first, then the include's
    // self-closing tag two blanks deeper, which is popped at once, then the root's end tag at the
    // root's depth.
    if (include_root)
        files.push_back({include_root, -1});
    while (!files.empty()) {
        Frame& frame = files.back();
        const xml_file_node_s* node = frame.node;
        if (frame.next < 0) {
            level += 2;
            indent_line();
            write_file_start_tag(*out, node, node->child_count == 0);
            frame.next = 0;
            if (node->child_count == 0) {
                level -= 2;
                files.pop_back();
            }
        } else if (frame.next < node->child_count) {
            files.push_back({node->children[frame.next++], -1});
        } else {
            indent_line();
            out->put("</", 2);
            out->put(file_element_name(node));
            out->put(">\n", 2);
            level -= 2;
            files.pop_back();
        }
    }
    indent_line();
    out->put("</include_tree>\n");
    indent_line();
    out->put("<syntax_tree>\n");
    return true;
}

// fid is written unless the enclosing element lies in a file of the same id; an element
// without a file has no id to write and stays in its enclosing element's file.
void xml_stream::open(int type, const xml_file_node_s* file, int start_line, int start_column,
                      int end_line, int end_column)
{
    content();
    // top_level counts the elements opened directly under syntax_tree.
    if (stack.empty())
        ++top_level;
    // A top-level element's enclosing file is syntax_file.
    const xml_file_node_s* outer = stack.empty() ? syntax_file : stack.back().file;
    stack.push_back({type, file});
    level += 2;
    indent_line();
    // Written in place: a large unit has hundreds of thousands of these.
    const char* name = xml_type_name(type);
    size_t length = std::strlen(name);
    // kMostTagBytes is 74: '<' (1); ' fid="' with up to 11 digits and '"' (18); ' loc="' with four
    // numbers of up to 11 bytes each, three colons and the closing quote and blank (55). Added to
    // the name's length, it bounds what is written in place here.
    char* at = out->room(length + kMostTagBytes);
    *at++ = '<';
    std::memcpy(at, name, length);
    at += length;
    // Under an element of file id 3, a child of file 3 gets no fid, while a child of file 5 gets
    // fid="5".
    if (file && !(outer && outer->id == file->id)) {
        std::memcpy(at, " fid=\"", 6);
        at = XmlOutput::putInt(at + 6, file->id);
        *at++ = '"';
    }
    std::memcpy(at, " loc=\"", 6);
    at = XmlOutput::putInt(at + 6, start_line);
    *at++ = ':';
    at = XmlOutput::putInt(at, start_column);
    *at++ = ':';
    at = XmlOutput::putInt(at, end_line);
    *at++ = ':';
    at = XmlOutput::putInt(at, end_column);
    std::memcpy(at, "\" ", 2);
    out->advance(at + 2);
    pending = true;
}

void xml_stream::attribute(const char* name, const char* value)
{
    // Reserved names are dropped without a message.
    if (is_reserved_attribute(name))
        return;
    out->put(name);
    out->put("=\"", 2);
    out->putEscaped(value);
    // The trailing blank separates this attribute from the next one or from the tag's end.
    out->put("\" ", 2);
}

void xml_stream::content()
{
    if (!pending)
        return;
    out->put(">\n", 2);
    pending = false;
}

void xml_stream::close()
{
    // An element with nothing after its start tag is written as self-closing.
    if (pending) {
        out->put("/>\n", 3);
        pending = false;
    } else {
        indent_line();
        out->put("</", 2);
        // Needs a non-empty stack: each close must match an earlier open.
        out->put(xml_type_name(stack.back().type));
        out->put(">\n", 2);
    }
    level -= 2;
    stack.pop_back();
}

bool xml_stream::end()
{
    indent_line();
    out->put("</syntax_tree>\n");
    out->put("</gccxml_struct>\n");
    out->flush();
    // A write error from either thread takes precedence over an error from fclose.
    int failure = out->failure();
    if (std::fclose(file) != 0 && !failure)
        failure = errno;
    // Cleared so that the destructor does not close the file a second time.
    file = nullptr;
    if (!failure)
        return true;
    std::fprintf(stderr, "error: xml_write: could not write file \"%s\": %s\n", path,
                 std::strerror(failure));
    // errno is set last, so the caller sees the first failure rather than one left by fprintf.
    errno = failure;
    return false;
}

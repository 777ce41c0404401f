/*
 * Builds syntax data from the XML that describes an include tree and a syntax tree, using
 * libxml2's streaming text reader. read resets its per-read state, opens the file through
 * qelXmlFileReader and calls parse_root, which walks gccxml_struct, include_tree with its file and
 * include_file elements, then syntax_tree. The include part creates xml_file_node_s nodes; the
 * syntax part pushes and pops nodes through xml_push_node and xml_pop_node, which work on the
 * globals xml_syntax_root and xml_cursor. Both nested walks go through parse_nested, with
 * IncludeElements and SyntaxElements supplying what happens at each element's start and end. Every
 * failure is appended to structureMessages, and the first one met with a reader also becomes
 * stepFailure.
 */
#include "formats/structurereader.h"

#include "formats/xmlfilereader.h"
#include "keptfile.h"
#include "sourceorigin.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"

#include <libxml/xmlreader.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

// Shared by all reads; each read notes in messagesBefore where its own messages begin, so
// failAgain never rewrites an earlier read's message.
std::vector<std::string> structureMessages;

namespace {

const char* text(const xmlChar* value)
{
    // A null name or value reads as "", so strcmp and string building never see null.
    return value ? reinterpret_cast<const char*>(value) : "";
}

bool isSpace(char c)
{
    // '\t' through '\r' covers tab, line feed, vertical tab, form feed and carriage return, the
    // same set as isspace in the C locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads a decimal number as atoi does (blanks, a sign, digits up to the first other byte),
// but clamps what int cannot hold instead of overflowing.
int toInt(const char* digits)
{
    while (isSpace(*digits))
        ++digits;
    bool negative = *digits == '-';
    if (*digits == '-' || *digits == '+')
        ++digits;
    long long value = 0;
    for (; *digits >= '0' && *digits <= '9'; ++digits)
        if (value <= INT_MAX)
            value = value * 10 + (*digits - '0');
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// "start line:start column:end line:end column"; missing fields stay as they are.
void parse_loc(const char* value, xml_loc_s& start, xml_loc_s& end)
{
    // "3:5:7:9" sets start 3:5 and end 7:9; "3:5" sets only the start, and the end fields keep
    // what the caller put there.
    int* fields[] = {&start.line, &start.column, &end.line, &end.column};
    for (int* field : fields) {
        *field = toInt(value);
        value = std::strchr(value, ':');
        if (!value)
            return;
        ++value;
    }
}

bool named(const xmlChar* name, const char* expected)
{
    return std::strcmp(text(name), expected) == 0;
}

} // namespace

// The include_file elements below the main file; each becomes a child of its enclosing one.
class qelStructureReader::IncludeElements
{
public:
    using Item = xml_file_node_s*;
    IncludeElements(qelStructureReader& reader, xml_file_node_s* parent)
        : reader(reader), parent(parent)
    {
    }
    Item top() const { return parent; }
    bool start(Item enclosing, Item& file)
    {
        // The name is tested before the type, so an end tag of another name reports the name
        // message rather than the misplaced-closing one.
        if (!named(xmlTextReaderConstName(reader.reader), "include_file"))
            return reader.fail("parse_include_tree: incorrect node name, expected \"file\"");
        if (xmlTextReaderNodeType(reader.reader) != XML_READER_TYPE_ELEMENT)
            return reader.fail("parse_include_tree: misplaced closing node");
        // enclosing is the file node of the surrounding include_file, or the root file node at the
        // top level, so each include becomes a child of its container.
        return reader.parse_file_node(enclosing, file);
    }
    // Include nodes are complete once created, so there is nothing to do at the end tag.
    void finish(Item) {}
    const char* const mismatch = "parse_include_tree: incorrect type and/or name";

private:
    qelStructureReader& reader;
    xml_file_node_s* parent;
};

// The syntax elements: each is pushed at its start and popped at its end.
class qelStructureReader::SyntaxElements
{
public:
    using Item = PendingNode;
    explicit SyntaxElements(qelStructureReader& reader) : reader(reader) {}
    // Syntax elements need no enclosing item: the enclosing node is xml_cursor, which the push and
    // pop calls keep up to date.
    Item top() const { return Item{}; }
    bool start(const Item&, Item& node)
    {
        if (xmlTextReaderNodeType(reader.reader) != XML_READER_TYPE_ELEMENT)
            return reader.fail("parse_syntax_tree: misplaced closing node");
        // Progress is reported only at syntax element starts, so the include tree adds no reports.
        reader.reportProgress();
        return reader.open_syntax_node(node);
    }
    // The pop uses the end location saved at the start, because the attributes cannot be read at
    // the end tag.
    void finish(const Item& node) { reader.close_syntax_node(node); }
    const char* const mismatch = "parse_syntax_tree: incorrect type and/or name";

private:
    qelStructureReader& reader;
};

qelStructureSource::qelStructureSource(std::string path, qelSourceOrigin origin,
                                       std::shared_ptr<const qelKeptFile> file)
    : path(std::move(path)), file(std::move(file)), origin(std::move(origin))
{
}

qelSyntaxData* qelStructureReader::read(qelReadProgress* receiver, const char* path,
                                        const char* bundlePath)
{
    // A null path becomes "", so the later c_str and open calls always get a string.
    return read(receiver, qelStructureSource(path ? path : "", qelSourceOrigin(bundlePath)));
}

qelSyntaxData* qelStructureReader::read(qelReadProgress* progress, const qelStructureSource& source)
{
    // Every piece of per-read state is reset here, so one reader object can serve several reads in
    // turn.
    consumedAtReport = 0;
    fileName = source.path.c_str();
    receiver = progress;
    messagesBefore = structureMessages.size();
    refusal.clear();
    stepFailure.clear();
    xml_syntax_root = nullptr;
    xml_cursor = nullptr;
    xml_include_root = nullptr;

    // Stays empty when there is no progress receiver.
    std::function<bool()> stopRequested;
    if (progress)
        stopRequested = [progress] { return progress->stopRequested(); };
    // A file the source already keeps open is used; otherwise the path is opened here.
    qelXmlFileReader file(source.file ? source.file : qelKeptFile::open(source.path), UINT64_MAX,
                          stopRequested);
    // size is the denominator of the progress percentages in reportProgress.
    size = file.getSize();
    reader = file.get();
    if (!reader) {
        refusal = file.getRefusal();
        // With reader still null, fail records the message but sets no stepFailure.
        fail(refusal.empty() ? "could not create XML reader" : refusal);
        return nullptr;
    }
    // xmlFile points at a local object, so it is valid only inside this call and is cleared before
    // return.
    xmlFile = &file;
    // A walk that succeeded still counts as failed when the file reader reports lostText.
    bool parsed = parse_root() && !file.lostText();
    // What was refused is the reason, whatever the steps made of the text before it. Then a
    // step's own failure: libxml2 delivers no node past its first error, so the step met its
    // node before any error that libxml2 found reading ahead. Nothing after the syntax tree is
    // read, so a fault there does not count.
    if (!parsed)
        refusal =
            file.getRefusal().empty() && !stepFailure.empty() ? stepFailure : file.getFailure();
    // A refusal takes the place of the step's message: failAgain overwrites the last message this
    // read added, or adds it when there is none.
    if (!parsed && !file.getRefusal().empty())
        failAgain(refusal);
    xmlFile = nullptr;
    reader = nullptr;
    // The file index built in parse_root is freed on both outcomes; it serves only fid lookups
    // during the read.
    xml_free_file_index(files);
    files = nullptr;

    qelSyntaxData* record = nullptr;
    if (parsed) {
        // On success both trees pass to the new record; on failure the partial trees are freed
        // below.
        record = new qelSyntaxData(xml_include_root, xml_syntax_root, source.origin);
    } else {
        xml_free_tree(xml_syntax_root);
        xml_free_file_tree(xml_include_root);
    }
    // The record owns the trees now; the globals must not outlive them.
    xml_syntax_root = nullptr;
    xml_cursor = nullptr;
    xml_include_root = nullptr;
    return record;
}

bool qelStructureReader::parse_root()
{
    // The reader starts before any node, so the first element must be reached before the root name
    // can be tested.
    if (!skip_to_element())
        return false;
    if (!atStartOf("gccxml_struct"))
        return fail("parse_root: incorrect root name or node type");
    // Emptiness is tested before read_next, because an empty element has no children and no end
    // tag to wait for.
    if (atEmptyElement())
        return fail("empty document");
    if (!read_next() || !skip_to_element() || !parse_include_root())
        return false;
    // The index is built once the include tree is complete and before any syntax element, so every
    // fid attribute can be resolved through it.
    files = xml_index_files(xml_include_root);
    return parse_syntax_root();
}

bool qelStructureReader::parse_include_root()
{
    if (!atStartOf("include_tree"))
        return fail("parse_include_root: incorrect root name or node type");
    if (atEmptyElement())
        return fail("parse_include_root: empty include-tree not allowed");
    if (!read_next() || !skip_to_element() || !parse_include_base() || !skip_to_element())
        return false;
    if (!atEndOf("include_tree"))
        return fail("parse_include_root: incorrect name or type");
    // Leaves the reader on the next element, which parse_syntax_root expects to be syntax_tree.
    return read_next() && skip_to_element();
}

bool qelStructureReader::parse_include_base()
{
    if (!atStartOf("file"))
        return fail("parse_include_base: expected file root");
    // An empty root file has nothing inside it and no end tag, so the include walk and the end
    // check are skipped for it.
    bool empty = atEmptyElement();
    xml_file_node_s* root = nullptr;
    if (!parse_file_node(nullptr, root))
        return false;
    if (empty)
        return read_next() && skip_to_element();
    // depth() here is the depth of the first element inside the root file; parse_include_tree
    // reads the siblings at that depth.
    if (!read_next() || !skip_to_element() || !parse_include_tree(depth(), root))
        return false;
    if (!atEndOf("file"))
        return fail("parse_include_base: type or name of element incorrect");
    return read_next() && skip_to_element();
}

bool qelStructureReader::parse_include_tree(int level, xml_file_node_s* parent)
{
    IncludeElements elements(*this, parent);
    return parse_nested(level, elements);
}

bool qelStructureReader::parse_file_node(xml_file_node_s* parent, xml_file_node_s*& node)
{
    PendingFile file;
    if (!parse_include_attributes(file))
        return false;
    // named tells an absent name attribute, which gives null, from an empty one, which gives "".
    const char* name = file.named ? file.name.c_str() : nullptr;
    node = parent ? xml_add_include_file(parent, name, file.line, file.id)
                  : xml_new_file_root(name, file.id);
    return true;
}

bool qelStructureReader::parse_include_attributes(PendingFile& file)
{
    while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
        const xmlChar* name = xmlTextReaderConstName(reader);
        bool isId = named(name, "id");
        bool isLine = named(name, "line");
        // Any attribute other than id, line and name fails the whole read.
        if (!isId && !isLine && !named(name, "name"))
            return fail("parse_include_attributes: unknown attribute name");
        // A null value ends the parse with false, and no message is added here.
        const char* value = xmlFile->takeValue();
        if (!value)
            return false;
        if (isId) {
            file.id = toInt(value);
        } else if (isLine) {
            file.line = toInt(value);
        } else {
            file.name = value;
            file.named = true;
        }
    }
    // Moves back from the last attribute to the element, so that later type, name and depth checks
    // see the element itself.
    xmlTextReaderMoveToElement(reader);
    return true;
}

bool qelStructureReader::parse_syntax_root()
{
    if (!atStartOf("syntax_tree"))
        return fail("parse_syntax_root: incorrect root name or node type");
    // read left xml_syntax_root null, so the next line depends on xml_init having set it.
    xml_init();
    xml_syntax_root->file = xml_include_root;
    if (atEmptyElement())
        return fail("parse_syntax_root: empty include-tree not allowed");
    if (!read_next() || !skip_to_element() || !parse_syntax_tree(depth()))
        return false;
    if (!atEndOf("syntax_tree"))
        return fail("parse_syntax_root: incorrect name or type");
    return true;
}

bool qelStructureReader::parse_syntax_tree(int level)
{
    SyntaxElements elements(*this);
    return parse_nested(level, elements);
}

bool qelStructureReader::open_syntax_node(PendingNode& pending)
{
    int type = xml_type_of_name(text(xmlTextReaderConstName(reader)));
    xml_loc_s start{0, 0, nullptr};
    xml_loc_s end{0, 0, nullptr};
    xml_file_node_s* file = nullptr;
    bool others = false;
    bool located = false;
    int count = 0;
    // The first pass handles only loc and fid, and counts all attributes; the others are added
    // after the push, because xml_add_cursor_attr attaches them to the cursor, which is the new
    // node only once it has been pushed.
    while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
        ++count;
        const xmlChar* name = xmlTextReaderConstName(reader);
        bool isLoc = named(name, "loc");
        located = located || isLoc;
        if (!isLoc && !named(name, "fid")) {
            others = true;
            continue;
        }
        const char* value = xmlFile->takeValue();
        if (!value)
            return false;
        if (isLoc)
            parse_loc(value, start, end);
        else
            file = xml_find_indexed_file(files, toInt(value));
    }
    // Written back, an element without loc gains one, and must still be read then.
    if (!located && count >= XML_MAX_ATTRIBUTES) {
        xmlTextReaderMoveToElement(reader); // where the failure is placed
        return fail("parse_syntax_attributes: an element without loc has more than " +
                    std::to_string(XML_MAX_ATTRIBUTES - 1) + " attributes");
    }
    // Without a known file the element lies in the file of the element that encloses it.
    if (!file)
        file = xml_cursor->file;
    // Only the start location names the file; the end location is rebuilt without one in
    // close_syntax_node.
    start.file_name = file ? file->name : nullptr;
    xml_push_node(type, &start, file);
    if (others && xmlTextReaderMoveToFirstAttribute(reader) == 1) {
        do {
            const xmlChar* name = xmlTextReaderConstName(reader);
            // In a do-while, continue jumps to the condition, so loc and fid are passed over and
            // the reader still advances.
            if (named(name, "loc") || named(name, "fid"))
                continue;
            const char* value = xmlFile->takeValue();
            if (!value)
                return false;
            xml_add_cursor_attr(text(name), value);
        } while (xmlTextReaderMoveToNextAttribute(reader) == 1);
    }
    xmlTextReaderMoveToElement(reader);
    // The end location is kept for close_syntax_node, because at the end tag the attributes can no
    // longer be read.
    pending = PendingNode{type, end.line, end.column};
    return true;
}

void qelStructureReader::close_syntax_node(const PendingNode& pending)
{
    xml_loc_s end{pending.endLine, pending.endColumn, nullptr};
    xml_pop_node(pending.type, &end, 0);
}

// Reads the elements at the given depth and, within them, everything they nest. An explicit
// stack of open elements replaces recursion, so that nesting depth costs no C stack.
template <typename Elements> bool qelStructureReader::parse_nested(int level, Elements& elements)
{
    struct Open
    {
        typename Elements::Item item;
        const xmlChar* name;
        int level;
    };
    std::vector<Open> open;
    for (;;) {
        // At the current level the reader stands on a sibling's start tag; at a lower depth it
        // stands on the end tag of the enclosing element.
        if (depth() == level) {
            const xmlChar* name = xmlTextReaderConstName(reader);
            // Name and emptiness are taken before start moves through the attributes; names from
            // xmlTextReaderConstName live as long as the reader, so the name can still be compared
            // at the end tag.
            bool empty = atEmptyElement();
            typename Elements::Item item{};
            // The innermost open element's item encloses the new one; with nothing open,
            // elements.top() does.
            if (!elements.start(open.empty() ? elements.top() : open.back().item, item))
                return false;
            if (empty) {
                // An empty element has no end tag, so it is finished at once.
                elements.finish(item);
                if (!read_next())
                    return false;
            } else {
                if (!read_next() || !skip_to_element())
                    return false;
                open.push_back(Open{item, name, level});
                // The nested elements are read at the depth where skip_to_element left the reader.
                level = depth();
                continue;
            }
        } else {
            // The elements at this level are done: the enclosing element must end here.
            if (open.empty())
                return true;
            Open closed = open.back();
            open.pop_back();
            // The end tag must carry the name of the element it closes.
            if (!atEndOf(text(closed.name)))
                return fail(elements.mismatch);
            if (!read_next())
                return false;
            // finish runs only after the end tag has been read past, and the walk then goes back
            // to the closed element's level, where its siblings follow.
            elements.finish(closed.item);
            level = closed.level;
        }
        if (!skip_to_element())
            return false;
    }
}

void qelStructureReader::reportProgress()
{
    long consumed = xmlTextReaderByteConsumed(reader);
    // libxml2 answers a negative count when it cannot tell, and then no report is made.
    if (consumed < 0)
        return;
    // With size 1000 and the last report at 250 bytes (25%), 259 bytes gives 25.9%, under one
    // point, so nothing is reported; 260 gives 26%, reported as "26%".
    float last = static_cast<float>(static_cast<double>(consumedAtReport) / size * 100.0);
    float now = static_cast<float>(static_cast<double>(consumed) / size * 100.0);
    if (now - last < 1.0f)
        return;
    // Capped so the text never shows more than 100%.
    if (now > 100.0f)
        now = 100.0f;
    // Updated even without a receiver, so reports are spaced the same way whether or not anyone
    // listens.
    consumedAtReport = static_cast<uint64_t>(consumed);
    if (!receiver)
        return;
    char percent[16];
    std::snprintf(percent, sizeof(percent), "%d", static_cast<int>(now));
    receiver->postProgress("reading file \"" + std::string(fileName) + "\"... " + percent + "%\n");
}

bool qelStructureReader::read_next()
{
    // xmlTextReaderRead answers 1 when a node was read; 0 at the end and -1 on an error both give
    // false.
    return xmlTextReaderRead(reader) == 1;
}

bool qelStructureReader::skip_to_element()
{
    for (;;) {
        int type = xmlTextReaderNodeType(reader);
        // Text, whitespace, comments and other node types are passed over; only start and end tags
        // stop the walk.
        if (type == XML_READER_TYPE_ELEMENT || type == XML_READER_TYPE_END_ELEMENT)
            return true;
        if (!read_next())
            return false;
    }
}

bool qelStructureReader::atStartOf(const char* name) const
{
    return xmlTextReaderNodeType(reader) == XML_READER_TYPE_ELEMENT &&
           named(xmlTextReaderConstName(reader), name);
}

bool qelStructureReader::atEndOf(const char* name) const
{
    return xmlTextReaderNodeType(reader) == XML_READER_TYPE_END_ELEMENT &&
           named(xmlTextReaderConstName(reader), name);
}

bool qelStructureReader::atEmptyElement() const
{
    // True only for a self-closing tag such as <a/>; <a></a> has an end tag and is not empty here.
    return xmlTextReaderIsEmptyElement(reader) == 1;
}

int qelStructureReader::depth() const
{
    return xmlTextReaderDepth(reader);
}

bool qelStructureReader::fail(const std::string& message)
{
    structureMessages.push_back(message);
    // Only the first failure met with a reader gets a position; later ones go only into the shared
    // list.
    if (reader && stepFailure.empty())
        stepFailure = whereTheReaderStands() + message + whatTheReaderStandsAt();
    return false;
}

std::string qelStructureReader::whereTheReaderStands() const
{
    // libxml2 keeps for every element the line on which its start tag ends, but counts no
    // further than this; an attribute and an end tag are placed on their element's line.
    const long lastCountedLine = 65534;
    // With no current node the line comes from the parser instead.
    const xmlNodePtr node = xmlTextReaderCurrentNode(reader);
    const long line = node ? xmlGetLineNo(node) : -1;
    if (line > 0 && line <= lastCountedLine)
        return "line " + std::to_string(line) + ": ";
    // The parser reads ahead of the node by a block of input at most.
    return "near line " + std::to_string(xmlTextReaderGetParserLineNumber(reader)) + ": ";
}

std::string qelStructureReader::whatTheReaderStandsAt() const
{
    const std::string name = text(xmlTextReaderConstName(reader));
    switch (xmlTextReaderNodeType(reader)) {
    case XML_READER_TYPE_ELEMENT:
        return " (at <" + name + ">)";
    case XML_READER_TYPE_END_ELEMENT:
        return " (at the end of the <" + name + "> begun there)";
    case XML_READER_TYPE_ATTRIBUTE:
        return " (at the attribute " + name + ")";
    default:
        return "";
    }
}

void qelStructureReader::failAgain(const std::string& message)
{
    // Only a message this read added is replaced; messages of earlier reads stay as they are.
    if (structureMessages.size() > messagesBefore)
        structureMessages.back() = message;
    else
        fail(message);
}

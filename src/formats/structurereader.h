#ifndef RAVO_FORMATS_STRUCTUREREADER_H
#define RAVO_FORMATS_STRUCTUREREADER_H

#include "sourceorigin.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _xmlTextReader;
struct xml_file_index_s;
struct xml_file_node_s;
class qelKeptFile;
class qelSyntaxData;
class qelXmlFileReader;

// Receives the reader's progress lines ("reading file \"...\"... N%\n"), and tells it
// when to give up.
class qelReadProgress
{
public:
    virtual ~qelReadProgress() = default;
    virtual void postProgress(const std::string& line) = 0;
    // Asked before every block of the file; true ends the read, which then fails.
    virtual bool stopRequested() { return false; }
};

// Why reads failed, one message per failed read; only grows. Touched by the read thread only.
extern std::vector<std::string> structureMessages;

// A structure file to read and the origin of its sources' texts. The structure files of a
// list come opened, as do their bundles, while the list's lock was held, so that each is read
// as the same save left it, whatever another program saves meanwhile.
struct qelStructureSource
{
    explicit qelStructureSource(std::string path, qelSourceOrigin origin = qelSourceOrigin(),
                                std::shared_ptr<const qelKeptFile> file = nullptr);

    std::string path;                        // as messages name it
    std::shared_ptr<const qelKeptFile> file; // null: the path is opened when it is read
    qelSourceOrigin origin;
};

// Reads a structure file (a gccxml_struct document: include_tree, then syntax_tree) into a
// parsed-file record. Builds the trees in the tree module's globals, so one read at a time.
class qelStructureReader
{
public:
    // The record, or null when the file cannot be read (the reason, when there is one, is the
    // last entry of structureMessages); its texts come from the source's origin. A null
    // receiver gets no progress.
    qelSyntaxData* read(qelReadProgress* receiver, const qelStructureSource& source);
    // The same for the file at the path, with its texts from the bundle at the other path, or
    // from disk when that is null.
    qelSyntaxData* read(qelReadProgress* receiver, const char* path, const char* bundlePath);
    // Why the last read failed: refused before the file was read through (not opened, with
    // the system's reason; no regular file; input that libxml2 would take too long over, see
    // qelXmlInputGuard; or a stop), a structure that the format does not allow, with its line
    // and the element or attribute found there, or libxml2's first error with its line and
    // column; "" for none of these.
    const std::string& getRefusal() const { return refusal; }

private:
    // A syntax element between its start and its end.
    struct PendingNode
    {
        int type;
        int endLine;
        int endColumn;
    };
    // The attributes of an include-tree element.
    struct PendingFile
    {
        int id = 0;
        int line = -1;
        std::string name;
        bool named = false;
    };
    class IncludeElements;
    class SyntaxElements;

    bool parse_root();
    bool parse_include_root();
    bool parse_include_base();
    bool parse_include_tree(int depth, xml_file_node_s* parent);
    bool parse_include_attributes(PendingFile& file);
    bool parse_file_node(xml_file_node_s* parent, xml_file_node_s*& node);
    bool parse_syntax_root();
    bool parse_syntax_tree(int depth);
    bool open_syntax_node(PendingNode& pending);
    void close_syntax_node(const PendingNode& pending);
    template <typename Elements> bool parse_nested(int depth, Elements& elements);
    void reportProgress();

    bool read_next();
    bool skip_to_element();
    bool atStartOf(const char* name) const;
    bool atEndOf(const char* name) const;
    bool atEmptyElement() const;
    int depth() const;
    // Records the read's failure, and the first of the read with where it was found; false.
    bool fail(const std::string& message);
    // "line 12: " for the element, end tag or attribute that the reader stands at.
    std::string whereTheReaderStands() const;
    // " (at <file>)", " (at the attribute kind)", ...: what the reader stands at.
    std::string whatTheReaderStandsAt() const;
    // Records the failure in place of the one this read recorded so far, if any.
    void failAgain(const std::string& message);

    qelXmlFileReader* xmlFile = nullptr; // only while read runs
    _xmlTextReader* reader = nullptr;
    xml_file_index_s* files = nullptr;
    uint64_t consumedAtReport = 0;
    uint64_t size = 1;
    const char* fileName = nullptr;
    qelReadProgress* receiver = nullptr;
    size_t messagesBefore = 0; // structureMessages when the read began
    std::string refusal;
    std::string stepFailure; // the first step's failure of the read, with its place
};

#endif

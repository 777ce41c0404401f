#ifndef RAVO_TREES_XMLSTREAM_H
#define RAVO_TREES_XMLSTREAM_H

#include "trees/xmlrep.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class XmlOutput;

// The structure file writer: the include tree, then syntax elements as they come, opened and
// closed in document order, so that a caller that knows the order need not build the syntax
// tree first. xml_write writes its tree through it.
class xml_stream
{
public:
    xml_stream();
    ~xml_stream();

    // Why the include tree cannot be written: 'the file name "..." is not valid UTF-8' for the
    // first name that is not text XML can hold, its odd bytes shown as \xNN; "" when every name
    // can be written.
    static std::string names_fault(const xml_file_node_s* include_root);
    // False, after a message on standard error and with errno EILSEQ, when names_fault finds a
    // name.
    static bool check_names(const xml_file_node_s* include_root);
    // Creates path ("structure.xml" when null) and writes the include tree. syntax_file is the
    // file of the element that holds the top-level elements (the syntax root's). False, after
    // a message on standard error, when check is set and check_names refuses the include tree
    // (nothing is created), or when the file cannot be created (errno says why). A caller that
    // checks later must not keep the file unless check_names accepts.
    bool begin(const xml_file_node_s* include_root, const xml_file_node_s* syntax_file,
               const char* path, bool indent, bool check = true);
    // Opens an element inside the innermost open one; its attributes follow before anything
    // else. An element closed with nothing in it is written as an empty-element tag.
    void open(int type, const xml_file_node_s* file, int start_line, int start_column, int end_line,
              int end_column);
    void attribute(const char* name, const char* value);
    // The open element gets an end tag even when nothing comes inside.
    void content();
    void close();
    // Elements written at the top level so far.
    long top_level_count() const { return top_level; }
    // Ends the document and the file; false, after a message on standard error, when
    // anything could not be written; errno then is the reason of the first write that failed.
    bool end();

private:
    struct Open
    {
        int type;
        const xml_file_node_s* file;
    };

    void indent_line();

    std::FILE* file = nullptr;
    const char* path = nullptr;
    std::unique_ptr<XmlOutput> out;
    bool indent = false;
    int level = 2;
    bool pending = false; // the innermost start tag still lacks its end
    std::vector<Open> stack;
    const xml_file_node_s* syntax_file = nullptr;
    long top_level = 0;
};

#endif

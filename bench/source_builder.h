#ifndef RAVO_BENCH_SOURCE_BUILDER_H
#define RAVO_BENCH_SOURCE_BUILDER_H

#include "trees/xmlrep.h"

#include <string>

// Writes lines of source and opens and closes the syntax nodes that cover them.
class SourceBuilder
{
public:
    explicit SourceBuilder(const std::string& path) : file(xml_new_file_root(path.c_str(), 1))
    {
        xml_init();
        xml_syntax_root->file = file;
    }

    // Appends a line; returns its number.
    int line(const std::string& text)
    {
        source += text;
        source += '\n';
        return ++lines;
    }

    void open(int type, int line, int column, const char* typeAttribute = nullptr)
    {
        xml_loc_s start{line, column, file->name};
        xml_push_node(type, &start, file);
        if (typeAttribute)
            xml_add_cursor_attr("type", typeAttribute);
        ++nodes;
    }
    void close(int type, int line, int column)
    {
        xml_loc_s end{line, column, nullptr};
        xml_pop_node(type, &end, 0);
    }
    void leaf(int type, int line, int first, int last, const char* typeAttribute = nullptr)
    {
        open(type, line, first, typeAttribute);
        close(type, line, last);
    }

    std::string source;
    xml_file_node_s* file;
    int lines = 0;
    int nodes = 0;
};

#endif

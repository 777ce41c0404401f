#ifndef RAVO_BENCH_SYNTAXCURSOR_H
#define RAVO_BENCH_SYNTAXCURSOR_H

#include "trees/xmlrep.h"

// Opens and closes syntax nodes through the tree module's cursor, as the structure reader
// does, in the file that the generator is writing; counts the nodes opened.
class SyntaxCursor
{
public:
    void open(int type, int line, int column, const char* typeAttribute = nullptr)
    {
        xml_loc_s start{line, column, file->name};
        xml_push_node(type, &start, file);
        if (typeAttribute)
            xml_add_cursor_attr("type", typeAttribute);
        ++opened;
    }
    void close(int type, int line, int column)
    {
        xml_loc_s end{line, column, nullptr};
        xml_pop_node(type, &end, 0);
    }
    void leaf(int type, int line, int column, int endColumn, const char* typeAttribute = nullptr)
    {
        open(type, line, column, typeAttribute);
        close(type, line, endColumn);
    }

    xml_file_node_s* file = nullptr;
    long opened = 0;
};

#endif

#ifndef RAVO_TESTS_GUI_OPENEDFILE_H
#define RAVO_TESTS_GUI_OPENEDFILE_H

#include <string>

class qelApplicationData;
struct xml_file_node_s;
struct xml_node_s;

// A source file written to disk and parsed by hand: its record is in the application data's
// store, which owns it, and a column shows it.
struct OpenedFile
{
    OpenedFile(qelApplicationData& data, const std::string& path, const std::string& text);

    xml_file_node_s* file; // the include root, named by the path
    xml_node_s* node;      // one syntax node on the first line
};

#endif

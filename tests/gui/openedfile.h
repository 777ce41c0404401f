#ifndef RAVO_TESTS_GUI_OPENEDFILE_H
#define RAVO_TESTS_GUI_OPENEDFILE_H

#include <string>

class qelApplicationData;
class qelSyntaxData;
struct xml_file_node_s;
struct xml_node_s;

// A source file written to disk and parsed by hand: its record is in the application data's
// store, which owns it, and a column shows it. With a header, the file includes it on its
// first line, and the header has a declaration of its own but no column.
struct OpenedFile
{
    OpenedFile(qelApplicationData& data, const std::string& path, const std::string& text,
               const std::string& headerPath = std::string(),
               const std::string& headerText = std::string());

    qelSyntaxData* record;
    xml_file_node_s* file;             // the include root, named by the path
    xml_node_s* node;                  // one syntax node on the first line
    xml_file_node_s* header = nullptr; // the header's leaf, when there is one
};

// A source file of numbered lines, far taller than the canvas, so that every column of it can
// scroll.
std::string tallSourceText();

#endif

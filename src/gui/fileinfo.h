#ifndef RAVO_GUI_FILEINFO_H
#define RAVO_GUI_FILEINFO_H

#include <string>

struct xml_file_node_s;

// What the include-file browser shows of its selected entry's file.
struct qelFileInfo
{
    std::string fileText;
    std::string fileTip;         // the full name
    std::string includedFrom;    // "N/A" for a main file and a file that it includes
    std::string includedFromTip; // the includer's full name; "" for a main file
    bool canDisplay;             // the file has syntax, so it can open as a column
};

// The texts for a file node, with full paths or base names.
qelFileInfo fileInfoOf(const xml_file_node_s* node, bool fullPath);

// The file that "Display" opens for an entry's node: a leaf or a root is itself; below the
// root, an inner node gives its parent's first leaf child of the same name. Null when there
// is none; names compare null-safely.
const xml_file_node_s* resolveFileNode(const xml_file_node_s* node);

#endif

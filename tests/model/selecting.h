#ifndef RAVO_TESTS_SELECTING_H
#define RAVO_TESTS_SELECTING_H

#include "selection.h"

#include <vector>

// Toggles the files, then the nodes, in one change of the selection (one notification).
inline void toggleInOneChange(qelSelection& selection,
                              const std::vector<const xml_file_node_s*>& files,
                              const std::vector<const xml_node_s*>& nodes)
{
    selection.hold();
    for (const xml_file_node_s* file : files)
        selection.toggleFile(file);
    for (const xml_node_s* node : nodes)
        selection.toggleSyntaxNode(node);
    selection.release();
}

#endif

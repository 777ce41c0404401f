/*
 * Helpers that step from file nodes to their include entries and included files.
 */
#include "queries/includegroup.h"

#include "trees/xmlrep.h"

const xml_file_node_s* includeGroupOf(const xml_file_node_s* file)
{
    return file->parent ? file->parent : file;
}

const xml_file_node_s* firstLeafChild(const xml_file_node_s* entry)
{
    // Children are tested in order, so only the first leaf is ever returned.
    for (int i = 0; entry && i < entry->child_count; ++i)
        if (entry->children[i]->child_count == 0)
            return entry->children[i];
    return nullptr;
}

/*
 * Implements the open-include query. For each selected file, it walks the include entries of that
 * file's group and toggles each included leaf file that holds syntax nodes into a new selection.
 * It returns that selection with a message giving its file count.
 */
#include "queries/openinclquery.h"

#include "queries/includegroup.h"
#include "trees/xmlrep.h"

bool qelOpenInclQuery::isApplicable(const qelSelection& selection) const
{
    return selection.getFileCount() > 0 && selection.getSyntaxNodeCount() == 0;
}

qelQueryResult qelOpenInclQuery::run(std::vector<const xml_file_node_s*>,
                                     qelSelection selection) const
{
    qelSelection included;
    for (int i = 0; i < selection.getFileCount(); ++i) {
        // Null entries in the selected file list are skipped.
        if (!selection.getFile(i))
            continue;
        const xml_file_node_s* group = includeGroupOf(selection.getFile(i));
        for (int j = 0; j < group->child_count; ++j) {
            const xml_file_node_s* entry = group->children[j];
            if (entry->child_count == 0)
                continue;
            const xml_file_node_s* file = firstLeafChild(entry);
            // Included files that have no first node are not selected.
            if (file && file->first_node)
                included.toggleFile(file);
        }
    }
    int count = included.getFileCount();
    return qelQueryResult(included,
                          {format("Query result: selected %d file%s\n", count, plural(count))});
}

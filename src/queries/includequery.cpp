/*
 * Implements the include query. For each selected include directive, it looks in the directive's
 * file group for an entry at the directive's start line and toggles that entry's leaf file into
 * the result selection. It counts the found files that hold syntax nodes separately from the rest
 * and reports both counts in one message.
 */
#include "queries/includequery.h"

#include "categories.h"
#include "queries/includegroup.h"
#include "trees/xmlrep.h"

bool qelIncludeQuery::isApplicable(const qelSelection& selection) const
{
    return onlyNodesWhere(selection, isIncludeDirective);
}

// Scans the group's entries in order. An entry at the line with no leaf child is passed over, so a
// later entry at the same line can still answer.
const xml_file_node_s* qelIncludeQuery::findIncludedFile(const xml_file_node_s* file, int line)
{
    if (!file)
        return nullptr;
    const xml_file_node_s* group = includeGroupOf(file);
    for (int i = 0; i < group->child_count; ++i) {
        const xml_file_node_s* entry = group->children[i];
        if (entry->include_line != line)
            continue;
        if (const xml_file_node_s* included = firstLeafChild(entry))
            return included;
    }
    return nullptr;
}

qelQueryResult qelIncludeQuery::run(std::vector<const xml_file_node_s*>,
                                    qelSelection selection) const
{
    qelQueryResult result;
    if (!isApplicable(selection))
        return result;
    int with = 0;
    int without = 0;
    for (int i = 0; i < selection.getSyntaxNodeCount(); ++i) {
        const xml_node_s* directive = selection.getSyntaxNode(i);
        // A directive without a file ends the query here: files toggled so far stay in the result,
        // but no message is added.
        if (!directive->file)
            return result;
        const xml_file_node_s* included = findIncludedFile(directive->file, directive->start_line);
        if (included)
            result.getSelection().toggleFile(included);
        // A directive whose file was not found counts as without, like a found file that has no
        // first node.
        if (included && included->first_node)
            with++;
        else
            without++;
    }
    if (without == 0)
        result.addMessage(format("Query result: selected %d file%s\n", with, plural(with)).c_str());
    else
        result.addMessage(format("Query result: selected %d file%s, %d file%s did not contain "
                                 "any syntactical constructs\n",
                                 with, plural(with), without, plural(without))
                              .c_str());
    return result;
}

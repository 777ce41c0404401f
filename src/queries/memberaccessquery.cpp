/*
 * Implements the access-keyword queries. For each selected class, it scans the
 * member-specification children for member declarations whose access attribute equals the keyword.
 * Those declarations are toggled into the result, and one message reports how many were selected
 * and in how many classes.
 */
#include "queries/memberaccessquery.h"

#include "categories.h"
#include "trees/xmlrep.h"

bool qelMemberAccessQuery::isApplicable(const qelSelection& selection) const
{
    return onlyNodesWhere(selection, isClass);
}

qelQueryResult qelMemberAccessQuery::run(std::vector<const xml_file_node_s*>,
                                         qelSelection selection) const
{
    qelQueryResult result;
    qelSelection& members = result.getSelection();
    for (int i = 0; i < selection.getSyntaxNodeCount(); ++i) {
        const xml_node_s* node = selection.getSyntaxNode(i);
        // run does not check isApplicable itself, so any node that is not a class is skipped here.
        if (!isClass(node))
            continue;
        for (int j = 0; j < node->child_count; ++j) {
            const xml_node_s* body = node->children[j];
            if (body->type != XML_MEMBER_SPECIFICATION)
                continue;
            for (int k = 0; k < body->child_count; ++k) {
                const xml_node_s* member = body->children[k];
                if (member->type == XML_MEMBER_DECLARATION &&
                    xml_attr_equals(member, "access", keyword.c_str()))
                    members.toggleSyntaxNode(member);
            }
        }
    }
    // The class count is the whole selection's node count, skipped nodes included. "es" is added
    // only above one, so a count of zero reads "0 class".
    int classes = selection.getSyntaxNodeCount();
    result.addMessage(format("Query result: selected %d %s members in %d class%s\n",
                             members.getSyntaxNodeCount(), keyword.c_str(), classes,
                             classes > 1 ? "es" : "")
                          .c_str());
    return result;
}

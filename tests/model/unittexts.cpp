#include "unittexts.h"

#include "bytebuffer.h"
#include "syntaxdata.h"
#include "treebuilder.h"
#include "trees/xmlrep.h"

namespace {

void addTexts(const qelSyntaxData& record, const xml_file_node_s* node, std::string& text)
{
    // Only the root and the leaves are printed, so intermediate include entries add no lines, but
    // the recursion still visits every node, depth first in child order.
    if (!node->parent || node->child_count == 0)
        text += std::string(node->name) + ": " + textOf(record, node->name) + "\n";
    for (int i = 0; i < node->child_count; ++i)
        addTexts(record, node->children[i], text);
}

} // namespace

std::string textOf(const qelSyntaxData& record, const std::string& file)
{
    std::unique_ptr<qelByteBuffer> bytes(record.getSourceOrigin().loadBytes(file.c_str()));
    if (!bytes)
        return "<none>";
    std::string text(bytes->getData() ? bytes->getData() : "", bytes->getSize());
    // free() is called on the buffer before the unique_ptr deletes it at the end of the scope.
    bytes->free();
    return text;
}

std::string describeUnits(const Records& records)
{
    std::string text;
    for (const auto& record : records) {
        if (!record)
            continue;
        text += describeTrees(record->getIncludeRoot(), record->getSyntaxRoot());
        addTexts(*record, record->getIncludeRoot(), text);
    }
    return text;
}

std::vector<qelSyntaxData*> pointersTo(const Records& records)
{
    // Null records stay as null pointers in the same positions; ownership remains with the
    // records.
    std::vector<qelSyntaxData*> pointers;
    for (const auto& record : records)
        pointers.push_back(record.get());
    return pointers;
}

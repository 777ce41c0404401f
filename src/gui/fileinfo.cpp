/*
 * Derives what the include browser shows for a file node: display names, tooltips, the includer
 * with its include line, and whether the file's syntax can be shown. resolveFileNode maps an inner
 * node to the same-named leaf sibling that holds the syntax, and fileInfoOf uses it to decide
 * canDisplay.
 */
#include "gui/fileinfo.h"

#include "fileutil.h"
#include "trees/xmlrep.h"

#include <cstring>

namespace {

// Either name may be missing in a structure file.
bool sameName(const char* a, const char* b)
{
    // Two null names count as equal; a null name and a non-null one differ.
    return a && b ? std::strcmp(a, b) == 0 : a == b;
}

std::string fullName(const char* path)
{
    return path ? path : "";
}

std::string nameForm(const char* path, bool fullPath)
{
    return fullPath ? fullName(path) : baseName(path);
}

} // namespace

const xml_file_node_s* resolveFileNode(const xml_file_node_s* node)
{
    // Null, leaf and root nodes are returned unchanged.
    if (!node || node->child_count == 0 || !node->parent)
        return node;
    const xml_file_node_s* parent = node->parent;
    // A node directly under the root resolves to the root itself.
    if (!parent->parent)
        return parent;
    for (int i = 0; i < parent->child_count; ++i) {
        const xml_file_node_s* sibling = parent->children[i];
        if (sibling->child_count == 0 && sameName(sibling->name, node->name))
            return sibling;
    }
    return nullptr;
}

qelFileInfo fileInfoOf(const xml_file_node_s* node, bool fullPath)
{
    // A null node gets "N/A" texts, an empty tip and canDisplay false.
    qelFileInfo info{"N/A", "", "N/A", "", false};
    if (!node)
        return info;
    info.fileText = nameForm(node->name, fullPath);
    info.fileTip = fullName(node->name);
    const xml_file_node_s* includer = node->parent;
    // For a file whose includer is the root, includedFrom keeps "N/A" and its tip becomes "N/A";
    // for a root node, the tip stays empty.
    if (includer && !includer->parent) {
        info.includedFromTip = "N/A";
    } else if (includer) {
        info.includedFrom =
            nameForm(includer->name, fullPath) + ", line " + std::to_string(includer->include_line);
        info.includedFromTip = fullName(includer->name);
    }
    const xml_file_node_s* shown = resolveFileNode(node);
    info.canDisplay = shown && shown->first_node;
    return info;
}

/*
 * Decides what the canvas's popup menus hold from the selection and the clicked file or block,
 * returning item lists and query pointers for the canvas to build menus from. Every query list
 * comes from filtering queryTable with qelApplicableQueries against a working copy of the
 * selection. When the selection holds no file or syntax node, the clicked file or node is toggled
 * into that copy instead. qelQueryInput rebuilds that same input once a query is chosen.
 */
#include "vis/popupmenucontents.h"

#include "blocktree.h"
#include "categories.h"
#include "columncontrol.h"
#include "queries/querytable.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"
#include "vis/canvasmenuids.h"

namespace {

bool holdsAnything(const qelSelection& selection)
{
    // The menus treat the selection as in use exactly when this holds.
    return selection.getFileCount() > 0 || selection.getSyntaxNodeCount() > 0;
}

const char* categoryName(int category)
{
    // A category outside the table yields an empty name instead of indexing categoryInfo.
    return category >= 0 && category < CATEGORY_COUNT ? categoryInfo[category].name : "";
}

} // namespace

std::vector<const qelQuery*> qelApplicableQueries(const qelSelection& working)
{
    std::vector<const qelQuery*> applicable;
    // The filtered list keeps table order, which fixes the ID_QUERY_FIRST + k ids of the menu.
    for (qelQuery* query : queryTable)
        if (query->isApplicable(working))
            applicable.push_back(query);
    return applicable;
}

qelColumnMenu qelColumnMenuFor(const qelSelection& selection, const xml_file_node_s* unitFile)
{
    qelColumnMenu menu;
    menu.items.push_back({ID_CLOSE_COLUMN, "Close", "Closes column located under cursor"});
    if (selection.getFileCount() > 0)
        menu.items.push_back(
            {ID_CLOSE_SELECTED_COLUMNS, "Close selected", "Closes selected column(s)"});
    menu.items.push_back({ID_CLOSE_ALL_COLUMNS, "Close all", "Closes all columns"});

    bool selectionUsed = holdsAnything(selection);
    // Queries are tested against a copy, so the caller's selection is not changed.
    qelSelection working(selection);
    menu.clickedFile = nullptr;
    if (!selectionUsed) {
        if (unitFile)
            working.toggleFile(unitFile);
        // The file is recorded even when it is null, so a later qelQueryInput gets the same input.
        menu.clickedFile = unitFile;
    }
    menu.queries.title = selectionUsed ? "Selection Queries" : "Queries";
    menu.queries.queries = qelApplicableQueries(working);
    return menu;
}

bool qelQueryMenuFor(const qelSelection& selection, const qelBlock* block, qelQueryMenu* menu)
{
    qelSelection working(selection);
    if (holdsAnything(selection)) {
        menu->title = "Selection Queries";
    } else {
        // With nothing selected and no block there is nothing to ask about, so no menu is built.
        if (!block)
            return false;
        menu->title = std::string(categoryName(block->category)) + " Queries";
        // A block without a node still gets a titled menu, with its queries tested against the
        // empty selection.
        if (block->node)
            working.toggleSyntaxNode(block->node);
    }
    menu->queries = qelApplicableQueries(working);
    return true;
}

qelSelection qelQueryInput(const qelSelection& selection, const qelBlock* clickedBlock,
                           const xml_file_node_s* clickedFile)
{
    // A non-empty selection takes precedence over whatever was clicked.
    if (holdsAnything(selection))
        return selection;
    qelSelection working;
    if (clickedBlock && clickedBlock->node)
        working.toggleSyntaxNode(clickedBlock->node);
    if (clickedFile)
        working.toggleFile(clickedFile);
    return working;
}

const xml_file_node_s* qelUnitFileOf(const qelColumn* column)
{
    // A null column, a column without a parsed file, and a root without a file all give null.
    if (!column || !column->parsedFile)
        return nullptr;
    const xml_node_s* root = column->parsedFile->getSyntaxRoot();
    return root ? root->file : nullptr;
}

std::vector<const xml_file_node_s*> qelQueryRoots(const qelColumnControl& columns)
{
    std::vector<const xml_file_node_s*> roots;
    // Null roots and roots without a file are skipped.
    for (const xml_node_s* root : columns.getSyntaxRoots())
        if (root && root->file)
            roots.push_back(root->file);
    return roots;
}

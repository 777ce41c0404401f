#ifndef RAVO_VIS_POPUPMENUCONTENTS_H
#define RAVO_VIS_POPUPMENUCONTENTS_H

#include "selection.h"

#include <string>
#include <vector>

struct qelBlock;
struct qelColumn;
class qelColumnControl;
class qelQuery;
struct xml_file_node_s;

// What the canvas's popup menus hold, decided without any window; the canvas turns it into
// toolkit menus.

// A command item of a menu.
struct qelMenuItem
{
    int id;
    const char* text;
    const char* help;
};

// A menu of queries; query k gets the id ID_QUERY_FIRST + k.
struct qelQueryMenu
{
    std::string title;
    std::vector<const qelQuery*> queries;
};

// The "Column options" menu of a header.
struct qelColumnMenu
{
    std::vector<qelMenuItem> items;     // the close commands, in menu order
    qelQueryMenu queries;               // shown as a "Queries" submenu when it offers any
    const xml_file_node_s* clickedFile; // what the queries run on when nothing is selected
};

// The queries of the table, in table order, that apply to the selection.
std::vector<const qelQuery*> qelApplicableQueries(const qelSelection& working);

// The column menu for the current selection; with nothing selected its queries are those of
// unitFile, the main file of the translation unit of the column under the pointer (null when
// there is no column).
qelColumnMenu qelColumnMenuFor(const qelSelection& selection, const xml_file_node_s* unitFile);

// The query menu of a click in the text, on block (null where no block lies). False when
// there is nothing to ask about: nothing selected and no block (no menu, no message).
// Otherwise the title and the applicable queries, which may be none.
bool qelQueryMenuFor(const qelSelection& selection, const qelBlock* block, qelQueryMenu* menu);

// The selection a chosen query runs on: the current selection, or when it is empty, the
// construct and the file that the menu was opened on.
qelSelection qelQueryInput(const qelSelection& selection, const qelBlock* clickedBlock,
                           const xml_file_node_s* clickedFile);

// The main file of the translation unit that a column belongs to; null without a column or
// a syntax root.
const xml_file_node_s* qelUnitFileOf(const qelColumn* column);

// The main files of the translation units shown, once each, in column order.
std::vector<const xml_file_node_s*> qelQueryRoots(const qelColumnControl& columns);

#endif

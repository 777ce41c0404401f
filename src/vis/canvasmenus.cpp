#include "vis/gltextdisplay.h"

#include "applicationdata.h"
#include "columnclosing.h"
#include "gui/wxtext.h"
#include "outputtext.h"
#include "queries/query.h"
#include "vis/canvasmenuids.h"
#include "vis/canvasseams.h"
#include "vis/popupmenucontents.h"

#include <wx/menu.h>

namespace {

// A menu of the queries; query k gets the id ID_QUERY_FIRST + k, which the canvas's one
// binding for the whole range routes to its handler.
void appendQueries(wxMenu& menu, const std::vector<const qelQuery*>& queries)
{
    for (size_t k = 0; k < queries.size(); ++k)
        menu.Append(ID_QUERY_FIRST + static_cast<int>(k), toWx(queries[k]->getName()));
}

} // namespace

void qelGLTextDisplay::showColumnMenu(int x, int y)
{
    const qelColumnMenu contents =
        qelColumnMenuFor(theAppData->selection, qelUnitFileOf(getColumn(getColumnAt(x))));
    clickedFile = contents.clickedFile;
    clickedBlock = nullptr;
    menuQueries = contents.queries.queries;

    wxMenu menu("Column options");
    for (const qelMenuItem& item : contents.items)
        menu.Append(item.id, item.text, item.help);
    if (!menuQueries.empty()) {
        auto* queries = new wxMenu(toWx(contents.queries.title)); // owned by menu
        appendQueries(*queries, menuQueries);
        menu.AppendSubMenu(queries, "Queries");
    }
    popUp(menu, x, y);
}

void qelGLTextDisplay::showQueryMenu(int x, int y)
{
    int index;
    const int character = getCharAt(x, &index);
    const qelBlock* block = getBlockAt(index, getLineAt(x, y), character);
    qelQueryMenu contents;
    if (!qelQueryMenuFor(theAppData->selection, block, &contents))
        return;
    if (contents.queries.empty()) {
        outputText.append("there are no queries available for the current selection\n");
        return;
    }
    clickedBlock = block;
    clickedFile = nullptr;
    menuQueries = contents.queries;
    wxMenu menu(toWx(contents.title));
    appendQueries(menu, menuQueries);
    popUp(menu, x, y);
}

// What a menu was built for lives as long as the menu: a command that closes columns may
// free the block it was opened on.
void qelGLTextDisplay::popUp(wxMenu& menu, int x, int y)
{
    canvasSeams().popUpMenu(*this, menu, x, y);
    menuQueries.clear();
    clickedBlock = nullptr;
    clickedFile = nullptr;
}

void qelGLTextDisplay::onQueryMenu(wxCommandEvent& event)
{
    const int k = event.GetId() - ID_QUERY_FIRST;
    if (k >= 0 && k < static_cast<int>(menuQueries.size()))
        runQuery(menuQueries[static_cast<size_t>(k)]);
}

void qelGLTextDisplay::runQuery(const qelQuery* query)
{
    qelSelection& selection = theAppData->selection;
    qelQueryResult result =
        query->run(qelQueryRoots(*columns), qelQueryInput(selection, clickedBlock, clickedFile));
    if (!result.getMessages().empty())
        outputText.appendLines(result.getMessages());
    selection = result.getSelection();
}

void qelGLTextDisplay::onCloseColumn(wxCommandEvent&)
{
    // The column under the right click that opened the menu.
    if (lastMouseX != INT_MIN)
        qelCloseColumn(theAppData->selection, *columns, getColumnAt(lastMouseX));
}

void qelGLTextDisplay::onCloseAll(wxCommandEvent&)
{
    qelCloseAllColumns(theAppData->selection, *columns);
}

void qelGLTextDisplay::onCloseSelected(wxCommandEvent&)
{
    qelCloseSelectedFiles(theAppData->selection, *columns);
}

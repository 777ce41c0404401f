#include "gui/statusbarview.h"

#include "applicationdata.h"
#include "gui/statustext.h"
#include "gui/wxtext.h"
#include "vars/appvartable.h"

qelStatusBarView::qelStatusBarView(wxWindow* parent, wxWindowID id, long style,
                                   const wxString& name)
    : wxStatusBar(parent, id, style, name),
      pointerFields(*this, [this] { showMousePosition(theAppData->mouseViewData); })
{
    SetFieldsCount(4);
    theAppData->mouseViewData.attach(this);
    theAppData->selection.attach(this);
}

qelStatusBarView::~qelStatusBarView()
{
    theAppData->mouseViewData.detach(this);
    theAppData->selection.detach(this);
}

void qelStatusBarView::update(qelIObservable* source, void*)
{
    if (source == &theAppData->mouseViewData)
        pointerFields.request();
    else if (auto* selection = dynamic_cast<qelSelection*>(source))
        showSelection(*selection);
}

void qelStatusBarView::showMousePosition(const qelMouseViewData& record)
{
    const qelColumnControl& columns = theAppData->columnControl;
    const qelColumn* column =
        record.column >= 0 ? columns.getColumn(static_cast<unsigned>(record.column)) : nullptr;
    const qelPointerStatus status =
        describePointer(record, column, appVarTable.getBool("appStatusBarFullPath"));
    SetStatusText(toWx(status.position), 0);
    SetStatusText(toWx(status.file), 1);
    SetStatusText(toWx(status.category), 2);
}

void qelStatusBarView::showSelection(const qelSelection& selection)
{
    SetStatusText(toWx(describeSelection(selection.getSyntaxNodeCount(),
                                         selection.getFileCount())),
                  3);
}

void qelStatusBarView::DoUpdateStatusText(int number)
{
    // The toolkit's own version paints at once, and on GTK 3 that paints the whole frame: a
    // control whose new state still waits for its layout (a slider's new position) is drawn
    // as it was and stays so, and the canvas draws a frame of its own for every text.
    wxRect field;
    if (GetFieldRect(number, field))
        RefreshRect(field);
}

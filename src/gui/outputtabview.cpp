#include "gui/outputtabview.h"

#include "applicationdata.h"
#include "outputtext.h"

qelOutputTabView::qelOutputTabView(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : wxNotebook(parent, id, pos, size, style, name)
{
    theAppData->selection.attach(this);
    outputText.attach(this);
}

qelOutputTabView::~qelOutputTabView()
{
    theAppData->selection.detach(this);
    outputText.detach(this);
}

void qelOutputTabView::update(qelIObservable* source, void*)
{
    const bool turns = dynamic_cast<qelSelection*>(source) || dynamic_cast<qelOutputText*>(source);
    // Before its pages exist there is nothing to turn to.
    if (!turns || GetPageCount() <= OUTPUT_PAGE || GetSelection() == OUTPUT_PAGE)
        return;
    // The toolkit gives the page it turns to the keyboard focus; a window outside the
    // notebook keeps it, or the canvas would lose its keys at the first selection.
    wxWindow* focused = FindFocus();
    SetSelection(OUTPUT_PAGE);
    if (focused && !IsDescendant(focused))
        focused->SetFocus();
}

wxSize qelOutputTabView::leastSize() const
{
    return GTKGetPreferredSize(m_widget);
}

#include "gui/outputtabview.h"

#include "applicationdata.h"
#include "outputtext.h"

extern "C" void gtk_notebook_set_current_page(void* notebook, int page);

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
    // GTK's own turn, not the toolkit's, which gives the page the keyboard focus: the focus
    // moves only when it was on the page turned away from.
    gtk_notebook_set_current_page(GetHandle(), OUTPUT_PAGE);
}

wxSize qelOutputTabView::leastSize() const
{
    return GTKGetPreferredSize(m_widget);
}

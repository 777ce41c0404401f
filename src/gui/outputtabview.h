#ifndef RAVO_GUI_OUTPUTTABVIEW_H
#define RAVO_GUI_OUTPUTTABVIEW_H

#include "observable.h"

#include <wx/notebook.h>

// The notebook under the canvas, pages "Sourcecode" and "Output": a change of the output log
// or of the selection brings "Output" to the front. Follows the selection of the application
// data, which must outlive it, and the global log.
class qelOutputTabView : public wxNotebook, public qelIObserver
{
public:
    enum { SOURCE_PAGE = 0, OUTPUT_PAGE = 1 };

    qelOutputTabView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style, const wxString& name);
    ~qelOutputTabView() override;

    void update(qelIObservable* source, void* argument) override;

    // The smallest size in which GTK can lay out the tabs and the pages. The toolkit's best
    // size leaves out the tabs' width and padding; any smaller size makes GTK complain.
    wxSize leastSize() const;
};

#endif

#ifndef RAVO_GUI_STATUSBARVIEW_H
#define RAVO_GUI_STATUSBARVIEW_H

#include "gui/deferredupdate.h"
#include "observable.h"

#include <wx/statusbr.h>

class qelMouseViewData;
class qelSelection;

// The main window's status bar: the pointer's text position, file and construct category in
// fields 0 to 2 and the size of the selection in field 3. Follows the pointer record and the
// selection of the application data, which must outlive it; the pointer's fields once per pass
// of the event loop, however often the pointer moved in it.
class qelStatusBarView : public wxStatusBar, public qelIObserver
{
public:
    qelStatusBarView(wxWindow* parent, wxWindowID id, long style, const wxString& name);
    ~qelStatusBarView() override;

    void update(qelIObservable* source, void* argument) override;

    // Fields 0 to 2; field 3 is left alone.
    void showMousePosition(const qelMouseViewData& record);
    // Field 3.
    void showSelection(const qelSelection& selection);

protected:
    // The field is repainted with the frame's next paint, never at once.
    void DoUpdateStatusText(int number) override;

private:
    qelDeferredUpdate pointerFields;
};

#endif

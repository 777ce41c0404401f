#ifndef RAVO_GUI_TEXTOUTPUTVIEW_H
#define RAVO_GUI_TEXTOUTPUTVIEW_H

#include "observable.h"

#include <wx/textctrl.h>

// The "Output" page: the whole output log, scrolled to its end. Follows the global log.
class qelTextOutputView : public wxTextCtrl, public qelIObserver
{
public:
    qelTextOutputView(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                      const wxSize& size, long style, const wxValidator& validator,
                      const wxString& name);
    ~qelTextOutputView() override;

    void update(qelIObservable* source, void* argument) override;

    // Rewrites the control with every line of the log.
    void refreshLines();
};

#endif

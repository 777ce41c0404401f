#ifndef RAVO_GUI_TEXTCODEVIEW_H
#define RAVO_GUI_TEXTCODEVIEW_H

#include "observable.h"

#include <wx/textctrl.h>

class qelMouseViewData;

// The code preview: the source lines around the pointer's line, that line bold and black in
// the middle, its neighbours light grey. Follows the pointer record of the application data,
// which must outlive it.
class qelTextCodeView : public wxTextCtrl, public qelIObserver
{
public:
    qelTextCodeView(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                    const wxSize& size, long style, const wxValidator& validator,
                    const wxString& name);
    ~qelTextCodeView() override;

    void update(qelIObservable* source, void* argument) override;

    // Rewrites the rows that fit; empties the control when the pointer is not over text.
    void showCode(const qelMouseViewData& record);
};

#endif

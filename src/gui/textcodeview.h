#ifndef RAVO_GUI_TEXTCODEVIEW_H
#define RAVO_GUI_TEXTCODEVIEW_H

#include "gui/deferredupdate.h"
#include "observable.h"

#include <wx/textctrl.h>

class qelMouseViewData;

// The code preview: the source lines around the pointer's line, that line bold and black in
// the middle, its neighbours light grey. Follows the pointer record of the application data,
// which must outlive it, once per pass of the event loop however often the pointer moved in it.
class qelTextCodeView : public wxTextCtrl, public qelIObserver
{
public:
    qelTextCodeView(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                    const wxSize& size, long style, const wxValidator& validator,
                    const wxString& name);
    ~qelTextCodeView() override;

    void update(qelIObservable* source, void* argument) override;

    // Shows the rows that fit; empties the control when the pointer is not over text. The
    // control is left alone while its rows stay the same, as they do along one line.
    void showCode(const qelMouseViewData& record);

private:
    // The rows as one text, and where the pointer's row lies in it (in characters).
    struct Rows
    {
        wxString text;
        long pointerFrom = 0;
        long pointerTo = 0;
        bool operator==(const Rows& other) const
        {
            return text == other.text && pointerFrom == other.pointerFrom &&
                   pointerTo == other.pointerTo;
        }
    };

    Rows rowsFor(const qelMouseViewData& record);

    Rows shown;
    qelDeferredUpdate rowsUpdate;
};

#endif

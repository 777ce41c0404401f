#ifndef RAVO_GUI_TEXTOUTPUTVIEW_H
#define RAVO_GUI_TEXTOUTPUTVIEW_H

#include "observable.h"

#include <wx/textctrl.h>

#include <string>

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

private:
    // Brings the control up to the log by what changed: the lines appended since, and a new
    // last line in place of the old one. A log that shrank (was cleared) is rewritten. Each
    // change costs what its lines cost, however long the log is.
    void followLog();
    // Appends the log's lines from the index on.
    void appendLinesFrom(size_t first);
    void replaceLastLine();
    // Shows the end of the text and keeps it in view from then on.
    void showEnd();
    // The user's hand on the text: the wheel, a key, a press of the button or the scroll bar.
    void onUserInput(wxEvent& event);
    // A new size shows the end again while the view keeps it: GTK keeps the top in place, and
    // the end out of view when the text wraps into more lines in a narrower window.
    void onSize(wxSizeEvent& event);

    // Whether the view keeps the end of the text in view: from every change of the log until
    // the user touches the text.
    bool keepsEnd = true;
    size_t shownLines = 0;     // log lines in the control
    std::string shownLastLine; // the last of them, as the log held it
    long lastLineStart = 0;    // where it begins in the control
};

#endif

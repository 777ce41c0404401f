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

    size_t shownLines = 0;     // log lines in the control
    std::string shownLastLine; // the last of them, as the log held it
    long lastLineStart = 0;    // where it begins in the control
};

#endif

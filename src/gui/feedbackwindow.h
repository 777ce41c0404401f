#ifndef RAVO_GUI_FEEDBACKWINDOW_H
#define RAVO_GUI_FEEDBACKWINDOW_H

#include <wx/frame.h>

class wxStaticText;

// A small frame that asks the user to wait while a task runs, with a second line that the
// task can change. It has no close box: its owner destroys it. It is not shown at creation.
class qelFeedbackWindow : public wxFrame
{
public:
    qelFeedbackWindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                      const wxSize& size);

    // Shows the text (model text) as the second line; null clears it.
    void setMessage(const char* text);
    wxString getMessage() const;

private:
    wxStaticText* messageLabel = nullptr;
};

#endif

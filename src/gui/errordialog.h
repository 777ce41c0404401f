#ifndef RAVO_GUI_ERRORDIALOG_H
#define RAVO_GUI_ERRORDIALOG_H

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxTextCtrl;

// The modal dialog that shows an error: the message lines in a read-only text under "Error
// message", and "&OK", which has the focus and is the default button, so Enter closes it. It
// keeps the size it is given. Windows normally show it through prompts().showError.
class qelErrorDialog : public wxDialog
{
public:
    // One line of text per entry of lines (model text); null gives an empty text.
    qelErrorDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, const std::vector<std::string>* lines);
    // One line holding the message (model text); null gives an empty text.
    qelErrorDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, const char* message);

    // The text as shown: every line followed by a line end.
    wxString getText() const;

private:
    void build(const std::vector<std::string>* lines);

    wxTextCtrl* text = nullptr;
};

#endif

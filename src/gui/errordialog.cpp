/*
 * Builds the modal error dialog. Both constructors lead into build, and the message constructor
 * wraps its message as a one-entry vector. build lays out a read-only multi-line text in a
 * labelled box above OK, fills the text, and makes OK the default and focused button. getText
 * reads the text back.
 */
#include "gui/errordialog.h"

#include "gui/toolkitsignals.h"
#include "gui/wxtext.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

qelErrorDialog::qelErrorDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size,
                               const std::vector<std::string>* lines)
    : wxDialog(parent, id, title, pos, size)
{
    build(lines);
}

qelErrorDialog::qelErrorDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, const char* message)
    : wxDialog(parent, id, title, pos, size)
{
    const std::vector<std::string> lines =
        message ? std::vector<std::string>{message} : std::vector<std::string>{};
    build(&lines);
}

void qelErrorDialog::build(const std::vector<std::string>* lines)
{
    qelIgnoreConfigureBeforeShow(GetHandle());
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Error message");
    text = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                          wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    box->Add(text, wxSizerFlags(1).Expand().Border(wxALL, 5));
    top->Add(box, wxSizerFlags(1).Expand().Border(wxALL, 5));
    auto* ok = new wxButton(this, wxID_OK, "&OK");
    top->Add(ok, wxSizerFlags(0).Center().Border(wxALL, 5));
    // Keeps the size it was given: laid out, not fitted.
    SetSizer(top);
    Layout();

    if (lines) {
        wxString shown;
        // Every line gets its own line end, so lines "a" and "b" show as "a\nb\n"; the whole text
        // is appended in one call.
        for (const std::string& line : *lines)
            shown << toWx(line) << '\n';
        text->AppendText(shown);
    }
    ok->SetDefault();
    ok->SetFocus();
}

wxString qelErrorDialog::getText() const
{
    return text->GetValue();
}

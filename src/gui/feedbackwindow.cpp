/*
 * Builds a caption-only frame that floats over its parent and stays off the taskbar. It holds a
 * fixed request to wait and, below it, a message label that setMessage replaces and getMessage
 * reads back.
 */
#include "gui/feedbackwindow.h"

#include "gui/toolkitsignals.h"
#include "gui/wxtext.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

qelFeedbackWindow::qelFeedbackWindow(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, id, title, pos, size,
              wxCAPTION | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR)
{
    qelIgnoreConfigureBeforeShow(GetHandle());
    // The panel is the frame's only child, so wxFrame sizes it to fill the client area, and the
    // panel's sizer lays out the two labels.
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxNO_BORDER | wxTAB_TRAVERSAL);
    auto* waitLabel =
        new wxStaticText(panel, wxID_ANY, "Please be patient while the task executes");
    messageLabel = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(waitLabel, wxSizerFlags(0).Expand().Border(wxALL, 5));
    sizer->Add(messageLabel, wxSizerFlags(0).Expand().Border(wxALL, 5));
    panel->SetSizer(sizer);
}

void qelFeedbackWindow::setMessage(const char* text)
{
    // Shown as it stands: an ampersand is no mnemonic here.
    messageLabel->SetLabelText(toWx(text));
}

wxString qelFeedbackWindow::getMessage() const
{
    // Returns the text that setMessage gave, with any ampersand as typed, because SetLabelText
    // stored it without mnemonic handling.
    return messageLabel->GetLabelText();
}

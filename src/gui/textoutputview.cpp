#include "gui/textoutputview.h"

#include "gui/wxtext.h"
#include "outputtext.h"

qelTextOutputView::qelTextOutputView(wxWindow* parent, wxWindowID id, const wxString& value,
                                     const wxPoint& pos, const wxSize& size, long style,
                                     const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
    outputText.attach(this);
}

qelTextOutputView::~qelTextOutputView()
{
    outputText.detach(this);
}

void qelTextOutputView::update(qelIObservable* source, void*)
{
    if (dynamic_cast<qelOutputText*>(source))
        refreshLines();
}

void qelTextOutputView::refreshLines()
{
    // Each line converts on its own, so one line that is not UTF-8 spoils no other.
    wxString text;
    for (const std::string& line : outputText.getLines())
        text += toWx(line);
    Freeze();
    Clear();
    AppendText(text);
    ShowPosition(GetLastPosition());
    Thaw();
}

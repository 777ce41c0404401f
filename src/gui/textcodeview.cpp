#include "gui/textcodeview.h"

#include "applicationdata.h"
#include "gui/codepreviewrows.h"
#include "gui/wxtext.h"
#include "textbuffer.h"

#include <wx/dcclient.h>

// GTK 3's own calls, declared here rather than taken from GTK's headers, which the toolkit does
// not need. A policy is GTK's GtkPolicyType.
extern "C" void gtk_scrolled_window_get_policy(void* window, int* horizontal, int* vertical);
extern "C" void gtk_scrolled_window_set_policy(void* window, int horizontal, int vertical);

namespace {

// GTK_POLICY_EXTERNAL: no scroll bar, and no height asked for the whole text.
const int gtkPolicyExternal = 3;

wxTextAttr rowStyle(bool pointer)
{
    const wxFont font(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                      pointer ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, wxString(),
                      wxFONTENCODING_DEFAULT);
    return wxTextAttr(pointer ? *wxBLACK : wxColour(192, 192, 192), wxNullColour, font);
}

} // namespace

qelTextCodeView::qelTextCodeView(wxWindow* parent, wxWindowID id, const wxString& value,
                                 const wxPoint& pos, const wxSize& size, long style,
                                 const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name),
      rowsUpdate(*this, [this] { showCode(theAppData->mouseViewData); })
{
    // Without a vertical scroll bar GTK asks room for every row, and the rows are as many as
    // fit the control: a control made smaller, with the notebook it is in, would have too
    // little for the rows it still shows until it shows fewer. The control's widget is GTK's
    // scrolled window around the text.
    if (HasFlag(wxTE_NO_VSCROLL)) {
        int horizontal = 0;
        int vertical = 0;
        gtk_scrolled_window_get_policy(GetHandle(), &horizontal, &vertical);
        gtk_scrolled_window_set_policy(GetHandle(), horizontal, gtkPolicyExternal);
    }
    theAppData->mouseViewData.attach(this);
}

qelTextCodeView::~qelTextCodeView()
{
    theAppData->mouseViewData.detach(this);
}

void qelTextCodeView::update(qelIObservable* source, void*)
{
    if (source == &theAppData->mouseViewData)
        rowsUpdate.request();
}

void qelTextCodeView::showCode(const qelMouseViewData& record)
{
    Rows rows = rowsFor(record);
    if (rows == shown)
        return;
    // One text and two styles: no event per row, and one change for GTK to lay out.
    ChangeValue(rows.text);
    if (!rows.text.empty()) {
        SetStyle(0, static_cast<long>(rows.text.length()), rowStyle(false));
        SetStyle(rows.pointerFrom, rows.pointerTo, rowStyle(true));
    }
    shown = std::move(rows);
}

qelTextCodeView::Rows qelTextCodeView::rowsFor(const qelMouseViewData& record)
{
    Rows rows;
    if (!record.inside || !record.textBuffer)
        return rows;
    wxClientDC dc(this);
    const std::vector<qelCodePreviewRow> layout =
        codePreviewRows(GetClientSize().GetHeight(), dc.GetPPI().GetHeight(), record.line,
                        record.textBuffer->getLineCount());
    for (size_t i = 0; i < layout.size(); ++i) {
        if (i > 0)
            rows.text += '\n';
        if (layout[i].pointer)
            rows.pointerFrom = static_cast<long>(rows.text.length());
        if (layout[i].line >= 0)
            rows.text += toWx(record.textBuffer->getLine(static_cast<uint32_t>(layout[i].line)));
        if (layout[i].pointer)
            rows.pointerTo = static_cast<long>(rows.text.length());
    }
    return rows;
}

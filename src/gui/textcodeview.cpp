#include "gui/textcodeview.h"

#include "applicationdata.h"
#include "gui/codepreviewrows.h"
#include "gui/wxtext.h"
#include "textbuffer.h"

#include <wx/dcclient.h>

namespace {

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

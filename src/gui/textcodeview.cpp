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
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
    theAppData->mouseViewData.attach(this);
}

qelTextCodeView::~qelTextCodeView()
{
    theAppData->mouseViewData.detach(this);
}

void qelTextCodeView::update(qelIObservable* source, void*)
{
    if (auto* record = dynamic_cast<qelMouseViewData*>(source))
        showCode(*record);
}

void qelTextCodeView::showCode(const qelMouseViewData& record)
{
    Clear();
    if (record.inside && record.textBuffer) {
        wxClientDC dc(this);
        const std::vector<qelCodePreviewRow> rows =
            codePreviewRows(GetClientSize().GetHeight(), dc.GetPPI().GetHeight(), record.line,
                            record.textBuffer->getLineCount());
        for (size_t i = 0; i < rows.size(); ++i) {
            SetDefaultStyle(rowStyle(rows[i].pointer));
            wxString text;
            if (rows[i].line >= 0)
                text = toWx(record.textBuffer->getLine(static_cast<uint32_t>(rows[i].line)));
            if (i + 1 < rows.size())
                text += '\n';
            AppendText(text);
        }
    }
    // Painted with the frame's next paint: painting at once would paint the whole frame on
    // GTK 3, before the layout of what changed with the same pointer move.
    Refresh();
}

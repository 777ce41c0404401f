/*
 * Mirrors the output log in a text control. On each log notification it compares the log's line
 * count and the last line it shows, replaces that line if it changed, appends the new lines and
 * scrolls to the end. Keeping the end in view is a flag: every log change sets it, and any scroll,
 * wheel, key or click by the user clears it. A resize scrolls to the end again only while the flag
 * is set.
 */
#include "gui/textoutputview.h"

#include "gui/wxtext.h"
#include "outputtext.h"

qelTextOutputView::qelTextOutputView(wxWindow* parent, wxWindowID id, const wxString& value,
                                     const wxPoint& pos, const wxSize& size, long style,
                                     const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
    static const wxEventTypeTag<wxScrollWinEvent> scrollBar[] = {
        wxEVT_SCROLLWIN_TOP,        wxEVT_SCROLLWIN_BOTTOM,      wxEVT_SCROLLWIN_LINEUP,
        wxEVT_SCROLLWIN_LINEDOWN,   wxEVT_SCROLLWIN_PAGEUP,      wxEVT_SCROLLWIN_PAGEDOWN,
        wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE};
    // Each handler skips the event, so the control still scrolls as usual; the handler only stops
    // the view following the end.
    for (const auto& type : scrollBar)
        Bind(type, &qelTextOutputView::onUserInput, this);
    Bind(wxEVT_MOUSEWHEEL, &qelTextOutputView::onUserInput, this);
    Bind(wxEVT_KEY_DOWN, &qelTextOutputView::onUserInput, this);
    Bind(wxEVT_LEFT_DOWN, &qelTextOutputView::onUserInput, this);
    Bind(wxEVT_SIZE, &qelTextOutputView::onSize, this);
    outputText.attach(this);
    refreshLines();
}

qelTextOutputView::~qelTextOutputView()
{
    outputText.detach(this);
}

void qelTextOutputView::update(qelIObservable* source, void*)
{
    if (dynamic_cast<qelOutputText*>(source))
        followLog();
}

void qelTextOutputView::refreshLines()
{
    // Frozen while it is emptied and refilled, so the control is redrawn once.
    Freeze();
    Clear();
    shownLines = 0;
    shownLastLine.clear();
    lastLineStart = 0;
    appendLinesFrom(0);
    showEnd();
    Thaw();
}

void qelTextOutputView::followLog()
{
    const size_t count = outputText.getLineCount();
    // Fewer lines than are shown means the log was cleared or cut, so the control is rewritten.
    if (count < shownLines) {
        refreshLines();
        return;
    }
    // Every change of the log notifies: before the lines appended since, at most the last
    // line shown can differ.
    if (shownLines > 0 && outputText.getLine(shownLines - 1) != shownLastLine)
        replaceLastLine();
    if (count > shownLines)
        appendLinesFrom(shownLines);
    showEnd();
}

void qelTextOutputView::appendLinesFrom(size_t first)
{
    const size_t count = outputText.getLineCount();
    if (first >= count)
        return;
    // Each line converts on its own, so one line that is not UTF-8 spoils no other.
    wxString text;
    for (size_t i = first; i + 1 < count; ++i)
        text += toWx(outputText.getLine(i));
    if (!text.empty())
        AppendText(text);
    // Where the last line starts is kept so that replaceLastLine can swap only that line.
    lastLineStart = GetLastPosition();
    shownLastLine = outputText.getLine(count - 1);
    AppendText(toWx(shownLastLine));
    shownLines = count;
}

void qelTextOutputView::replaceLastLine()
{
    shownLastLine = outputText.getLine(shownLines - 1);
    Replace(lastLineStart, GetLastPosition(), toWx(shownLastLine));
}

void qelTextOutputView::showEnd()
{
    ShowPosition(GetLastPosition());
    keepsEnd = true;
}

void qelTextOutputView::onUserInput(wxEvent& event)
{
    keepsEnd = false;
    event.Skip();
}

void qelTextOutputView::onSize(wxSizeEvent& event)
{
    // Once GTK has laid the text out in the new size: before, it finds the end where the old
    // size had it.
    if (keepsEnd)
        CallAfter([this] {
            // Checked again, since the user may have touched the text before this runs.
            if (keepsEnd)
                ShowPosition(GetLastPosition());
        });
    event.Skip();
}

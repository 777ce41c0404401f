#include "gui/mainwindow.h"
#include "gui/mainwindowfixture.h"
#include "gui/openedfile.h"
#include "gui/pointersweep.h"
#include "gui/realinput.h"
#include "gui/screenshot.h"
#include "gui/statusbarview.h"
#include "gui/textcodeview.h"

#include "vis/gltextdisplay.h"

#include <wx/tokenzr.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three columns of 300 lines, taller than the canvas: the canvas shows its scroll bars, which
// GTK lays over it and fades in and out while the pointer moves.
class PointerMotion : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        std::string text;
        for (int line = 1; line <= 300; ++line)
            text += "int line" + std::to_string(line) + " = " + std::to_string(line) + ";\n";
        for (const char* name : {"a.cpp", "b.cpp", "c.cpp"})
            files.push_back(std::make_unique<OpenedFile>(data(), scratch.file(name), text));
        ASSERT_TRUE(pumpUntil([this] { return window->canvas->isGLInitialised(); }));
        pumpEvents();
    }

    // The text of the fixture's line, 0-based.
    static wxString lineText(int line)
    {
        return wxString::Format("int line%d = %d;", line + 1, line + 1);
    }

    // The point of the canvas over the character of the line in the column.
    wxPoint pointAt(int column, int line, int character) const
    {
        const qelColumnLayout layout = window->canvas->getLayout();
        return wxPoint(column * window->canvas->getColumnWidth() +
                           character * layout.charWidth + layout.charWidth / 2,
                       layout.headerHeight + line * layout.lineHeight + layout.lineHeight / 2);
    }

    wxString field(int index) const { return window->statusBar->GetStatusText(index); }

    // The row of the code preview drawn bold; empty when there is none.
    wxString boldRow() const
    {
        const wxArrayString rows =
            wxStringTokenize(window->codeView->GetValue(), "\n", wxTOKEN_RET_EMPTY_ALL);
        long position = 0;
        for (const wxString& row : rows) {
            wxTextAttr style;
            if (!row.empty() && window->codeView->GetStyle(position, style) &&
                style.GetFontWeight() == wxFONTWEIGHT_BOLD)
                return row;
            position += static_cast<long>(row.length()) + 1;
        }
        return wxString();
    }

    std::vector<std::unique_ptr<OpenedFile>> files;
};

// In the spotlight mode every move of the pointer asks for a frame, and the fading scroll bars
// repaint the canvas on every tick: however much comes in one pass of the event loop, the
// canvas draws one frame in it at most.
TEST_F(PointerMotion, DrawsAtMostOneFramePerPassOfTheEventLoop)
{
    wxCommandEvent spotlight(wxEVT_MENU, ID_CURSOR_SPOTLIGHT);
    spotlight.SetInt(1);
    window->ProcessWindowEvent(spotlight);
    pumpEvents();

    const PointerSweep sweep = sweepPointer(window->canvas, 2000);
    EXPECT_GE(sweep.frameMilliseconds.size(), 20u) << "the spotlight did not follow the pointer";
    EXPECT_LE(sweep.mostFramesInAPass(), 1);
}

// The status bar and the code preview follow the pointer across the columns and show the place
// where it comes to rest; they are emptied when it leaves the canvas.
TEST_F(PointerMotion, StatusBarAndCodePreviewShowWhereThePointerStops)
{
    RealInput hand;
    qelGLTextDisplay* canvas = window->canvas;
    wxPoint at = pointAt(0, 0, 0);
    hand.moveTo(canvas, at);
    const struct
    {
        int column;
        int line;
        int character;
        const char* file;
    } stops[] = {{1, 20, 4, "b.cpp"}, {2, 7, 0, "c.cpp"}, {0, 33, 9, "a.cpp"}};
    for (const auto& stop : stops) {
        // On the way over every line and column between, in steps as a hand moves.
        const wxPoint to = pointAt(stop.column, stop.line, stop.character);
        for (int step = 1; step <= 8; ++step)
            hand.glide(canvas, at + (to - at) * step / 8);
        at = to;
        pumpEvents();
        EXPECT_EQ(field(0), wxString::Format("line: %d, column: %d", stop.line + 1,
                                             stop.character + 1))
            << stop.file;
        EXPECT_EQ(field(1), scratch.file(stop.file));
        EXPECT_EQ(boldRow(), lineText(stop.line)) << stop.file;
        const wxString shown = window->codeView->GetValue();
        EXPECT_NE(shown.find(lineText(stop.line - 1) + "\n" + lineText(stop.line) + "\n" +
                             lineText(stop.line + 1)),
                  wxString::npos)
            << shown;
    }
    EXPECT_TRUE(saveScreenshot(window, "pointerviews"));

    hand.moveTo(window->statusBar, wxPoint(5, 5));
    pumpEvents();
    EXPECT_EQ(field(0), "");
    EXPECT_EQ(field(1), "");
    EXPECT_EQ(window->codeView->GetValue(), "");
}

// Along one line the preview's rows stay the same and the control is left alone: a selection
// made in it survives, while the status bar follows the column. Another line rewrites it.
TEST_F(PointerMotion, CodePreviewIsRewrittenOnlyWhenThePointerChangesLine)
{
    RealInput hand;
    qelGLTextDisplay* canvas = window->canvas;
    hand.moveTo(canvas, pointAt(1, 12, 0));
    pumpEvents();
    ASSERT_EQ(boldRow(), lineText(12));
    window->codeView->SetSelection(0, 5);

    for (int character = 1; character <= 6; ++character) {
        hand.glide(canvas, pointAt(1, 12, character));
        pumpEvents();
        EXPECT_EQ(field(0), wxString::Format("line: 13, column: %d", character + 1));
    }
    long from = 0, to = 0;
    window->codeView->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 5) << "the preview was rewritten though its rows stayed the same";

    hand.glide(canvas, pointAt(1, 13, 6));
    pumpEvents();
    EXPECT_EQ(boldRow(), lineText(13));
    window->codeView->GetSelection(&from, &to);
    EXPECT_EQ(from, to);
}

} // namespace

#include "gui/canvasscene.h"
#include "model/observercount.h"

#include "applicationdata.h"
#include "blocktree.h"
#include "syntaxdata.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/frame.h>

namespace {

class CanvasInput : public CanvasSceneTest
{
protected:
    // The frames drawn once pending requests have run.
    int framesDrawn()
    {
        pumpEvents();
        return probe->frames;
    }
};

TEST_F(CanvasInput, ThePointerRecordFollowsMotionAndClearsOnLeave)
{
    open({unit->main, unit->util});
    qelMouseViewData& pointer = data().mouseViewData;
    ObserverCount heard;
    pointer.attach(&heard);

    const wxPoint overTwice = textPoint(1, 0, 2);
    mouse(wxEVT_MOTION, overTwice);
    EXPECT_EQ(heard.count(), 1);
    EXPECT_TRUE(pointer.inside);
    EXPECT_EQ(pointer.x, overTwice.x);
    EXPECT_EQ(pointer.y, overTwice.y);
    EXPECT_EQ(pointer.column, 1);
    EXPECT_EQ(pointer.line, 0);
    EXPECT_EQ(pointer.characterColumn, 2);
    EXPECT_EQ(pointer.textBuffer, data().columnControl.getColumn(1)->textBuffer);
    ASSERT_NE(pointer.block, nullptr);
    EXPECT_EQ(pointer.block->node, unit->twice);
    EXPECT_EQ(pointer.syntaxRoot, unit->record->getSyntaxRoot());
    EXPECT_EQ(appVarTable.getInt("appCursorColumnIndex"), 1);
    EXPECT_FALSE(qelGLTextDisplay::spotlightVisible); // normal cursor

    mouse(wxEVT_MOTION, textPoint(0, 2, 0));
    EXPECT_EQ(appVarTable.getInt("appCursorColumnIndex"), 0);
    ASSERT_NE(pointer.block, nullptr);
    EXPECT_EQ(pointer.block->node, unit->shape);

    appVarTable.setInt("appCursorMode", 1);
    mouse(wxEVT_ENTER_WINDOW, textPoint(0, 1, 0)); // a blank line: no block
    EXPECT_EQ(pointer.block, nullptr);
    EXPECT_TRUE(qelGLTextDisplay::spotlightVisible);
    appVarTable.setBool("visColumnLayoutPreview", true);

    heard.sources.clear();
    mouse(wxEVT_LEAVE_WINDOW, textPoint(0, 1, 0));
    EXPECT_FALSE(pointer.inside);
    EXPECT_EQ(heard.count(), 1);
    EXPECT_EQ(appVarTable.getInt("appCursorColumnIndex"), -1);
    EXPECT_FALSE(qelGLTextDisplay::spotlightVisible);
    EXPECT_FALSE(appVarTable.getBool("visColumnLayoutPreview"));
    mouse(wxEVT_LEAVE_WINDOW, textPoint(0, 1, 0)); // already outside: nobody hears
    EXPECT_EQ(heard.count(), 1);
    pointer.detach(&heard);
}

// The spotlight and the syntactic focus follow every motion, but however many motions one
// pass of the event loop brings, it draws one frame, and that frame shows the last of them.
TEST_F(CanvasInput, ABurstOfPointerMotionsDrawsOneFramePerPass)
{
    open({unit->main, unit->util});
    int drawnAtX = -1;
    probe->draw = [&] { drawnAtX = data().mouseViewData.x; };
    // Frames beyond the paints that the server sends when it likes (a paint draws a frame
    // that was asked for too).
    int paintsBefore = 0;
    const auto restart = [&] {
        framesDrawn();
        probe->frames = 0;
        paintsBefore = paints;
    };
    const auto unpainted = [&] { return probe->frames - (paints - paintsBefore); };
    const auto at = [this](int i) { return textPoint(i % 2, 2 + i % 5, i); };
    for (int mode : {1, 2}) {
        appVarTable.setInt("appCursorMode", mode);
        restart();
        // Dispatched one after the other, as the toolkit hands on what the server sent.
        for (int i = 0; i < 20; ++i)
            mouse(wxEVT_MOTION, at(i));
        EXPECT_EQ(probe->frames, 0) << "mode " << mode << ": drawn before the pass ended";
        EXPECT_GE(framesDrawn(), 1) << "mode " << mode;
        EXPECT_LE(unpainted(), 1) << "mode " << mode;
        EXPECT_EQ(drawnAtX, at(19).x) << "mode " << mode;

        // Queued for the event loop, then handled in one pass.
        restart();
        for (int i = 20; i < 40; ++i) {
            auto* motion = new wxMouseEvent(wxEVT_MOTION);
            motion->SetPosition(at(i));
            motion->SetEventObject(canvas);
            canvas->GetEventHandler()->QueueEvent(motion);
        }
        EXPECT_GE(framesDrawn(), 1) << "mode " << mode;
        EXPECT_LE(unpainted(), 1) << "mode " << mode;
        EXPECT_EQ(drawnAtX, at(39).x) << "mode " << mode;
    }
}

// Zoom 10, a header of 30 and the pointer at y = 200 put line 17 of a column at offset 0
// under it; one notch forward makes lines 11 high and the offset 17 * 11 - 200 + 30 + 5 = 22.
// A column at offset 50 has line 22 there and gets 22 * 11 - 200 + 30 + 5 = 77.
TEST_F(CanvasInput, TheWheelZoomsAroundTheLineUnderThePointer)
{
    open({unit->main, unit->util});
    ASSERT_EQ(headerHeight(), 30);
    ASSERT_EQ(lineHeight(), 10);
    canvas->scrollColumn(data().columnControl.getColumn(1), 50);
    ASSERT_EQ(offsetOf(1), 50);
    const int y = 200;
    const wxPoint at(textPoint(0, 0, 0).x, y);
    const int framesBefore = framesDrawn();

    wheel(at, 120);
    EXPECT_EQ(appVarTable.getInt("appColumnZoom"), 11);
    EXPECT_EQ(lineHeight(), 11);
    EXPECT_EQ(offsetOf(0), 22);
    EXPECT_EQ(offsetOf(1), 77);
    EXPECT_EQ(canvas->getLineInColumn(y, data().columnControl.getColumn(0)), 17);
    EXPECT_EQ(canvas->getLineInColumn(y, data().columnControl.getColumn(1)), 22);
    EXPECT_GT(framesDrawn(), framesBefore);

    struct Step
    {
        const char* name;
        int rotation;
        wxMouseWheelAxis axis;
        int zoom;
    } steps[] = {
        {"a horizontal notch counts the same", 120, wxMOUSE_WHEEL_HORIZONTAL, 12},
        {"a touchpad fraction zooms by 0", 40, wxMOUSE_WHEEL_VERTICAL, 12},
        {"a touchpad fraction back too", -119, wxMOUSE_WHEEL_VERTICAL, 12},
        {"two notches back", -240, wxMOUSE_WHEEL_VERTICAL, 10},
    };
    ObserverCount zoomHeard;
    appVarTable.find("appColumnZoom")->attach(&zoomHeard);
    for (const Step& step : steps) {
        const int heardBefore = zoomHeard.count();
        wheel(at, step.rotation, step.axis);
        EXPECT_EQ(appVarTable.getInt("appColumnZoom"), step.zoom) << step.name;
        EXPECT_EQ(zoomHeard.count(), heardBefore + 1) << step.name; // set, also to itself
        // Every step, also one of no notch, puts y half a line below the top of line 17.
        const int h = lineHeight();
        EXPECT_EQ(offsetOf(0), 17 * h - y + 30 + h / 2) << step.name;
        EXPECT_EQ(offsetOf(1), 22 * h - y + 30 + h / 2) << step.name;
    }
    appVarTable.find("appColumnZoom")->detach(&zoomHeard);
}

TEST_F(CanvasInput, ZoomingOutStopsAtLinesOnePixelHigh)
{
    open({unit->main});
    const wxPoint at = textPoint(0, 30, 0);
    wheel(at, -7 * 120);
    ASSERT_EQ(lineHeight(), 3);
    wheel(at, -5 * 120);
    EXPECT_EQ(appVarTable.getInt("appColumnZoom"), 1);
    EXPECT_EQ(lineHeight(), 1);

    ObserverCount zoomHeard;
    appVarTable.find("appColumnZoom")->attach(&zoomHeard);
    canvas->scrollColumn(data().columnControl.getColumn(0), 7);
    const int offset = offsetOf(0);
    const int frames = framesDrawn();
    wheel(at, -120);
    EXPECT_EQ(appVarTable.getInt("appColumnZoom"), 1);
    EXPECT_EQ(zoomHeard.count(), 0);
    EXPECT_EQ(offsetOf(0), offset);
    EXPECT_EQ(framesDrawn(), frames);

    wheel(at, 120); // and back up from the floor
    EXPECT_EQ(lineHeight(), 2);
    EXPECT_EQ(zoomHeard.count(), 1);
    appVarTable.find("appColumnZoom")->detach(&zoomHeard);
}

// Before the first paint there is no GL: the zoom is only stored, and the first paint builds
// the font at that height.
TEST_F(CanvasInput, AZoomBeforeTheFirstPaintIsOnlyStored)
{
    auto* hidden = new wxFrame(nullptr, wxID_ANY, "hidden", wxDefaultPosition, wxSize(400, 300));
    auto* early = new qelGLTextDisplay(hidden, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       qelGLTextDisplay::windowStyle, "GLCanvas",
                                       qelGLTextDisplay::attributeList, wxNullPalette);
    open({unit->main});
    canvas->scrollColumn(data().columnControl.getColumn(0), 40);
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetPosition(wxPoint(10, 200));
    event.m_wheelRotation = 3 * 120;
    event.m_wheelDelta = 120;
    early->ProcessWindowEvent(event);
    EXPECT_EQ(appVarTable.getInt("appColumnZoom"), 13);
    EXPECT_FALSE(early->getColumnFont().isBuilt());
    EXPECT_EQ(offsetOf(0), 40);

    hidden->Show();
    ASSERT_TRUE(pumpUntil([early] { return early->isGLInitialised(); }));
    EXPECT_EQ(early->getColumnFont().getHeight(), 13);
}

TEST_F(CanvasInput, AHeaderClickTogglesItsFile)
{
    open({unit->main, unit->util});
    qelSelection& selection = data().selection;
    qelColumnSelection& clicked = data().columnSelection;
    ObserverCount clicks;
    clicked.attach(&clicks);

    click(headerPoint(1));
    EXPECT_TRUE(selection.containsFile(unit->util));
    EXPECT_EQ(selection.getFileCount(), 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicked.column, 1);
    EXPECT_TRUE(clicked.wholeColumn);
    EXPECT_EQ(clicked.block, nullptr);
    EXPECT_TRUE(canvas->HasFocus());

    click(headerPoint(1));
    EXPECT_EQ(selection.getFileCount(), 0);
    EXPECT_EQ(clicks.count(), 2);
    clicked.detach(&clicks);
}

TEST_F(CanvasInput, ATextClickTogglesTheBlockOrClearsTheSelection)
{
    open({unit->main, unit->util});
    qelSelection& selection = data().selection;
    qelColumnSelection& clicked = data().columnSelection;
    selection.toggleFile(unit->util);

    click(textPoint(0, 2, 0)); // "class Shape"
    EXPECT_TRUE(selection.containsSyntaxNode(unit->shape));
    EXPECT_EQ(clicked.column, 0);
    EXPECT_FALSE(clicked.wholeColumn);
    ASSERT_NE(clicked.block, nullptr);
    EXPECT_EQ(clicked.block->node, unit->shape);
    click(textPoint(1, 0, 1)); // "int twice"
    EXPECT_EQ(selection.getSyntaxNodeCount(), 2);
    click(textPoint(0, 2, 0));
    EXPECT_FALSE(selection.containsSyntaxNode(unit->shape));
    EXPECT_EQ(selection.getSyntaxNodeCount(), 1);

    click(textPoint(0, 1, 0)); // a blank line: no block
    EXPECT_EQ(clicked.block, nullptr);
    EXPECT_EQ(selection.getSyntaxNodeCount() + selection.getFileCount(), 0);
}

TEST_F(CanvasInput, ARightDragScrollsOnlyItsColumnAndOpensNoMenu)
{
    open({unit->main, unit->util});
    const wxPoint press = textPoint(1, 20, 3);
    mouse(wxEVT_RIGHT_DOWN, press, true);
    mouse(wxEVT_MOTION, press - wxPoint(0, 40), true);
    EXPECT_EQ(offsetOf(1), 40);
    EXPECT_EQ(offsetOf(0), 0);
    EXPECT_TRUE(appVarTable.getBool("visColumnLayoutPreview"));
    // Into the other column: the drag goes on with the column it started in.
    const wxPoint across(textPoint(0, 0, 3).x, press.y - 50);
    mouse(wxEVT_MOTION, across, true);
    EXPECT_EQ(offsetOf(1), 50);
    EXPECT_EQ(offsetOf(0), 0);
    mouse(wxEVT_RIGHT_UP, across);
    EXPECT_TRUE(seams.shown.empty());
    EXPECT_FALSE(appVarTable.getBool("visColumnLayoutPreview"));

    // Once released, a click at one spot opens the menu again.
    rightClick(textPoint(0, 2, 0));
    EXPECT_EQ(seams.shown.size(), 1u);
    // A drag counts even where the text is already at its start and cannot follow.
    mouse(wxEVT_RIGHT_DOWN, textPoint(0, 2, 0), true);
    mouse(wxEVT_MOTION, textPoint(0, 2, 0) + wxPoint(0, 30), true);
    mouse(wxEVT_RIGHT_UP, textPoint(0, 2, 0) + wxPoint(0, 30));
    EXPECT_EQ(offsetOf(0), 0);
    EXPECT_EQ(seams.shown.size(), 1u);
}

TEST_F(CanvasInput, AReleaseWithoutAPressIsNoClick)
{
    open({unit->main});
    mouse(wxEVT_RIGHT_UP, textPoint(0, 2, 0));
    mouse(wxEVT_MOTION, textPoint(0, 2, 0), true); // held down outside, dragged in
    EXPECT_EQ(offsetOf(0), 0);
    EXPECT_TRUE(seams.shown.empty());
}

struct KeyCase
{
    const char* name;
    int key;
    bool mouseColumn;  // appVisKeyEventMouseColumn
    int pointerColumn; // 2: right of the last column
    int pages[2];      // expected change of each column's offset, in pages and lines
    int lines[2];
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class CanvasKeys : public CanvasInput, public ::testing::WithParamInterface<KeyCase>
{
};

// Both columns start at offset 30.
TEST_P(CanvasKeys, ScrollTheColumnTheSettingsChoose)
{
    const KeyCase& c = GetParam();
    open({unit->main, unit->util});
    appVarTable.setBool("appVisKeyEventMouseColumn", c.mouseColumn);
    canvas->scrollAllColumns(30);
    const int width = canvas->getColumnWidth();
    pointAt(wxPoint(c.pointerColumn * width + width / 2, 100));
    const int frames = framesDrawn();

    key(c.key);
    const int page = canvas->getTextAreaHeight() - lineHeight();
    for (int column = 0; column < 2; ++column)
        EXPECT_EQ(offsetOf(column),
                  std::max(0, 30 + c.pages[column] * page + c.lines[column] * lineHeight()))
            << column;
    EXPECT_GT(framesDrawn(), frames); // drawn again even when nothing moved
    EXPECT_EQ(canvas->GetScrollPos(wxVERTICAL), std::max(offsetOf(0), offsetOf(1)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasKeys,
    ::testing::Values(KeyCase{"PageDownOverTheSecond", WXK_PAGEDOWN, true, 1, {0, 1}, {0, 0}},
                      KeyCase{"PageUpOverTheFirst", WXK_PAGEUP, true, 0, {-1, 0}, {0, 0}},
                      KeyCase{"DownOverTheFirst", WXK_DOWN, true, 0, {0, 0}, {1, 0}},
                      KeyCase{"UpOverTheSecond", WXK_UP, true, 1, {0, 0}, {0, -1}},
                      KeyCase{"PageDownRightOfTheLast", WXK_PAGEDOWN, true, 2, {0, 0}, {0, 0}},
                      KeyCase{"PageDownEverywhere", WXK_PAGEDOWN, false, 2, {1, 1}, {0, 0}},
                      KeyCase{"DownEverywhere", WXK_DOWN, false, 0, {0, 0}, {1, 1}}),
    ::testing::PrintToStringParamName());

TEST_F(CanvasInput, ArrowsScrollSidewaysAndEscapeClearsTheSelection)
{
    open({unit->main, unit->util});
    appVarTable.setInt("appColumnWidth", 0); // every column as wide as the window
    canvas->updateScrollbars();
    const int cell = canvas->getColumnFont().getWidth();
    key(WXK_RIGHT);
    key(WXK_RIGHT);
    EXPECT_EQ(canvas->getHorizontalScroll(), 2 * cell);
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), 2 * cell);
    key(WXK_LEFT);
    EXPECT_EQ(canvas->getHorizontalScroll(), cell);
    key(WXK_LEFT);
    key(WXK_LEFT);
    EXPECT_EQ(canvas->getHorizontalScroll(), 0);
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), 0);

    data().selection.toggleSyntaxNode(unit->shape);
    key(WXK_HOME);
    key('x');
    EXPECT_EQ(data().selection.getSyntaxNodeCount(), 1);
    EXPECT_EQ(offsetOf(0), 0);
    key(WXK_ESCAPE);
    EXPECT_EQ(data().selection.getSyntaxNodeCount(), 0);
}

} // namespace

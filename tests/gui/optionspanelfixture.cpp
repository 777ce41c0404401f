/*
 * Drives the main window in tests through its controls and its GL canvas. Setup waits until the
 * canvas has initialised GL, then wraps the canvas's visualizer in a frame counter and creates an
 * input simulator. The control helpers set a value and then fire that control's event by hand, so
 * handlers run as though the toolkit had reported the change. The simulator helpers pump events
 * after each step. canvasPixel draws a fresh frame at once and reads one pixel back from the back
 * buffer.
 */
#include "gui/optionspanelfixture.h"

#include "gui/columnfile.h"
#include "gui/mainwindow.h"
#include "gui/colorprofileview.h"
#include "pipeline/scratchdirectory.h"
#include "vis/gltextdisplay.h"

#include <wx/combobox.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>

void OptionsPanelTest::SetUp()
{
    MainWindowTest::SetUp();
    // ASSERT_TRUE leaves SetUp at once on failure, so the visualizer is never swapped when GL
    // never came up.
    ASSERT_TRUE(pumpUntil([this] { return window->canvas->isGLInitialised(); }))
        << "the canvas was never painted";
    // The counter owns the canvas's previous visualizer and deletes it with itself; the canvas
    // owns the counter, so neither is deleted here.
    frames = new CountingVisualizer(window->canvas->getVisualizer());
    window->canvas->setVisualizer(frames, false);
    simulator = std::make_unique<wxUIActionSimulator>();
    pumpEvents();
}

void OptionsPanelTest::TearDown()
{
    simulator.reset();
    MainWindowTest::TearDown();
}

void OptionsPanelTest::slide(wxSlider* slider, wxEventType type, int position)
{
    // SetValue alone sends no event, so the scroll event is built by hand and carries the same
    // position the slider now holds.
    slider->SetValue(position);
    wxScrollEvent event(type, slider->GetId(), position, wxHORIZONTAL);
    event.SetEventObject(slider);
    slider->ProcessWindowEvent(event);
}

void OptionsPanelTest::choose(wxComboBox* combo, int selection)
{
    // The selection must be a valid index, since its string is fetched for the event; SetInt and
    // SetString give handlers both forms of the choice.
    combo->SetSelection(selection);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(selection);
    event.SetString(combo->GetString(static_cast<unsigned>(selection)));
    combo->ProcessWindowEvent(event);
}

wxTreeItemId OptionsPanelTest::treeItem(const char* text) const
{
    qelColorProfileView* tree = window->colorTree;
    // Depth first, as the items were added.
    std::vector<wxTreeItemId> pending{tree->GetRootItem()};
    while (!pending.empty()) {
        const wxTreeItemId item = pending.back();
        pending.pop_back();
        if (item != tree->GetRootItem() && tree->GetItemText(item) == text)
            return item;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            pending.push_back(child);
    }
    // A default item id is invalid, so callers can test the result with IsOk.
    return wxTreeItemId();
}

wxString OptionsPanelTest::status() const
{
    return window->GetStatusBar()->GetStatusText(0);
}

qelColumn* OptionsPanelTest::openBlockColumn()
{
    std::string text;
    // The text is 30 lines of 61 characters each, newline included, 1830 in all.
    for (int i = 0; i < 30; ++i)
        text += std::string(60, 'x') + "\n";
    const std::string path = scratch.file("block.cpp");
    writeWholeFile(path, text);
    return openFileColumn(data(), path, 2, 20);
}

qelRgb OptionsPanelTest::canvasPixel(int x, int y)
{
    qelGLTextDisplay* canvas = window->canvas;
    if (!canvas->makeCurrent()) {
        ADD_FAILURE() << "the canvas has no GL context";
        // ADD_FAILURE is not fatal, so black is returned and the test carries on to its own
        // checks.
        return qelRgb{0, 0, 0};
    }
    canvas->initGL();
    // Clearing first means the pixel shows only this frame.
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    canvas->draw();
    // glFinish makes the drawing complete before the pixel is read.
    glFinish();
    unsigned char rgba[4] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: with a client height of 100, window row 0 is GL row 99.
    glReadPixels(x, canvas->GetClientSize().GetHeight() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba);
    return qelRgb{rgba[0], rgba[1], rgba[2]};
}

void OptionsPanelTest::drag(const wxPoint& from, const wxPoint& to)
{
    simulator->MouseMove(from);
    pumpEvents();
    simulator->MouseDown();
    pumpEvents();
    // In steps, as a hand moves, so that the toolkit sees a drag.
    for (int step = 1; step <= 4; ++step) {
        // Integer steps: from (0, 0) to (10, 0) the pointer visits x = 2, 5, 7 and 10, so the last
        // step lands exactly on the target.
        simulator->MouseMove(from + (to - from) * step / 4);
        pumpEvents();
    }
    simulator->MouseUp();
    pumpEvents();
}

::testing::AssertionResult near(const qelRgb& seen, const qelRgb& wanted, int tolerance)
{
    // Components are compared as ints, so a difference can be negative and is not wrapped.
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(seen.red, wanted.red) && close(seen.green, wanted.green) &&
        close(seen.blue, wanted.blue))
        return ::testing::AssertionSuccess();
    // The int() casts make byte-sized components print as numbers.
    return ::testing::AssertionFailure()
           << "saw (" << int(seen.red) << ", " << int(seen.green) << ", " << int(seen.blue)
           << "), wanted (" << int(wanted.red) << ", " << int(wanted.green) << ", "
           << int(wanted.blue) << ")";
}

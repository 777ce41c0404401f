#include "gui/colorprofileview.h"
#include "gui/mainwindow.h"
#include "gui/optionspanelfixture.h"
#include "gui/realinput.h"
#include "gui/standarderror.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <vector>

namespace {

using OptionsPanel = OptionsPanelTest;

// Every control is a child of the panel, with its id and range, showing the variables' built-in
// values.
TEST_F(OptionsPanel, ShowsTheVariablesDefaults)
{
    const qelMainWindow* w = window;
    const struct
    {
        const wxSlider* slider;
        int id;
        int minimum;
        int maximum;
        int value;
    } sliders[] = {
        {w->textAlphaSlider, ID_TEXT_ALPHA, 0, 100, 89}, // 0.9 is stored just below
        {w->structureAlphaSlider, ID_STRUCTURE_ALPHA, 0, 100, 0},
        {w->biasSlider, ID_CUSHION_BIAS, 0, 100, 11}, // so is 0.12
        {w->profileWidthSlider, ID_PROFILE_WIDTH, 0, 50, 25},
        {w->redSlider, ID_COLOR_RED, 0, 100, 0},
        {w->greenSlider, ID_COLOR_GREEN, 0, 100, 0},
        {w->blueSlider, ID_COLOR_BLUE, 0, 100, 0},
        {w->columnWidthSlider, ID_COLUMN_WIDTH, 0, 100, 100},
        {w->columnZoomSlider, ID_COLUMN_ZOOM, 1, 100, 10},
    };
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.id);
        ASSERT_NE(s.slider, nullptr);
        EXPECT_EQ(s.slider->GetParent(), w->optionsPanel);
        EXPECT_EQ(s.slider->GetId(), s.id);
        EXPECT_TRUE(s.slider->HasFlag(wxSL_HORIZONTAL));
        EXPECT_EQ(s.slider->GetMin(), s.minimum);
        EXPECT_EQ(s.slider->GetMax(), s.maximum);
        EXPECT_EQ(s.slider->GetValue(), s.value);
    }
    const struct
    {
        const wxSpinCtrl* spin;
        int id;
        int value;
    } spins[] = {{w->cursorWidthSpin, ID_CURSOR_WIDTH, 800},
                 {w->cursorHeightSpin, ID_CURSOR_HEIGHT, 400}};
    for (const auto& s : spins) {
        SCOPED_TRACE(s.id);
        EXPECT_EQ(s.spin->GetParent(), w->optionsPanel);
        EXPECT_EQ(s.spin->GetId(), s.id);
        EXPECT_EQ(s.spin->GetMin(), 1);
        EXPECT_EQ(s.spin->GetMax(), 4000);
        EXPECT_EQ(s.spin->GetValue(), s.value);
    }
    const struct
    {
        const wxComboBox* combo;
        int id;
        std::vector<wxString> items;
        int selection;
    } combos[] = {
        {w->profileFunctionCombo,
         ID_PROFILE_FUNCTION,
         {"sin [0, 0.5PI]", "sin [1.5PI, 2PI]", "quarter circle"},
         2},
        {w->unitsCombo, ID_CURSOR_UNITS, {"Pixels", "Columns/Lines"}, 0},
    };
    for (const auto& c : combos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.combo->GetId(), c.id);
        EXPECT_TRUE(c.combo->HasFlag(wxCB_READONLY));
        const wxArrayString items = c.combo->GetStrings();
        EXPECT_EQ(std::vector<wxString>(items.begin(), items.end()), c.items);
        EXPECT_EQ(c.combo->GetSelection(), c.selection);
        EXPECT_EQ(c.combo->GetValue(), c.items[static_cast<size_t>(c.selection)]);
    }

    EXPECT_EQ(w->visibleCheckBox->GetId(), ID_CATEGORY_VISIBLE);
    EXPECT_EQ(w->visibleCheckBox->GetLabel(), "Visible");
    EXPECT_FALSE(w->visibleCheckBox->GetValue());
    EXPECT_EQ(w->loadButton->GetId(), ID_PROFILE_LOAD);
    EXPECT_EQ(w->loadButton->GetLabel(), "Load");
    EXPECT_EQ(w->saveButton->GetId(), ID_PROFILE_SAVE);
    EXPECT_EQ(w->saveButton->GetLabel(), "Save");

    qelColorProfileView* tree = w->colorTree;
    EXPECT_EQ(tree->GetParent(), w->optionsPanel);
    EXPECT_EQ(tree->GetId(), ID_COLOR_TREE);
    EXPECT_EQ(tree->GetName(), "listCtrl");
    for (long style : {long(wxTR_HAS_BUTTONS), long(wxTR_LINES_AT_ROOT), long(wxTR_HIDE_ROOT)})
        EXPECT_TRUE(tree->HasFlag(style)) << style;
    EXPECT_EQ(tree->getSelectedCategory(), nullptr);
}

// Labels and group boxes carry their texts; the labels share one width wide enough for each
// text in the toolkit's font.
TEST_F(OptionsPanel, LabelsAndGroupsCarryTheirTextsReadably)
{
    const qelMainWindow* w = window;
    const struct
    {
        const wxStaticText* label;
        const char* text;
    } labels[] = {
        {w->textAlphaLabel, "text alpha"},
        {w->structureAlphaLabel, "structure alpha"},
        {w->biasLabel, "bias"},
        {w->profileFunctionLabel, "profile function"},
        {w->profileWidthLabel, "profile width"},
        {w->redLabel, "red"},
        {w->greenLabel, "green"},
        {w->blueLabel, "blue"},
        {w->cursorWidthLabel, "width"},
        {w->cursorHeightLabel, "height"},
        {w->unitsLabel, "units"},
        {w->columnWidthLabel, "Column width"},
        {w->columnZoomLabel, "Column zoom"},
    };
    const int width = w->textAlphaLabel->GetSize().GetWidth();
    EXPECT_GE(width, 80);
    for (const auto& l : labels) {
        SCOPED_TRACE(l.text);
        EXPECT_EQ(l.label->GetLabel(), l.text);
        EXPECT_EQ(l.label->GetParent(), w->optionsPanel);
        EXPECT_TRUE(l.label->HasFlag(wxST_NO_AUTORESIZE));
        EXPECT_EQ(l.label->GetSize().GetWidth(), width);
        EXPECT_LE(l.label->GetTextExtent(l.text).GetWidth(), width);
    }
    const struct
    {
        const wxStaticBox* box;
        const char* text;
    } boxes[] = {{w->transparencyBox, "Transparency"},
                 {w->cushionsBox, "Cushions"},
                 {w->colorProfileBox, "Color profile"},
                 {w->cursorBox, "Cursor settings"},
                 {w->columnBox, "Column settings"}};
    for (const auto& b : boxes)
        EXPECT_EQ(b.box->GetLabel(), b.text);
}

// The profile function's item follows the variable; a value that draws the quarter circle
// shows it.
TEST_F(OptionsPanel, ProfileFunctionShowsTheVariablesItem)
{
    const struct
    {
        int function;
        int item;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 2}};
    for (const auto& c : cases) {
        appVarTable.setInt("visCushionProfileFunc", c.function);
        qelMainWindow* other = newMainWindow();
        EXPECT_EQ(other->profileFunctionCombo->GetSelection(), c.item) << c.function;
        other->Destroy();
        pumpEvents();
    }
}

// The groups of the panel's sizer, top to bottom.
std::vector<wxSizer*> groups(const qelMainWindow* window)
{
    std::vector<wxSizer*> attached;
    for (const wxSizerItem* item : window->optionsSizer->GetChildren())
        attached.push_back(item->GetSizer());
    return attached;
}

TEST_F(OptionsPanel, ShowsTheCursorGroupOnlyInSpotlightMode)
{
    const qelMainWindow* w = window;
    const std::vector<wxSizer*> fourGroups = {w->transparencySizer, w->colorProfileSizer,
                                              w->cushionsSizer, w->columnSizer};
    std::vector<wxSizer*> fiveGroups = fourGroups;
    fiveGroups.push_back(w->cursorSizer);
    wxWindow* const cursorWindows[] = {
        w->cursorBox,        w->cursorWidthLabel, w->cursorWidthSpin, w->cursorHeightLabel,
        w->cursorHeightSpin, w->unitsLabel,       w->unitsCombo};
    for (int mode : {0, 2, 1, 1, 0, 1, 2, 2, 1}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        appVarTable.setInt("appCursorMode", mode);
        window->layoutOptionsPanel();
        pumpEvents();
        const bool spotlight = mode == 1;
        EXPECT_EQ(groups(w), spotlight ? fiveGroups : fourGroups);
        EXPECT_EQ(w->cursorSizerAttached, spotlight);
        for (wxWindow* shown : cursorWindows)
            EXPECT_EQ(shown->IsShown(), spotlight) << shown->GetLabel();
        // Only the colour profile takes the height that the others leave.
        for (const wxSizerItem* item : w->optionsSizer->GetChildren()) {
            EXPECT_EQ(item->GetProportion(), item->GetSizer() == w->colorProfileSizer ? 1 : 0);
            EXPECT_EQ(item->GetBorder(), 2);
            EXPECT_EQ(item->GetFlag(), wxEXPAND | wxALL);
        }
        // Top to bottom on the screen as in the sizer.
        int top = -1;
        for (const wxSizer* group : groups(w)) {
            const wxStaticBox* box = static_cast<const wxStaticBoxSizer*>(group)->GetStaticBox();
            EXPECT_GT(box->GetPosition().y, top) << box->GetLabel();
            top = box->GetPosition().y;
        }
    }
    // A mode set elsewhere shows only at the next layout.
    appVarTable.setInt("appCursorMode", 0);
    EXPECT_TRUE(w->cursorSizerAttached);
    EXPECT_TRUE(w->cursorBox->IsShown());
}

// Each window of the panel gets at least the size the toolkit needs for it, inside the panel's
// width, in each cursor mode; the "Color profile" group is at least 400 high, and what the
// program's 800 x 800 frame cannot show the panel scrolls to.
TEST_F(OptionsPanel, FitsEveryControlInEachCursorMode)
{
    wxPanel* panel = window->optionsPanel;
    for (int mode : {0, 1}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        appVarTable.setInt("appCursorMode", mode);
        window->layoutOptionsPanel();
        pumpEvents();
        const int panelWidth = panel->GetClientSize().GetWidth();
        for (wxWindow* child : panel->GetChildren()) {
            if (!child->IsShown())
                continue;
            const wxRect rect = child->GetRect();
            const wxString name =
                wxString(child->GetClassInfo()->GetClassName()) + " " + child->GetLabel();
            EXPECT_GE(rect.GetLeft(), 0) << name;
            EXPECT_LE(rect.GetRight(), panelWidth - 1) << name;
            // The tree scrolls its items; everything else keeps its best size.
            if (child == window->colorTree) {
                EXPECT_GE(rect.GetHeight(), 100);
                continue;
            }
            const wxSize best = child->GetBestSize();
            EXPECT_GE(rect.GetWidth(), best.GetWidth()) << name;
            EXPECT_GE(rect.GetHeight(), best.GetHeight()) << name;
        }
        EXPECT_GE(window->colorProfileBox->GetSize().GetHeight(), 400);
        int virtualHeight = 0;
        panel->GetVirtualSize(nullptr, &virtualHeight);
        for (wxWindow* child : panel->GetChildren()) {
            if (child->IsShown()) {
                EXPECT_LT(child->GetRect().GetBottom(), virtualHeight) << child->GetLabel();
            }
        }
    }
    // The pane on the screen is as wide as the variable that keeps its width says.
    EXPECT_EQ(panel->GetScreenRect().GetWidth(), appVarTable.getInt("uiDisplayOptionsPanelHeight"));
}

TEST_F(OptionsPanel, OnlyTheColorProfileGroupGrowsWithTheFrame)
{
    const wxStaticBox* const boxes[] = {window->transparencyBox, window->cushionsBox,
                                        window->columnBox, window->colorProfileBox};
    std::vector<int> heights;
    for (const wxStaticBox* box : boxes)
        heights.push_back(box->GetSize().GetHeight());
    // The panel scrolls over what it cannot show; what it shows beyond that goes to the
    // colour profile.
    wxPanel* panel = window->optionsPanel;
    const auto needed = [panel] {
        return std::max(panel->GetClientSize().GetHeight(), panel->GetVirtualSize().GetHeight());
    };
    const int neededBefore = needed();
    // Taller by 150, which the screen has room for with a window manager's frame too.
    resizeMainWindow(window, wxSize(800, 950));
    const int gained = panel->GetClientSize().GetHeight() - neededBefore;
    ASSERT_GT(gained, 50) << "the panel is too short to test";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(boxes[i]->GetSize().GetHeight(), heights[i]) << boxes[i]->GetLabel();
    EXPECT_EQ(window->colorProfileBox->GetSize().GetHeight(), heights[3] + gained);
    EXPECT_GE(window->cushionsBox->GetSize().GetHeight(), 80);
}

// The canvas zooms by the wheel too: the slider follows without reaching its handler.
TEST_F(OptionsPanel, ZoomSliderFollowsTheCanvasZoom)
{
    int scrollEvents = 0;
    window->columnZoomSlider->Bind(wxEVT_SCROLL_CHANGED, [&](wxScrollEvent& e) {
        ++scrollEvents;
        e.Skip();
    });
    qelGLTextDisplay* canvas = window->canvas;
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(wxPoint(100, 200));
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.SetEventObject(canvas);
    canvas->ProcessWindowEvent(wheel);
    EXPECT_EQ(appVarTable.getInt("appColumnZoom"), 11);
    EXPECT_EQ(window->columnZoomSlider->GetValue(), 11);

    canvas->zoom(-3);
    EXPECT_EQ(window->columnZoomSlider->GetValue(), 8);

    // A zoom stored without the canvas is caught up by its next frame.
    appVarTable.setInt("appColumnZoom", 17);
    EXPECT_EQ(window->columnZoomSlider->GetValue(), 8);
    canvas->renderNow();
    EXPECT_EQ(canvas->getColumnFont().getHeight(), 17);
    EXPECT_EQ(window->columnZoomSlider->GetValue(), 17);
    pumpEvents();
    EXPECT_EQ(scrollEvents, 0);
    EXPECT_EQ(appVarTable.getInt("appColumnZoom"), 17);
}

// The same, with standard error captured from before the window opens.
class OptionsPanelQuietly : public OptionsPanelTest
{
protected:
    StandardErrorCapture standardError;
};

// The panel scrolls by the wheel over it and by Page Down and Page Up, and the colour tree
// pages through its items, without GTK finding cause to complain, although the panel holds
// the hidden windows of the cursor group. Its windows are where it shows them: a click on the
// tree of the scrolled panel selects the item under the pointer.
TEST_F(OptionsPanelQuietly, ScrollingThePanelAndTheColourTreeLeavesTheToolkitQuiet)
{
    ASSERT_FALSE(window->cursorBox->IsShown());
    auto* panel = dynamic_cast<wxScrolled<wxPanel>*>(window->optionsPanel);
    ASSERT_NE(panel, nullptr);
    int stepX = 0;
    int step = 0;
    panel->GetScrollPixelsPerUnit(&stepX, &step);
    const auto scrolled = [panel, step] { return panel->GetViewStart().y * step; };
    // Over a label in the middle, which has no window of its own: the panel takes the wheel.
    wxStaticText* label = window->redLabel;
    const int labelTop = label->GetPosition().y;
    RealInput input;
    input.moveTo(label, wxPoint(label->GetSize().x / 2, label->GetSize().y / 2));
    input.wheel(3);
    ASSERT_TRUE(pumpUntil([&] { return scrolled() > 0; })) << "the wheel did not scroll";
    pumpEvents();
    EXPECT_EQ(label->GetPosition().y, labelTop - scrolled());

    qelColorProfileView* tree = window->colorTree;
    const wxTreeItemId item = tree->GetFirstVisibleItem();
    wxRect row;
    ASSERT_TRUE(tree->GetBoundingRect(item, row, true));
    input.click(tree, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
    ASSERT_TRUE(pumpUntil([tree, item] { return tree->IsSelected(item); }));
    for (int page = 0; page < 3; ++page)
        input.press(WXK_PAGEDOWN);
    EXPECT_TRUE(pumpUntil([tree] { return tree->GetViewStart().y > 0; }))
        << "Page Down did not page through the tree";

    input.moveTo(label, wxPoint(label->GetSize().x / 2, label->GetSize().y / 2));
    input.wheel(-3);
    ASSERT_TRUE(pumpUntil([&] { return scrolled() == 0; }));
    pumpEvents();
    EXPECT_EQ(label->GetPosition().y, labelTop);

    window->loadButton->SetFocus();
    ASSERT_TRUE(pumpUntil([this] { return wxWindow::FindFocus() == window->loadButton; }));
    input.press(WXK_PAGEDOWN);
    ASSERT_TRUE(pumpUntil([&] { return scrolled() > 0; })) << "Page Down did not scroll";
    input.press(WXK_PAGEUP);
    ASSERT_TRUE(pumpUntil([&] { return scrolled() == 0; }));
    pumpEvents();
    EXPECT_EQ(toolkitComplaints(standardError.text()), std::vector<std::string>());
}

// Without a main window, or before its panel exists, nothing is there to follow.
TEST_F(ToolkitTest, ZoomSliderSynchronisationWaitsForTheWindowAndItsPanel)
{
    ASSERT_EQ(qelMainWindow::instance, nullptr);
    qelMainWindow::syncZoomSlider();
    qelMainWindow* window = newMainWindow();
    wxSlider* slider = window->columnZoomSlider;
    window->columnZoomSlider = nullptr;
    appVarTable.setInt("appColumnZoom", 30);
    qelMainWindow::syncZoomSlider();
    EXPECT_EQ(slider->GetValue(), 10);
    window->columnZoomSlider = slider;
    qelMainWindow::syncZoomSlider();
    EXPECT_EQ(slider->GetValue(), 30);
}

} // namespace

#include "gui/colorprofileview.h"
#include "gui/mainwindow.h"
#include "gui/optionspanelfixture.h"
#include "gui/optionvalues.h"
#include "gui/realinput.h"
#include "gui/screenshot.h"
#include "gui/scriptedcanvasseams.h"

#include "applicationdata.h"
#include "categories.h"
#include "colorprofile.h"
#include "model/testtrees.h"
#include "pipeline/scratchdirectory.h"
#include "syntaxdata.h"
#include "vis/gltextdisplay.h"

#include <wx/checkbox.h>
#include <wx/slider.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Where a slider's knob is drawn: the middle of the columns that show something other than
// the background above the trough, in the slider's own coordinates; x is -1 when none do.
// The trough is the row that shows the most.
wxPoint drawnKnob(wxSlider* slider)
{
    const wxImage shot = readScreen(slider->GetScreenRect());
    if (!shot.IsOk())
        return wxPoint(-1, -1);
    const auto shows = [&shot](int x, int y) {
        return std::abs(shot.GetRed(x, y) - shot.GetRed(0, 0)) > 30 ||
               std::abs(shot.GetGreen(x, y) - shot.GetGreen(0, 0)) > 30 ||
               std::abs(shot.GetBlue(x, y) - shot.GetBlue(0, 0)) > 30;
    };
    int trough = 0, most = 0;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        int count = 0;
        for (int x = 0; x < shot.GetWidth(); ++x)
            count += shows(x, y);
        if (count > most) {
            most = count;
            trough = y;
        }
    }
    int left = shot.GetWidth(), right = -1;
    for (int y = 0; y + 4 < trough; ++y)
        for (int x = 0; x < shot.GetWidth(); ++x)
            if (shows(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < 0 ? wxPoint(-1, trough) : wxPoint((left + right) / 2, trough);
}

// A file of 20 lines with a class over lines 2 to 6 and a function over lines 8 to 14, its
// body from line 9: each category has lines of its own.
class ColorSliders : public OptionsPanelTest
{
protected:
    void SetUp() override
    {
        OptionsPanelTest::SetUp();
        std::string text;
        for (int i = 0; i < 20; ++i)
            text += std::string(60, 'x') + "\n";
        const std::string path = scratch.file("shapes.cpp");
        writeWholeFile(path, text);
        TestTrees trees(path.c_str());
        trees.node(nullptr, xml_type_of_name("simple_declaration"), 2, 1, 6, 60,
                   {{"type", "class"}});
        xml_node_s* function = trees.node(nullptr, xml_type_of_name("simple_declaration"), 8, 1, 14,
                                          60, {{"type", "function_definition"}});
        trees.node(function, xml_type_of_name("compound_statement"), 9, 1, 14, 60);
        xml_file_node_s* file = trees.includeRoot;
        const auto released = trees.release();
        auto* record = new qelSyntaxData(released.first, released.second, qelSourceOrigin());
        data().syntaxDataControl.addData(record);
        ASSERT_NE(data().columnControl.addColumn(record, file), nullptr);

        qelColorProfile& profile = data().colorProfile;
        profile.setColor(CATEGORY_CLASS, qelColor(0.2f, 0.4f, 0.9f));
        profile.setColor(CATEGORY_FUNCTION_DEFINITION, qelColor(0.9f, 0.1f, 0.5f));
        profile.setColor(CATEGORY_COMPOUND, qelColor(0.6f, 0.8f, 0.3f));
        profile.setColor(CATEGORY_STRUCTURE, qelColor(0.7f, 0.3f, 0.1f));
        profile.setVisible(CATEGORY_STRUCTURE, false);
        profile.setSelectionColor(qelColor(1.0f, 0.5f, 0.0f));
        pumpEvents();
        input = std::make_unique<RealInput>();
        for (wxSlider* slider : colorSliders())
            calibrate(slider);
    }

    void TearDown() override
    {
        input.reset();
        OptionsPanelTest::TearDown();
    }

    std::vector<wxSlider*> colorSliders() const
    {
        return {window->redSlider, window->greenSlider, window->blueSlider};
    }

    // Where the slider draws its knob at 0 and at 100, seen on the screen.
    void calibrate(wxSlider* slider)
    {
        Scale& scale = scales[slider];
        ASSERT_TRUE(pumpUntil([&] { return (scale.atZero = drawnKnob(slider).x) >= 0; }));
        slider->SetValue(100);
        ASSERT_TRUE(
            pumpUntil([&] { return (scale.atHundred = drawnKnob(slider).x) > scale.atZero + 20; }));
        slider->SetValue(0);
        ASSERT_TRUE(pumpUntil([&] { return drawnKnob(slider).x == scale.atZero; }));
    }

    // The value that the slider's knob shows on the screen.
    int drawnValue(wxSlider* slider)
    {
        const Scale& scale = scales[slider];
        const int x = drawnKnob(slider).x;
        return (x - scale.atZero) * 100 / (scale.atHundred - scale.atZero);
    }

    // The sliders hold the colour and their knobs show it on the screen.
    void expectSlidersShow(const qelColor& color)
    {
        const float components[] = {color.red, color.green, color.blue};
        for (size_t i = 0; i < 3; ++i) {
            wxSlider* slider = colorSliders()[i];
            const int value = qelSliderPosition(components[i]);
            EXPECT_EQ(slider->GetValue(), value) << "slider " << i;
            EXPECT_TRUE(pumpUntil([&] { return std::abs(drawnValue(slider) - value) <= 2; }, 2000))
                << "slider " << i << " shows " << drawnValue(slider) << ", not " << value;
        }
    }

    // A point of the canvas on the line (1-based) of the column.
    wxPoint onLine(int line) const { return wxPoint(200, 30 + (line - 1) * 10 + 5); }

    // Drags the green slider's knob, as a hand does, to about the value.
    void dragGreenTo(int value)
    {
        wxSlider* slider = window->greenSlider;
        const Scale& scale = scales[slider];
        const wxPoint knob = drawnKnob(slider);
        const wxPoint target(scale.atZero + (scale.atHundred - scale.atZero) * value / 100, knob.y);
        input->drag(slider, knob, target);
    }

    struct Scale
    {
        int atZero = -1;
        int atHundred = -1;
    };

    std::map<wxSlider*, Scale> scales;
    std::unique_ptr<RealInput> input;
    ScriptedCanvasSeams seams; // a popup menu closes without a command
};

const qelColor& colorOf(const qelColorProfile& profile, int category)
{
    return category == CATEGORY_SELECTION_COLOR
               ? *profile.getSelectionColor()
               : *profile.getColor(static_cast<unsigned>(category));
}

// Every way the tree's selection changes, by the user or by a click on the canvas, shows the
// selected entry's colour on the sliders and its visibility; a drag of the green knob then
// changes that entry's green alone.
TEST_F(ColorSliders, FollowTheTreeAndChangeOnlyItsEntry)
{
    qelGLTextDisplay* canvas = window->canvas;
    qelColorProfileView* tree = window->colorTree;
    const auto clickItem = [&](const char* text) {
        const wxTreeItemId item = treeItem(text);
        tree->EnsureVisible(item);
        pumpEvents();
        wxRect row;
        ASSERT_TRUE(tree->GetBoundingRect(item, row, true));
        input->click(tree, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
    };
    const struct
    {
        const char* how;
        std::function<void()> select;
        int entry; // the category index, or the selection colour's
        bool visible;
        bool canHide;
        int green; // where the green knob goes
    } changes[] = {
        {"a left click on the class", [&] { input->click(canvas, onLine(3)); }, CATEGORY_CLASS,
         true, true, 20},
        {"a right click on the function's head",
         [&] { input->click(canvas, onLine(8), wxMOUSE_BTN_RIGHT); }, CATEGORY_FUNCTION_DEFINITION,
         true, true, 70},
        {"a left click in the function's body", [&] { input->click(canvas, onLine(11)); },
         CATEGORY_COMPOUND, true, true, 40},
        {"a click on a hidden category's item", [&] { clickItem("structure"); }, CATEGORY_STRUCTURE,
         false, true, 60},
        {"a click on the selection colour's item", [&] { clickItem("cushion selection"); },
         CATEGORY_SELECTION_COLOR, true, false, 30},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.how);
        change.select();
        qelColorProfile& profile = data().colorProfile;
        ASSERT_TRUE(pumpUntil([&] {
            const wxMyTreeItemData* entry = tree->getSelectedCategory();
            return entry && (entry->isSelection ? CATEGORY_SELECTION_COLOR
                                                : entry->category->index) == change.entry;
        }));
        expectSlidersShow(colorOf(profile, change.entry));
        EXPECT_EQ(window->visibleCheckBox->GetValue(), change.visible);
        EXPECT_EQ(window->visibleCheckBox->IsEnabled(), change.canHide);

        const qelColorProfile before = profile;
        dragGreenTo(change.green);
        const int green = window->greenSlider->GetValue();
        EXPECT_NEAR(green, change.green, 5);
        EXPECT_EQ(colorOf(profile, change.entry).green, qelSliderValue(green));
        for (int other = 0; other <= CATEGORY_SELECTION_COLOR; ++other) {
            if (other == change.entry)
                continue;
            const qelColor& was = colorOf(before, other);
            const qelColor& now = colorOf(profile, other);
            EXPECT_TRUE(was.red == now.red && was.green == now.green && was.blue == now.blue)
                << "entry " << other << " changed too";
        }
    }
}

} // namespace

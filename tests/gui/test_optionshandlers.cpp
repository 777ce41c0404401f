#include "categories.h"
#include "colorprofile.h"
#include "column.h"
#include "formats/profileparser.h"
#include "gui/colorprofileview.h"
#include "gui/columnfile.h"
#include "gui/mainwindow.h"
#include "gui/optionspanelfixture.h"
#include "gui/outputtabview.h"
#include "gui/realinput.h"
#include "gui/scriptedprompts.h"
#include "gui/variablewrites.h"
#include "pipeline/scratchdirectory.h"
#include "vars/appvartable.h"
#include "vis/cushionprofile.h"
#include "vis/cushiontextures.h"
#include "vis/gltextdisplay.h"
#include "vis/glvisualizer.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using OptionsHandlers = OptionsPanelTest;

// Whether the cushion texture holds the profile of the shape and width.
bool cushionTextureHolds(qelGLTextDisplay* canvas, int shape, int width)
{
    if (!canvas->makeCurrent())
        return false;
    const size_t count = qelCushionTextureSize * qelCushionTextureSize;
    std::vector<float> expected(count), read(count);
    qelFillCushionTexture(qelCushionTextureKind::cushion, shape, width / 100.0f, expected.data());
    glBindTexture(GL_TEXTURE_2D, cushionTexture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_FLOAT, read.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    for (size_t k = 0; k < count; ++k)
        if (std::fabs(read[k] - expected[k]) > 1.0f / 255)
            return false;
    return true;
}

// Each float slider stores its position / 100 at every kind of move, asks the canvas for a
// frame, shows its value while dragged and clears the status bar on release.
TEST_F(OptionsHandlers, FloatSlidersStoreTheirValueAndShowItWhileDragged)
{
    const struct
    {
        wxSlider* qelMainWindow::*slider;
        const char* variable;
        const char* dragText;
    } cases[] = {
        {&qelMainWindow::textAlphaSlider, "visTextAlpha", "text alpha: 0.45"},
        {&qelMainWindow::structureAlphaSlider, "visStrucAlpha", "structure alpha: 0.45"},
        {&qelMainWindow::biasSlider, "visCushionBias", "cushion bias: 0.45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        wxSlider* slider = window->*c.slider;
        int drawn = frames->frames;
        slide(slider, wxEVT_SCROLL_THUMBTRACK, 45);
        EXPECT_EQ(appVarTable.getFloat(c.variable), 0.45f);
        EXPECT_EQ(status(), c.dragText);
        pumpEvents();
        EXPECT_GT(frames->frames, drawn) << "the canvas drew no frame";

        slide(slider, wxEVT_SCROLL_THUMBRELEASE, 46);
        EXPECT_EQ(appVarTable.getFloat(c.variable), 0.46f);
        EXPECT_EQ(status(), "");

        // Steps change the value and leave the status bar alone.
        window->SetStatusText("left alone", 0);
        drawn = frames->frames;
        for (wxEventType step : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_TOP,
                                 wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP})
            slide(slider, step, 12);
        EXPECT_EQ(appVarTable.getFloat(c.variable), 0.12f);
        EXPECT_EQ(status(), "left alone");
        pumpEvents();
        EXPECT_GT(frames->frames, drawn);
        slide(slider, wxEVT_SCROLL_CHANGED, 3);
        EXPECT_EQ(appVarTable.getFloat(c.variable), 0.03f);
        EXPECT_EQ(status(), "");
    }
}

// The textures are built once the thumb comes to rest, not at every step of a drag.
TEST_F(OptionsHandlers, ProfileWidthRebuildsTheTexturesWhenTheThumbComesToRest)
{
    qelGLTextDisplay* canvas = window->canvas;
    ASSERT_TRUE(cushionTextureHolds(canvas, 2, 25));
    slide(window->profileWidthSlider, wxEVT_SCROLL_THUMBTRACK, 30);
    EXPECT_EQ(appVarTable.getInt("visProfileParam"), 30);
    EXPECT_EQ(status(), "profile width: 60%");
    EXPECT_TRUE(cushionTextureHolds(canvas, 2, 25)) << "rebuilt while dragging";

    const int drawn = frames->frames;
    slide(window->profileWidthSlider, wxEVT_SCROLL_THUMBRELEASE, 30);
    EXPECT_TRUE(cushionTextureHolds(canvas, 2, 30));
    EXPECT_EQ(status(), "profile width: 60%");
    pumpEvents();
    EXPECT_GT(frames->frames, drawn);

    // A step of the keyboard: the slider's own event, then the end of scrolling.
    window->profileWidthSlider->SetFocus();
    ASSERT_TRUE(pumpUntil([this] { return window->profileWidthSlider->HasFocus(); }));
    simulator->Char(WXK_RIGHT);
    ASSERT_TRUE(pumpUntil([] { return appVarTable.getInt("visProfileParam") == 31; }));
    pumpEvents();
    EXPECT_TRUE(cushionTextureHolds(canvas, 2, 31));
}

TEST_F(OptionsHandlers, ColumnWidthSliderLaysTheColumnsOutAgain)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(openBlockColumn(), nullptr);
    pumpEvents();
    qelGLTextDisplay* canvas = window->canvas;
    const int client = canvas->getClientWidth();
    EXPECT_LE(canvas->getTotalWidth(), client);
    slide(window->columnWidthSlider, wxEVT_SCROLL_THUMBTRACK, 50);
    EXPECT_EQ(appVarTable.getInt("appColumnWidth"), 50);
    // Each column is half the client area wide: the columns overflow, and the horizontal
    // bar offers the rest.
    EXPECT_EQ(canvas->getColumnWidth(), canvas->getClientWidth() / 2);
    EXPECT_EQ(canvas->GetScrollRange(wxHORIZONTAL), canvas->getTotalWidth());
    EXPECT_GT(canvas->GetScrollThumb(wxHORIZONTAL), 0);
    EXPECT_LT(canvas->GetScrollThumb(wxHORIZONTAL), canvas->GetScrollRange(wxHORIZONTAL));
}

// The zoom slider zooms the canvas around the middle of its client area and ends where the
// canvas's zoom ends; a position equal to the zoom moves nothing.
TEST_F(OptionsHandlers, ColumnZoomSliderZoomsTheCanvasAroundItsMiddle)
{
    const std::string path = scratch.file("long.cpp");
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "some text of line " + std::to_string(i + 1) + "\n";
    writeWholeFile(path, text);
    qelColumn* column = openFileColumn(data(), path, 2, 300);
    ASSERT_NE(column, nullptr);
    qelGLTextDisplay* canvas = window->canvas;
    canvas->scrollColumn(column, 337);
    // The end of scrolling where the zoom already is moves nothing.
    slide(window->columnZoomSlider, wxEVT_SCROLL_CHANGED, 10);
    EXPECT_EQ(column->verticalOffset, 337);

    const int y =
        canvas->GetClientSize().GetHeight() / 2 - appVarTable.getInt("visColumnHeaderHeight");
    const int line = canvas->getLineInColumn(y, column);

    slide(window->columnZoomSlider, wxEVT_SCROLL_THUMBTRACK, 14);
    EXPECT_EQ(appVarTable.getInt("appColumnZoom"), 14);
    EXPECT_EQ(canvas->getColumnFont().getHeight(), 14);
    EXPECT_EQ(window->columnZoomSlider->GetValue(), 14);
    EXPECT_EQ(canvas->getLineInColumn(y, column), line);
    const int offset = column->verticalOffset;
    slide(window->columnZoomSlider, wxEVT_SCROLL_THUMBRELEASE, 14);
    slide(window->columnZoomSlider, wxEVT_SCROLL_CHANGED, 14);
    EXPECT_EQ(column->verticalOffset, offset);
    EXPECT_EQ(appVarTable.getInt("appColumnZoom"), 14);
}

// Typed sizes are stored as they are typed; an empty field, 0 or a number out of the range
// writes nothing, and the field settles on its range when it is left.
TEST_F(OptionsHandlers, TypedSpotlightSizesAreStoredWhenWhole)
{
    appVarTable.setInt("appCursorMode", 1);
    window->layoutOptionsPanel();
    pumpEvents();
    wxSpinCtrl* spin = window->cursorWidthSpin;
    const auto type = [&](int key, int modifiers, const char* shown) {
        simulator->Char(key, modifiers);
        EXPECT_TRUE(pumpUntil([&] { return spin->GetTextValue() == shown; }))
            << "the field shows " << spin->GetTextValue() << ", not " << shown;
    };
    Writes writes("visSLCursorWidth");
    spin->SetFocus();
    ASSERT_TRUE(pumpUntil([spin] { return spin->HasFocus(); }));
    type('a', wxMOD_CONTROL, "800");
    type('2', wxMOD_NONE, "2");
    type('5', wxMOD_NONE, "25");
    EXPECT_EQ(appVarTable.getInt("visSLCursorWidth"), 25);
    type(WXK_BACK, wxMOD_NONE, "2");
    type(WXK_BACK, wxMOD_NONE, "");
    type('0', wxMOD_NONE, "0");
    EXPECT_EQ(writes.values, (std::vector<int>{2, 25, 2}));
    type('a', wxMOD_CONTROL, "0");
    for (const char* shown : {"4", "40", "400", "4000", "40000"})
        type(shown[std::strlen(shown) - 1], wxMOD_NONE, shown);
    EXPECT_EQ(appVarTable.getInt("visSLCursorWidth"), 4000);
    // Leaving the field lets the control settle on its range.
    type('a', wxMOD_CONTROL, "40000");
    type(WXK_BACK, wxMOD_NONE, "");
    simulator->Char(WXK_TAB);
    pumpUntil([spin] { return !spin->HasFocus(); });
    pumpUntil([] { return false; }, 100);
    EXPECT_EQ(appVarTable.getInt("visSLCursorWidth"), spin->GetValue());
    for (int value : writes.values)
        EXPECT_GE(value, 1);
}

TEST_F(OptionsHandlers, SpinArrowsStoreTheSizeAndTheirScrollEventsNothing)
{
    const int drawn = frames->frames;
    window->cursorHeightSpin->SetValue(555);
    wxSpinEvent event(wxEVT_SPINCTRL, ID_CURSOR_HEIGHT);
    event.SetEventObject(window->cursorHeightSpin);
    event.SetPosition(555);
    window->cursorHeightSpin->ProcessWindowEvent(event);
    EXPECT_EQ(appVarTable.getInt("visSLCursorHeight"), 555);
    EXPECT_EQ(appVarTable.getInt("visSLCursorWidth"), 800);
    pumpEvents();
    EXPECT_GT(frames->frames, drawn);

    // The spin controls' arrows arrive as scroll events too: they change nothing there.
    window->SetStatusText("left alone", 0);
    for (int id : {int(ID_CURSOR_WIDTH), int(ID_CURSOR_HEIGHT)}) {
        wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, id, 3);
        window->optionsPanel->ProcessWindowEvent(scroll);
    }
    EXPECT_EQ(appVarTable.getInt("visSLCursorHeight"), 555);
    EXPECT_EQ(appVarTable.getInt("visSLCursorWidth"), 800);
    EXPECT_EQ(status(), "left alone");
}

// The spotlight's size changes unit with the combo box: the column font's cell divides or
// multiplies it (6 x 10 at zoom 10), and both variables follow.
TEST_F(OptionsHandlers, UnitsComboConvertsTheSpotlightSize)
{
    ASSERT_TRUE(cursorSizeInPixels);
    const qelGLFont& font = window->canvas->getColumnFont();
    ASSERT_EQ(font.getWidth(), 6);
    ASSERT_EQ(font.getHeight(), 10);
    const struct
    {
        int item;
        bool inPixels;
        int width;
        int height;
    } steps[] = {
        {1, false, 133, 40}, // 800 / 6, 400 / 10
        {1, false, 133, 40}, // the same unit again converts nothing
        {0, true, 798, 400}, // the remainder is gone
        {0, true, 798, 400}, {1, false, 133, 40},
    };
    for (const auto& step : steps) {
        const int drawn = frames->frames;
        choose(window->unitsCombo, step.item);
        EXPECT_EQ(cursorSizeInPixels, step.inPixels);
        EXPECT_EQ(appVarTable.getInt("visSLCursorWidth"), step.width);
        EXPECT_EQ(appVarTable.getInt("visSLCursorHeight"), step.height);
        EXPECT_EQ(window->cursorWidthSpin->GetValue(), step.width);
        EXPECT_EQ(window->cursorHeightSpin->GetValue(), step.height);
        pumpEvents();
        EXPECT_GE(frames->frames, drawn);
    }
    cursorSizeInPixels = true;
}

// Before the first paint there is no cell to convert by: the unit stays, and so does the combo.
TEST_F(ToolkitTest, UnitsComboKeepsThePixelsBeforeTheCanvasHasAFont)
{
    qelMainWindow* window = newMainWindow(); // never shown, never painted
    ASSERT_FALSE(window->canvas->getColumnFont().isBuilt());
    window->unitsCombo->SetSelection(1);
    wxCommandEvent event(wxEVT_COMBOBOX, ID_CURSOR_UNITS);
    event.SetEventObject(window->unitsCombo);
    event.SetInt(1);
    window->unitsCombo->ProcessWindowEvent(event);
    EXPECT_TRUE(cursorSizeInPixels);
    EXPECT_EQ(window->unitsCombo->GetSelection(), 0);
    EXPECT_EQ(appVarTable.getInt("visSLCursorWidth"), 800);
    EXPECT_EQ(appVarTable.getInt("visSLCursorHeight"), 400);
}

TEST_F(OptionsHandlers, ProfileFunctionComboRebuildsTheTexturesOnAChange)
{
    qelGLTextDisplay* canvas = window->canvas;
    choose(window->profileFunctionCombo, 0);
    EXPECT_EQ(appVarTable.getInt("visCushionProfileFunc"), 0);
    EXPECT_TRUE(cushionTextureHolds(canvas, 0, 25));
    // The same function again builds nothing, even when the width has moved meanwhile.
    appVarTable.setInt("visProfileParam", 40);
    choose(window->profileFunctionCombo, 0);
    EXPECT_TRUE(cushionTextureHolds(canvas, 0, 25));
    choose(window->profileFunctionCombo, 1);
    EXPECT_EQ(appVarTable.getInt("visCushionProfileFunc"), 1);
    EXPECT_TRUE(cushionTextureHolds(canvas, 1, 40));

    // No control has the spare id.
    wxCommandEvent spare(wxEVT_COMBOBOX, ID_SPARE_COMBO);
    spare.SetInt(0);
    window->optionsPanel->ProcessWindowEvent(spare);
    EXPECT_EQ(appVarTable.getInt("visCushionProfileFunc"), 1);
    EXPECT_TRUE(cursorSizeInPixels);
}

// Selecting an item shows its colour (truncated hundredths) and visibility; the selection
// colour is always visible. Nothing is written back.
TEST_F(OptionsHandlers, SelectingATreeItemShowsItsColourAndVisibility)
{
    qelColorProfile& profile = data().colorProfile;
    profile.setColor(CATEGORY_CLASS, qelColor(0.2f, 0.45f, 1.0f));
    profile.setVisible(CATEGORY_STRUCTURE, false);
    const struct
    {
        const char* item;
        int red, green, blue;
        bool checked;
        bool enabled;
    } cases[] = {
        {categoryInfo[CATEGORY_CLASS].name, 20, 44, 100, true, true},
        {categoryInfo[CATEGORY_STRUCTURE].name, 100, 100, 100, false, true},
        {"cushion selection", 100, 50, 0, true, false},
        {categoryInfo[CATEGORY_COMPOUND].name, 100, 100, 100, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const wxTreeItemId item = treeItem(c.item);
        ASSERT_TRUE(item.IsOk());
        window->colorTree->SelectItem(item);
        pumpEvents();
        EXPECT_EQ(window->redSlider->GetValue(), c.red);
        EXPECT_EQ(window->greenSlider->GetValue(), c.green);
        EXPECT_EQ(window->blueSlider->GetValue(), c.blue);
        EXPECT_EQ(window->visibleCheckBox->GetValue(), c.checked);
        EXPECT_EQ(window->visibleCheckBox->IsEnabled(), c.enabled);
    }
    const qelColor* kept = profile.getColor(CATEGORY_CLASS);
    EXPECT_EQ(kept->green, 0.45f);
    EXPECT_FALSE(profile.isVisible(CATEGORY_STRUCTURE));
}

// A click on a construct in the canvas selects its category's item, and the sliders follow.
TEST_F(OptionsHandlers, AClickInTheCanvasLoadsTheConstructsColour)
{
    ASSERT_NE(openBlockColumn(), nullptr);
    data().colorProfile.setColor(CATEGORY_COMPOUND, qelColor(0.5f, 0.25f, 0.75f));
    pumpEvents();
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(100, 30 + 10 * 10 + 5)); // line 11
    up.SetEventObject(window->canvas);
    window->canvas->ProcessWindowEvent(up);
    pumpEvents();
    const wxMyTreeItemData* entry = window->colorTree->getSelectedCategory();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->category, nullptr);
    EXPECT_EQ(entry->category->index, CATEGORY_COMPOUND);
    EXPECT_EQ(window->redSlider->GetValue(), 50);
    EXPECT_EQ(window->greenSlider->GetValue(), 25);
    EXPECT_EQ(window->blueSlider->GetValue(), 75);
}

// The swatch pixel of a tree item.
qelRgb swatchOf(const qelColorProfileView* tree, const wxTreeItemId& item)
{
    const wxImage image =
        tree->GetImageList()->GetBitmap(tree->GetItemImage(item)).ConvertToImage();
    return qelRgb{image.GetRed(8, 8), image.GetGreen(8, 8), image.GetBlue(8, 8)};
}

// The middle of the block that openBlockColumn opens (lines 2 to 20, 60 characters of 6
// pixels), in window coordinates of the canvas at zoom 10.
const wxPoint blockMiddle(180, 30 + 10 * 10 + 5);

// A colour slider recolours the selected entry live: the profile, the item's swatch and the
// canvas, which draws a frame of its own.
TEST_F(OptionsHandlers, ColourSlidersRecolourTheSelectedEntry)
{
    ASSERT_NE(openBlockColumn(), nullptr);
    appVarTable.setFloat("visTextAlpha", 1.0f); // no text over the cushion
    const wxTreeItemId item = treeItem(categoryInfo[CATEGORY_COMPOUND].name);
    window->colorTree->SelectItem(item);
    pumpEvents();
    ASSERT_TRUE(near(canvasPixel(blockMiddle.x, blockMiddle.y), qelRgb{255, 255, 255}));

    const struct
    {
        wxSlider* qelMainWindow::*slider;
        int position;
        const char* text;
        qelRgb color;
    } moves[] = {
        {&qelMainWindow::redSlider, 0, "red color intensity: 0.00", {0, 255, 255}},
        {&qelMainWindow::blueSlider, 40, "blue color intensity: 0.40", {0, 255, 102}},
        {&qelMainWindow::greenSlider, 60, "green color intensity: 0.60", {0, 153, 102}},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.text);
        const int drawn = frames->frames;
        slide(window->*m.slider, wxEVT_SCROLL_THUMBTRACK, m.position);
        EXPECT_EQ(status(), m.text);
        const qelColor* color = data().colorProfile.getColor(CATEGORY_COMPOUND);
        EXPECT_TRUE(
            near(qelRgb{colorByte(color->red), colorByte(color->green), colorByte(color->blue)},
                 m.color, 1));
        EXPECT_TRUE(near(swatchOf(window->colorTree, item), m.color, 1));
        pumpEvents();
        EXPECT_GT(frames->frames, drawn) << "the canvas drew no frame";
        EXPECT_TRUE(near(canvasPixel(blockMiddle.x, blockMiddle.y), m.color));
        slide(window->*m.slider, wxEVT_SCROLL_THUMBRELEASE, m.position);
        EXPECT_EQ(status(), "");
    }
    // The tree keeps its selection.
    EXPECT_TRUE(window->colorTree->IsSelected(item));

    // On the selection entry only the selection colour changes.
    window->colorTree->SelectItem(treeItem("cushion selection"));
    pumpEvents();
    slide(window->greenSlider, wxEVT_SCROLL_THUMBTRACK, 20);
    EXPECT_EQ(data().colorProfile.getSelectionColor()->green, 0.2f);
    EXPECT_EQ(data().colorProfile.getColor(CATEGORY_COMPOUND)->green, 0.6f);

    // With no item selected nothing changes.
    window->colorTree->UnselectAll();
    window->SetStatusText("left alone", 0);
    slide(window->greenSlider, wxEVT_SCROLL_THUMBTRACK, 90);
    EXPECT_EQ(data().colorProfile.getSelectionColor()->green, 0.2f);
    EXPECT_EQ(data().colorProfile.getColor(CATEGORY_COMPOUND)->green, 0.6f);
    EXPECT_EQ(status(), "left alone");
}

// "Visible" shows or hides the selected category in the canvas and greys or blackens its item.
TEST_F(OptionsHandlers, VisibleCheckBoxHidesTheCategoryAndGreysItsItem)
{
    ASSERT_NE(openBlockColumn(), nullptr);
    appVarTable.setFloat("visTextAlpha", 1.0f);
    data().colorProfile.setColor(CATEGORY_COMPOUND, qelColor(0.0f, 0.0f, 1.0f));
    const wxTreeItemId item = treeItem(categoryInfo[CATEGORY_COMPOUND].name);
    window->colorTree->SelectItem(item);
    pumpEvents();
    const auto click = [this](bool checked) {
        window->visibleCheckBox->SetValue(checked);
        wxCommandEvent event(wxEVT_CHECKBOX, ID_CATEGORY_VISIBLE);
        event.SetEventObject(window->visibleCheckBox);
        event.SetInt(checked);
        window->visibleCheckBox->ProcessWindowEvent(event);
        pumpEvents();
    };
    const struct
    {
        bool checked;
        wxColour text;
        qelRgb drawn;
    } cases[] = {
        {false, wxColour(200, 200, 200), {255, 255, 255}},
        {true, wxColour(0, 0, 0), {0, 0, 255}},
        {false, wxColour(200, 200, 200), {255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checked ? "checked" : "unchecked");
        const int drawn = frames->frames;
        click(c.checked);
        EXPECT_EQ(data().colorProfile.isVisible(CATEGORY_COMPOUND), c.checked);
        EXPECT_EQ(window->colorTree->GetItemTextColour(item), c.text);
        EXPECT_GT(frames->frames, drawn);
        EXPECT_TRUE(near(canvasPixel(blockMiddle.x, blockMiddle.y), c.drawn));
    }

    // Without a category selected the box changes nothing.
    window->colorTree->SelectItem(treeItem("cushion selection"));
    pumpEvents();
    click(true);
    window->colorTree->UnselectAll();
    click(true);
    EXPECT_FALSE(data().colorProfile.isVisible(CATEGORY_COMPOUND));
}

void press(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void expectProfileChooser(const ScriptedPrompts::Question& question, const char* title, long style)
{
    EXPECT_EQ(question.title, title);
    EXPECT_EQ(question.wildcard, "Color profile (*.prf)|*.prf|All files (*.*)|*.*");
    EXPECT_EQ(question.style, style);
}

// A profile made on the panel, saved and loaded back over another: the same colours (up to
// the file's 255 steps), visibility and selection colour; the tree is rebuilt without a
// selection and greys the hidden category; the sliders stay. The file's name is not UTF-8.
TEST_F(OptionsHandlers, ASavedProfileLoadsBackTheSame)
{
    qelColorProfile& profile = data().colorProfile;
    profile.setColor(CATEGORY_COMPOUND, qelColor(0.2f, 0.4f, 0.6f));
    profile.setColor(CATEGORY_CLASS, qelColor(1.0f, 0.0f, 0.5f));
    profile.setVisible(CATEGORY_STRUCTURE, false);
    profile.setSelectionColor(qelColor(0.0f, 0.8f, 0.1f));
    const qelColorProfile made = profile;
    ScriptedPrompts prompts;
    const std::string path = scratch.file("profil\xE9.prf"); // Latin-1
    prompts.answer(path);
    press(window->saveButton);
    EXPECT_TRUE(fileExists(path));
    ASSERT_EQ(prompts.asked.size(), 1u);
    expectProfileChooser(prompts.asked[0], "Save color profile", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_TRUE(prompts.errors.empty());

    profile = qelColorProfile();
    window->colorTree->SelectItem(treeItem(categoryInfo[CATEGORY_CLASS].name));
    pumpEvents();
    const int red = window->redSlider->GetValue();
    prompts.answer(path);
    press(window->loadButton);
    ASSERT_EQ(prompts.asked.size(), 2u);
    expectProfileChooser(prompts.asked[1], "Load color profile", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_TRUE(prompts.errors.empty());

    const auto same = [](const qelColor& a, const qelColor& b) {
        return std::fabs(a.red - b.red) <= 1 / 255.0f &&
               std::fabs(a.green - b.green) <= 1 / 255.0f &&
               std::fabs(a.blue - b.blue) <= 1 / 255.0f;
    };
    for (unsigned i = 0; i < CATEGORY_COUNT; ++i) {
        EXPECT_TRUE(same(*profile.getColor(i), *made.getColor(i))) << i;
        EXPECT_EQ(profile.isVisible(i), made.isVisible(i)) << i;
    }
    EXPECT_TRUE(same(*profile.getSelectionColor(), *made.getSelectionColor()));
    EXPECT_EQ(window->colorTree->getSelectedCategory(), nullptr);
    EXPECT_EQ(window->colorTree->GetItemTextColour(treeItem(categoryInfo[CATEGORY_STRUCTURE].name)),
              wxColour(200, 200, 200));
    EXPECT_TRUE(near(swatchOf(window->colorTree, treeItem(categoryInfo[CATEGORY_CLASS].name)),
                     qelRgb{255, 0, 127}, 1));
    EXPECT_EQ(window->redSlider->GetValue(), red);
}

// A file that does not parse shows the parser's message in the error dialog and changes
// neither the profile nor the tree.
TEST_F(OptionsHandlers, AProfileThatDoesNotParseShowsTheParsersMessage)
{
    const std::string broken = scratch.file("broken.prf");
    writeWholeFile(broken, "node { 3, { 10, 20, 30 }, false, false }\nnode { 01, { 1, 2, 3 } }\n");
    qelColorProfileParser parser;
    ASSERT_FALSE(parser.parse(broken.c_str()));
    const struct
    {
        std::string path;
        std::string message;
    } cases[] = {
        {broken, parser.getMessage()},
        {scratch.file("missing.prf"),
         "line 1, column 1: scanner initialization failed: No such file or directory"},
    };
    qelColorProfile& profile = data().colorProfile;
    profile.setColor(CATEGORY_CLASS, qelColor(0.0f, 0.5f, 0.0f));
    const wxTreeItemId item = treeItem(categoryInfo[CATEGORY_CLASS].name);
    window->colorTree->SelectItem(item);
    pumpEvents();
    const bool overrideFlag = categories[CATEGORY_ENUMERATION].overrideFlag;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ScriptedPrompts prompts;
        prompts.answer(c.path);
        press(window->loadButton);
        ASSERT_EQ(prompts.errors.size(), 1u);
        EXPECT_EQ(prompts.errors[0].title, "error");
        EXPECT_EQ(prompts.errors[0].message, c.message);
        EXPECT_FALSE(c.message.empty());
        EXPECT_EQ(profile.getColor(CATEGORY_CLASS)->green, 0.5f);
        EXPECT_TRUE(profile.isVisible(CATEGORY_ENUMERATION));
        EXPECT_EQ(categories[CATEGORY_ENUMERATION].overrideFlag, overrideFlag);
        EXPECT_TRUE(window->colorTree->IsSelected(item)) << "the tree was rebuilt";
    }
}

TEST_F(OptionsHandlers, CancelledChoosersChangeNothingAndAFailedSaveIsReported)
{
    ScriptedPrompts prompts; // nothing scripted: both choosers are cancelled
    data().colorProfile.setColor(CATEGORY_CLASS, qelColor(0.0f, 0.5f, 0.0f));
    for (int id : {int(ID_PROFILE_LOAD), int(ID_PROFILE_SAVE)}) {
        wxCommandEvent button(wxEVT_BUTTON, id);
        window->optionsPanel->ProcessWindowEvent(button);
    }
    EXPECT_EQ(prompts.asked.size(), 2u);
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_EQ(data().colorProfile.getColor(CATEGORY_CLASS)->green, 0.5f);

    const std::string path = scratch.file("no such directory/x.prf");
    prompts.answer(path);
    press(window->saveButton);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0].title, "error");
    EXPECT_EQ(prompts.errors[0].message,
              "cannot write the color profile \"" + path + "\": No such file or directory");
}

// Dragging either sash stores its pane's size; a resize keeps the stored height, as the
// inner splitter reports its sash, which keeps the notebook's height, on every resize.
TEST_F(OptionsHandlers, SashMovesStoreTheTwoLayoutVariables)
{
    wxSplitterWindow* inner = window->innerSplitter;
    wxSplitterWindow* outer = window->outerSplitter;
    const int height = appVarTable.getInt("uiDisplayCodeHeight");
    const int sash = inner->GetSashPosition() + inner->GetSashSize() / 2;
    const wxPoint innerSash = inner->ClientToScreen(wxPoint(inner->GetClientSize().x / 2, sash));
    drag(innerSash, innerSash - wxPoint(0, 60));
    ASSERT_TRUE(pumpUntil([&] { return appVarTable.getInt("uiDisplayCodeHeight") != height; }));
    EXPECT_EQ(appVarTable.getInt("uiDisplayCodeHeight"), height + 60);
    EXPECT_EQ(codePanelHeight(window), height + 60);

    const int width = outer->GetSashPosition();
    const wxPoint outerSash = outer->ClientToScreen(
        wxPoint(width + outer->GetSashSize() / 2, outer->GetClientSize().y / 2));
    drag(outerSash, outerSash + wxPoint(40, 0));
    ASSERT_TRUE(pumpUntil([&] { return outer->GetSashPosition() != width; }));
    pumpEvents();
    EXPECT_EQ(outer->GetSashPosition(), width + 40);
    EXPECT_EQ(appVarTable.getInt("uiDisplayOptionsPanelHeight"), width + 40);
    // The panel keeps the width its controls need.
    drag(outerSash + wxPoint(40, 0), outerSash - wxPoint(200, 0));
    ASSERT_TRUE(pumpUntil([&] { return outer->GetSashPosition() != width + 40; }));
    pumpEvents();
    EXPECT_EQ(outer->GetSashPosition(), window->optionsPanel->GetMinSize().GetWidth());
    EXPECT_EQ(appVarTable.getInt("uiDisplayOptionsPanelHeight"), outer->GetSashPosition());

    const int innerHeight = inner->GetClientSize().y;
    window->SetSize(wxSize(900, 700));
    ASSERT_TRUE(pumpUntil([&] { return inner->GetClientSize().y == innerHeight - 100; }));
    pumpEvents();
    EXPECT_EQ(appVarTable.getInt("uiDisplayCodeHeight"), height + 60);
    EXPECT_EQ(codePanelHeight(window), height + 60);
    EXPECT_EQ(appVarTable.getInt("uiDisplayOptionsPanelHeight"), outer->GetSashPosition());

    // A drag that ends below the pane's bottom stores the smallest height, never 0 or less.
    wxSplitterEvent dragged(wxEVT_SPLITTER_SASH_POS_CHANGING, inner);
    inner->ProcessWindowEvent(dragged);
    wxSplitterEvent low(wxEVT_SPLITTER_SASH_POS_CHANGED, inner);
    low.SetSashPosition(inner->GetClientSize().y + 20);
    inner->ProcessWindowEvent(low);
    EXPECT_EQ(appVarTable.getInt("uiDisplayCodeHeight"), 1);
}

// The sash where the user leaves it holds through a window squeezed so small that the splitter
// moves it itself; dragged to the bottom it leaves the notebook the least height that GTK can
// lay it out in.
TEST_F(OptionsHandlers, ADraggedCodePanelHeightHoldsThroughASqueeze)
{
    wxSplitterWindow* inner = window->innerSplitter;
    const int height = appVarTable.getInt("uiDisplayCodeHeight");
    const auto onSash = [inner] {
        return wxPoint(inner->GetClientSize().x / 2,
                       inner->GetSashPosition() + inner->GetSashSize() / 2);
    };
    RealInput input;
    input.drag(inner, onSash(), onSash() - wxPoint(0, 90));
    ASSERT_TRUE(pumpUntil([&] { return appVarTable.getInt("uiDisplayCodeHeight") != height; }));
    EXPECT_EQ(appVarTable.getInt("uiDisplayCodeHeight"), height + 90);
    const int sash = inner->GetSashPosition();

    resizeMainWindow(window, wxSize(200, 150));
    EXPECT_LT(codePanelHeight(window), height + 90) << "the notebook was not squeezed";
    resizeMainWindow(window, wxSize(800, 800));
    EXPECT_EQ(appVarTable.getInt("uiDisplayCodeHeight"), height + 90);
    EXPECT_EQ(codePanelHeight(window), height + 90);
    EXPECT_EQ(inner->GetSashPosition(), sash);

    input.drag(inner, onSash(), wxPoint(onSash().x, inner->GetClientSize().y + 20));
    ASSERT_TRUE(pumpUntil([&] { return inner->GetSashPosition() != sash; }));
    pumpEvents();
    const int least = window->notebook->GetMinSize().GetHeight();
    EXPECT_EQ(window->notebook->GetSize().GetHeight(), least);
    EXPECT_EQ(codePanelHeight(window), least + inner->GetSashSize());
    EXPECT_EQ(appVarTable.getInt("uiDisplayCodeHeight"), least + inner->GetSashSize());
}

} // namespace

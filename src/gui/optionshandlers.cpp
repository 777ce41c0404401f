// The options panel's handlers: sliders, spin controls, combo boxes, the colour-profile tree,
// loading and saving profiles, and the splitter positions.
#include "gui/mainwindow.h"

#include "colorprofile.h"
#include "formats/profileparser.h"
#include "formats/profilewriter.h"
#include "gui/colorprofileoutline.h"
#include "gui/colorprofileview.h"
#include "gui/optionvalues.h"
#include "gui/prompts.h"
#include "gui/settingvalues.h"
#include "gui/wxtext.h"
#include "vars/appvartable.h"
#include "vis/cushiontextures.h"
#include "vis/glvisualizer.h"
#include "vis/gltextdisplay.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace {

const char* const profileWildcard = "Color profile (*.prf)|*.prf|All files (*.*)|*.*";

qelSliderMove sliderMove(wxEventType type)
{
    if (type == wxEVT_SCROLL_THUMBTRACK)
        return qelSliderMove::drag;
    // Every change that is not a drag ends with wxEVT_SCROLL_CHANGED (the end of scrolling).
    if (type == wxEVT_SCROLL_THUMBRELEASE || type == wxEVT_SCROLL_CHANGED)
        return qelSliderMove::release;
    return qelSliderMove::step;
}

void render(qelGLTextDisplay* canvas)
{
    if (canvas)
        canvas->render();
}

// Before the first paint there are no textures; that paint builds them from the variables.
void rebuildCushionTextures(qelGLTextDisplay* canvas)
{
    if (canvas && canvas->isGLInitialised() && canvas->makeCurrent())
        buildCushionTextures();
}

// The data of a colour-tree item that stands for an entry of the profile; null for others.
const wxMyTreeItemData* profileEntry(const wxMyTreeItemData* data)
{
    return data && (data->isSelection || data->category) ? data : nullptr;
}

// Sets one component of the colour of the tree's selected entry from a colour slider; false
// when no entry is selected.
bool setSelectedColorComponent(qelMainWindow& window, int id, int position)
{
    qelColorProfileView* tree = window.colorTree;
    qelColorProfile* profile = window.colorProfile;
    if (!tree)
        return false;
    const wxMyTreeItemData* entry = profileEntry(tree->getSelectedCategory());
    if (!entry)
        return false;
    qelColor color = colorTreeColor(*profile, entry->category);
    const float value = qelSliderValue(position);
    if (id == ID_COLOR_RED)
        color.setRed(value);
    else if (id == ID_COLOR_GREEN)
        color.setGreen(value);
    else
        color.setBlue(value);
    // The tree replaces the item's swatch and the canvas draws the new colour.
    if (entry->isSelection)
        profile->setSelectionColor(color);
    else
        profile->setColor(static_cast<unsigned>(entry->category->index), color);
    return true;
}

} // namespace

void qelMainWindow::onOptionSlider(wxScrollEvent& event)
{
    const int id = event.GetId();
    const int position = event.GetPosition();
    const qelSliderMove move = sliderMove(event.GetEventType());
    switch (id) {
    case ID_TEXT_ALPHA:
        appVarTable.setFloat("visTextAlpha", qelSliderValue(position));
        render(canvas);
        break;
    case ID_STRUCTURE_ALPHA:
        appVarTable.setFloat("visStrucAlpha", qelSliderValue(position));
        render(canvas);
        break;
    case ID_CUSHION_BIAS:
        appVarTable.setFloat("visCushionBias", qelSliderValue(position));
        render(canvas);
        break;
    case ID_PROFILE_WIDTH:
        appVarTable.setInt("visProfileParam", position);
        // Building the textures takes a while: once, when the thumb comes to rest.
        if (move == qelSliderMove::release) {
            rebuildCushionTextures(canvas);
            render(canvas);
        }
        break;
    case ID_COLUMN_WIDTH:
        appVarTable.setInt("appColumnWidth", position);
        if (canvas) {
            canvas->updateScrollbars();
            canvas->render();
        }
        break;
    case ID_COLUMN_ZOOM: {
        // The canvas stores the zoom and moves this slider to what it applied. The end of
        // scrolling repeats the position: a zoom by 0 would still move the columns.
        const int step = position - appVarTable.getInt("appColumnZoom");
        if (canvas && step != 0) {
            const int y = canvas->GetClientSize().GetHeight() / 2 -
                          appVarTable.getInt("visColumnHeaderHeight");
            canvas->zoomAt(y, step);
        }
        break;
    }
    case ID_COLOR_RED:
    case ID_COLOR_GREEN:
    case ID_COLOR_BLUE:
        if (!setSelectedColorComponent(*this, id, position))
            return;
        break;
    default:
        // The spin controls' arrows arrive here too.
        return;
    }
    if (const std::optional<std::string> text = qelSliderStatus(id, move, position))
        SetStatusText(toWx(*text), 0);
}

void qelMainWindow::onCursorSizeSpin(wxSpinEvent& event)
{
    setCursorSize(event.GetId());
}

void qelMainWindow::onCursorSizeText(wxCommandEvent& event)
{
    setCursorSize(event.GetId());
}

void qelMainWindow::setCursorSize(int id)
{
    const char* name = id == ID_CURSOR_WIDTH    ? "visSLCursorWidth"
                       : id == ID_CURSOR_HEIGHT ? "visSLCursorHeight"
                                                : nullptr;
    wxSpinCtrl* spin = id == ID_CURSOR_WIDTH ? cursorWidthSpin : cursorHeightSpin;
    if (!name || !spin)
        return;
    // The field's own text, as typed: while it is empty or half typed it holds no size, and
    // the spotlight is never smaller than a pixel or a character.
    int size;
    if (!qelParseSettingValue(fromWx(spin->GetTextValue()), qelCursorSizeMinimum,
                              qelCursorSizeMaximum, size))
        return;
    // One step of the arrows reports the same value twice: store it once.
    if (appVarTable.getInt(name) == size)
        return;
    appVarTable.setInt(name, size);
    render(canvas);
}

void qelMainWindow::onOptionCombo(wxCommandEvent& event)
{
    const int selection = event.GetSelection();
    if (event.GetId() == ID_CURSOR_UNITS) {
        const bool toPixels = selection == 0;
        if (toPixels == cursorSizeInPixels)
            return;
        // The unit is the column font's cell, which exists from the first paint on; until
        // then the combo box goes back to the unit in force.
        std::optional<qelCursorSize> converted;
        if (canvas && canvas->getColumnFont().isBuilt()) {
            const qelGLFont& font = canvas->getColumnFont();
            const qelCursorSize size{appVarTable.getInt("visSLCursorWidth"),
                                     appVarTable.getInt("visSLCursorHeight")};
            converted = qelConvertCursorSize(size, font.getWidth(), font.getHeight(), toPixels);
        }
        if (!converted) {
            unitsCombo->SetSelection(cursorSizeInPixels ? 0 : 1);
            return;
        }
        cursorSizeInPixels = toPixels;
        // The spin controls report nothing that the program sets: store the size here.
        appVarTable.setInt("visSLCursorWidth", converted->width);
        appVarTable.setInt("visSLCursorHeight", converted->height);
        cursorWidthSpin->SetValue(converted->width);
        cursorHeightSpin->SetValue(converted->height);
        render(canvas);
    } else if (event.GetId() == ID_PROFILE_FUNCTION) {
        if (selection < 0 || selection == appVarTable.getInt("visCushionProfileFunc"))
            return;
        appVarTable.setInt("visCushionProfileFunc", selection);
        rebuildCushionTextures(canvas);
        render(canvas);
    }
}

void qelMainWindow::onColorTreeSelChanged(wxTreeEvent& event)
{
    if (!colorTree)
        return;
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk())
        return;
    const wxMyTreeItemData* entry =
        profileEntry(static_cast<const wxMyTreeItemData*>(colorTree->GetItemData(item)));
    if (!entry)
        return;
    // Moving a slider from here sends no scroll event, so nothing is stored back.
    const qelColor& color = colorTreeColor(*colorProfile, entry->category);
    redSlider->SetValue(qelSliderPosition(color.red));
    blueSlider->SetValue(qelSliderPosition(color.blue));
    greenSlider->SetValue(qelSliderPosition(color.green));
    // The selection colour is always drawn.
    if (entry->isSelection) {
        visibleCheckBox->SetValue(true);
        visibleCheckBox->Disable();
    } else {
        visibleCheckBox->SetValue(colorProfile->isVisible(entry->category->index));
        visibleCheckBox->Enable();
    }
}

void qelMainWindow::onVisibleCheckbox(wxCommandEvent& event)
{
    if (event.GetId() != ID_CATEGORY_VISIBLE || !colorTree)
        return;
    const wxMyTreeItemData* entry = colorTree->getSelectedCategory();
    if (!entry || !entry->category)
        return;
    const bool visible = event.IsChecked();
    // The profile notifies without a change record: the tree leaves the item to us.
    colorProfile->setVisible(static_cast<unsigned>(entry->category->index), visible);
    colorTree->SetItemTextColour(colorTree->GetSelection(),
                                 visible ? wxColour(0, 0, 0) : wxColour(200, 200, 200));
}

void qelMainWindow::onColorProfileButton(wxCommandEvent& event)
{
    if (event.GetId() == ID_PROFILE_LOAD)
        loadColorProfile();
    else if (event.GetId() == ID_PROFILE_SAVE)
        saveColorProfile();
}

void qelMainWindow::loadColorProfile()
{
    qelFileChoice choice;
    if (!prompts().chooseFile(this, "Load color profile", profileWildcard,
                              wxFD_OPEN | wxFD_FILE_MUST_EXIST, &choice))
        return;
    qelColorProfileParser parser;
    if (!parser.parse(choice.path.c_str())) {
        prompts().showError(this, "error", parser.getMessage());
        return;
    }
    // One notification for the whole profile: the tree rebuilds, the canvas draws.
    *colorProfile = parser.getProfile();
}

void qelMainWindow::saveColorProfile()
{
    qelFileChoice choice;
    if (!prompts().chooseFile(this, "Save color profile", profileWildcard,
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT, &choice))
        return;
    const std::string& path = choice.path;
    const std::string failure = qelColorProfileWriter::write(path.c_str(), *colorProfile);
    if (!failure.empty())
        prompts().showError(this, "error",
                            "cannot write the color profile \"" + path + "\": " + failure);
}

void qelMainWindow::onSplitterSashDragged(wxSplitterEvent& event)
{
    draggedSplitter = event.GetId();
}

void qelMainWindow::onSplitterSashChanged(wxSplitterEvent& event)
{
    // Only a sash that the user dragged sets a size: a splitter also reports the moves it
    // makes itself, squeezing its panes into a small window, and those would be kept.
    if (event.GetId() != draggedSplitter) {
        keepCodePanelHeight(event.GetId());
        return;
    }
    draggedSplitter = wxID_NONE;
    // A sash of 0 would mean "half" when the height or width is applied again.
    const int sash = event.GetSashPosition();
    if (event.GetId() == ID_SPLITTER_CODE) {
        if (innerSplitter && innerSplitter->IsSplit())
            appVarTable.setInt("uiDisplayCodeHeight",
                               std::max(1, innerSplitter->GetClientSize().GetHeight() - sash));
    } else if (event.GetId() == ID_SPLITTER_OPTIONS) {
        appVarTable.setInt("uiDisplayOptionsPanelHeight", std::max(1, sash));
    }
}

// The options panel's controls and their layout in the main window.
#include "gui/mainwindow.h"

#include "gui/colorprofileview.h"
#include "gui/optionvalues.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>
#include <initializer_list>

namespace {

// Every label of the panel, for the width of the label column.
const char* const labelTexts[] = {"text alpha",    "structure alpha",
                                  "bias",          "profile function",
                                  "profile width", "red",
                                  "green",         "blue",
                                  "width",         "height",
                                  "units",         "Column width",
                                  "Column zoom"};

// The labels share one width so that the controls beside them line up. The 80 pixels that
// the panel was drawn with are too few for some labels in GTK's font: the widest label sets
// the width there.
int labelColumnWidth(wxWindow* panel)
{
    int width = 80;
    for (const char* text : labelTexts)
        width = std::max(width, panel->GetTextExtent(text).GetWidth() + 4);
    return width;
}

wxStaticText* newLabel(wxWindow* panel, const char* text, int width, int height = 20)
{
    return new wxStaticText(panel, wxID_ANY, text, wxDefaultPosition, wxSize(width, height),
                            wxST_NO_AUTORESIZE);
}

// Made at its minimum, then moved to the value.
wxSlider* newSlider(wxWindow* panel, int id, int minimum, int maximum, int value)
{
    auto* slider = new wxSlider(panel, id, minimum, minimum, maximum, wxDefaultPosition,
                                wxDefaultSize, wxSL_HORIZONTAL);
    slider->SetValue(value);
    return slider;
}

wxSpinCtrl* newCursorSpin(wxWindow* panel, int id, int value)
{
    auto* spin = new wxSpinCtrl(panel, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, qelCursorSizeMinimum, qelCursorSizeMaximum, value);
    spin->SetValue(value);
    return spin;
}

wxComboBox* newCombo(wxWindow* panel, int id, const wxArrayString& items, int selection)
{
    auto* combo = new wxComboBox(panel, id, items[selection], wxDefaultPosition, wxDefaultSize,
                                 items, wxCB_READONLY);
    combo->SetSelection(selection);
    return combo;
}

// The profile function's item; values other than 0 and 1 draw the quarter circle.
int profileFunctionItem()
{
    const int function = appVarTable.getInt("visCushionProfileFunc");
    return function == 0 || function == 1 ? function : 2;
}

// A label and its control side by side; the control takes the row's width. GTK's controls
// are taller than a line of text: the label stands level with the control's middle.
wxBoxSizer* newRow(wxWindow* label, wxWindow* control, int labelFlags = 0, int labelBorder = 0)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 0, labelFlags | wxALIGN_CENTER_VERTICAL, labelBorder);
    row->Add(control, 1, wxEXPAND, 0);
    return row;
}

void addFirstRow(wxSizer* group, wxSizer* row)
{
    group->Add(row, 0, wxEXPAND | wxALL, 5);
}

void addLaterRow(wxSizer* group, wxSizer* row)
{
    group->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
}

// A group of label rows on its box, at least minHeight high.
wxStaticBoxSizer* newGroup(wxStaticBox* box, int minHeight, std::initializer_list<wxSizer*> rows)
{
    auto* group = new wxStaticBoxSizer(box, wxVERTICAL);
    group->SetMinSize(0, minHeight);
    for (wxSizer* row : rows) {
        if (row == *rows.begin())
            addFirstRow(group, row);
        else
            addLaterRow(group, row);
    }
    return group;
}

const int groupBorder = 2;

// GTK's combo boxes and spin controls are wider than the panel's width was made for: the
// panel is as wide as its widest group, whichever cursor mode shows, so that no control is
// cut. Runs before the first layout, while the cursor group's windows are all shown.
void fitPanelWidth(qelMainWindow& window)
{
    // Room for the scroll bar too, which some GTK set-ups draw beside the groups.
    int width = 0;
    for (wxSizer* group : {window.transparencySizer, window.cushionsSizer, window.colorProfileSizer,
                           window.cursorSizer, window.columnSizer})
        width = std::max(width, group->CalcMin().GetWidth() + 2 * groupBorder);
    width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window.optionsPanel);
    window.optionsPanel->SetMinSize(wxSize(width, -1));
    if (window.outerSplitter->GetSashPosition() < width) {
        window.outerSplitter->SetSashPosition(width);
        appVarTable.setInt("uiDisplayOptionsPanelHeight", width);
    }
}

} // namespace

void qelMainWindow::buildOptionsPanel()
{
    wxWindow* const panel = optionsPanel;
    const int labelWidth = labelColumnWidth(panel);

    transparencyBox = new wxStaticBox(panel, wxID_ANY, "Transparency");
    textAlphaSlider = newSlider(panel, ID_TEXT_ALPHA, 0, 100,
                                qelSliderPosition(appVarTable.getFloat("visTextAlpha")));
    textAlphaLabel = newLabel(panel, "text alpha", labelWidth);
    structureAlphaSlider = newSlider(panel, ID_STRUCTURE_ALPHA, 0, 100,
                                     qelSliderPosition(appVarTable.getFloat("visStrucAlpha")));
    structureAlphaLabel = newLabel(panel, "structure alpha", labelWidth);

    cushionsBox = new wxStaticBox(panel, wxID_ANY, "Cushions");
    biasSlider = newSlider(panel, ID_CUSHION_BIAS, 0, 100,
                           qelSliderPosition(appVarTable.getFloat("visCushionBias")));
    biasLabel = newLabel(panel, "bias", labelWidth);
    profileFunctionLabel = newLabel(panel, "profile function", labelWidth, 25);
    // The item index is the profile function's number.
    const wxString functions[] = {"sin [0, 0.5PI]", "sin [1.5PI, 2PI]", "quarter circle"};
    profileFunctionCombo =
        newCombo(panel, ID_PROFILE_FUNCTION, wxArrayString(std::size(functions), functions),
                 profileFunctionItem());
    profileWidthLabel = newLabel(panel, "profile width", labelWidth);
    profileWidthSlider =
        newSlider(panel, ID_PROFILE_WIDTH, 0, 50, appVarTable.getInt("visProfileParam"));

    colorProfileBox = new wxStaticBox(panel, wxID_ANY, "Color profile");
    colorTree = new qelColorProfileView(panel, ID_COLOR_TREE, wxDefaultPosition, wxSize(100, 200),
                                        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT,
                                        wxDefaultValidator, "listCtrl");
    visibleCheckBox = new wxCheckBox(panel, ID_CATEGORY_VISIBLE, "Visible");
    colorLine1 =
        new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    colorLine2 =
        new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    redLabel = newLabel(panel, "red", labelWidth);
    greenLabel = newLabel(panel, "green", labelWidth);
    blueLabel = newLabel(panel, "blue", labelWidth);
    // The colour of the tree's selected item, once there is one.
    redSlider = newSlider(panel, ID_COLOR_RED, 0, 100, 0);
    greenSlider = newSlider(panel, ID_COLOR_GREEN, 0, 100, 0);
    blueSlider = newSlider(panel, ID_COLOR_BLUE, 0, 100, 0);
    loadButton = new wxButton(panel, ID_PROFILE_LOAD, "Load");
    saveButton = new wxButton(panel, ID_PROFILE_SAVE, "Save");

    cursorBox = new wxStaticBox(panel, wxID_ANY, "Cursor settings");
    cursorWidthSpin = newCursorSpin(panel, ID_CURSOR_WIDTH, appVarTable.getInt("visSLCursorWidth"));
    cursorHeightSpin =
        newCursorSpin(panel, ID_CURSOR_HEIGHT, appVarTable.getInt("visSLCursorHeight"));
    cursorWidthLabel = newLabel(panel, "width", labelWidth);
    cursorHeightLabel = newLabel(panel, "height", labelWidth);
    unitsLabel = newLabel(panel, "units", labelWidth);
    // The size unit starts in pixels too.
    const wxString units[] = {"Pixels", "Columns/Lines"};
    unitsCombo = newCombo(panel, ID_CURSOR_UNITS, wxArrayString(std::size(units), units), 0);

    columnBox = new wxStaticBox(panel, wxID_ANY, "Column settings");
    columnWidthLabel = newLabel(panel, "Column width", labelWidth);
    columnWidthSlider =
        newSlider(panel, ID_COLUMN_WIDTH, 0, 100, appVarTable.getInt("appColumnWidth"));
    columnZoomLabel = newLabel(panel, "Column zoom", labelWidth);
    columnZoomSlider =
        newSlider(panel, ID_COLUMN_ZOOM, 1, 100, appVarTable.getInt("appColumnZoom"));

    // The canvas zooms by the mouse wheel too: the slider follows.
    qelGLTextDisplay::zoomChanged = &qelMainWindow::syncZoomSlider;
}

void qelMainWindow::sizeOptionsPanel()
{
    optionsSizer = new wxBoxSizer(wxVERTICAL);

    transparencySizer = newGroup(transparencyBox, 0,
                                 {newRow(textAlphaLabel, textAlphaSlider),
                                  newRow(structureAlphaLabel, structureAlphaSlider)});
    cushionsSizer =
        newGroup(cushionsBox, 80,
                 {newRow(biasLabel, biasSlider), newRow(profileFunctionLabel, profileFunctionCombo),
                  newRow(profileWidthLabel, profileWidthSlider)});

    colorProfileSizer = new wxStaticBoxSizer(colorProfileBox, wxVERTICAL);
    // With GTK's taller rows the groups need more than an 800-pixel frame gives the panel,
    // which then scrolls.
    colorProfileSizer->SetMinSize(0, 400);
    // The tree scrolls its items; without this it would ask for the height of all of them.
    colorTree->SetMinSize(wxSize(100, 100));
    colorProfileSizer->Add(colorTree, 1, wxEXPAND, 0);
    colorProfileSizer->Add(visibleCheckBox, 0, wxEXPAND | wxALL, 5);
    colorProfileSizer->Add(colorLine1, 0, wxEXPAND | wxBOTTOM, 5);
    addLaterRow(colorProfileSizer, newRow(redLabel, redSlider, wxLEFT, 5));
    addLaterRow(colorProfileSizer, newRow(greenLabel, greenSlider, wxLEFT, 5));
    addLaterRow(colorProfileSizer, newRow(blueLabel, blueSlider, wxLEFT, 5));
    auto* lineBox = new wxBoxSizer(wxVERTICAL);
    lineBox->Add(colorLine2, 0, wxEXPAND | wxBOTTOM, 5);
    addLaterRow(colorProfileSizer, lineBox);
    // A horizontal row aligns nothing horizontally (the toolkit rejects the flag): the two
    // buttons simply follow each other.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(loadButton, 0, wxLEFT | wxRIGHT, 5);
    buttons->Add(saveButton, 0, wxRIGHT, 5);
    addLaterRow(colorProfileSizer, buttons);

    cursorSizer =
        newGroup(cursorBox, 80,
                 {newRow(cursorWidthLabel, cursorWidthSpin),
                  newRow(cursorHeightLabel, cursorHeightSpin), newRow(unitsLabel, unitsCombo)});

    columnSizer = new wxStaticBoxSizer(columnBox, wxVERTICAL);
    addFirstRow(columnSizer, newRow(columnWidthLabel, columnWidthSlider, wxLEFT, 5));
    addFirstRow(columnSizer, newRow(columnZoomLabel, columnZoomSlider, wxLEFT, 5));

    optionsPanel->SetSizer(optionsSizer, true);
    fitPanelWidth(*this);
    layoutOptionsPanel();
}

void qelMainWindow::layoutOptionsPanel()
{
    const int mode = appVarTable.getInt("appCursorMode");
    for (wxSizer* group : {transparencySizer, colorProfileSizer, cushionsSizer, columnSizer})
        optionsSizer->Detach(group);
    if (cursorSizerAttached)
        optionsSizer->Detach(cursorSizer);
    cursorSizerAttached = false;

    optionsSizer->Add(transparencySizer, 0, wxEXPAND | wxALL, groupBorder);
    optionsSizer->Add(colorProfileSizer, 1, wxEXPAND | wxALL, groupBorder);
    optionsSizer->Add(cushionsSizer, 0, wxEXPAND | wxALL, groupBorder);
    optionsSizer->Add(columnSizer, 0, wxEXPAND | wxALL, groupBorder);

    // The cursor group is for the spotlight only.
    const bool spotlight = mode == 1;
    wxWindow* const cursorWindows[] = {cursorBox,         cursorWidthLabel, cursorWidthSpin,
                                       cursorHeightLabel, cursorHeightSpin, unitsLabel,
                                       unitsCombo};
    for (wxWindow* window : cursorWindows)
        window->Show(spotlight);
    if (spotlight) {
        optionsSizer->Add(cursorSizer, 0, wxEXPAND | wxALL, groupBorder);
        cursorSizerAttached = true;
    }
    // The panel scrolls over what its groups need at least; when it is taller, the colour
    // profile takes the rest.
    optionsPanel->FitInside();
    optionsPanel->Layout();
}

void qelMainWindow::syncZoomSlider()
{
    if (instance)
        instance->updateZoomSlider();
}

void qelMainWindow::updateZoomSlider()
{
    if (columnZoomSlider)
        columnZoomSlider->SetValue(appVarTable.getInt("appColumnZoom"));
}

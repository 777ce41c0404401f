/*
 * Builds the main window's menu bar and tool bar. The menus are put together by hand, with qel
 * menu item objects for the open, save and close commands. The tool bar is laid out from the
 * toolRows table, left to right, and each separator row becomes a toolkit separator. The view
 * menu's check marks start from the stored display variables, and the save command starts disabled
 * in both bars.
 */
#include "gui/mainwindow.h"

#include "gui/selfenabling.h"
#include "gui/toolbaricons.h"
#include "vars/appvartable.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

// One entry of the tool bar, left to right; wxID_SEPARATOR for a separator.
struct ToolRow
{
    int id;
    wxItemKind kind;
    const char* label;
    const char* shortHelp;
    // buildToolBar uses this as an index into the images that decodeToolbarIcons returns.
    qelToolbarIcon icon;
};

// Only the id of this row is read: buildToolBar adds a separator for it, so its label, help text
// and icon are never used.
const ToolRow kSeparator = {wxID_SEPARATOR, wxITEM_SEPARATOR, "", "", ICON_OPEN_SOURCE};

const ToolRow toolRows[] = {
    kSeparator,
    {ID_OPEN_VISUALIZATION, wxITEM_NORMAL, "Open visualization",
     "Open pre-parsed visualization file", ICON_OPEN_VISUALIZATION},
    {ID_OPEN_SOURCE, wxITEM_NORMAL, "Open source", "Open source file", ICON_OPEN_SOURCE},
    kSeparator,
    {ID_SAVE_VISUALIZATION, wxITEM_NORMAL, "Save visualization", "Save current visualization",
     ICON_SAVE},
    kSeparator,
    {ID_CURSOR_NORMAL, wxITEM_CHECK, "Select", "Normal cursor", ICON_SELECT},
    {ID_CURSOR_SPOTLIGHT, wxITEM_CHECK, "Spot", "Spotlight cursor", ICON_SPOT},
    {ID_CURSOR_SYNTACTIC, wxITEM_CHECK, "Layer", "Syntactic focus cursor", ICON_LAYER},
    kSeparator,
    {ID_FILE_LIST, wxITEM_NORMAL, "File list", "File list", ICON_FILE_LIST},
    kSeparator,
    {ID_SETTINGS, wxITEM_NORMAL, "Settings", "Settings", ICON_SETTINGS},
    kSeparator,
    {ID_RESET_VISUALIZATION, wxITEM_NORMAL, "Reset visualization",
     "Reset zoom level and align to top", ICON_RESET},
};

} // namespace

// The frame owns the whole menu bar once SetMenuBar has run, and the menus it holds go with it.
void qelMainWindow::buildMenuBar()
{
    auto* openMenu = new wxMenu;
    openMenu->Append(new qelMenuItemOpenView(openMenu, ID_OPEN_VISUALIZATION,
                                             "&Visualization\tCtrl+L",
                                             "Open pre-parsed visualization"));
    openMenu->Append(new qelMenuItemOpenSourceView(openMenu, ID_OPEN_SOURCE, "&Source\tCtrl+O",
                                                   "Open source file for parsing/visualization"));

    fileMenu = new wxMenu;
    fileMenu->AppendSubMenu(openMenu, "&Open");
    fileMenu->AppendSeparator();
    // Append returns the new item, so Enable acts on it: save, like close below, starts disabled.
    fileMenu
        ->Append(new qelMenuItemSaveView(fileMenu, ID_SAVE_VISUALIZATION, "&Save\tCtrl+S",
                                         "Saves the current visualization"))
        ->Enable(false);
    fileMenu->AppendSeparator();
    fileMenu
        ->Append(new qelMenuItemCloseView(fileMenu, ID_CLOSE_FILES, "&Close\tCtrl+F4",
                                          "Closes current selected file(s)"))
        ->Enable(false);
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_EXIT, "E&xit\tAlt+F4", "Closes the application");

    auto* viewMenu = new wxMenu;
    // The check marks start from the stored variables, which the toggle handlers write back.
    viewMenu
        ->AppendCheckItem(ID_VIEW_CODE, "Sourcecode/Output view",
                          "Toggles the sourcecode/output view display")
        ->Check(appVarTable.getBool("uiDisplayCode"));
    viewMenu->AppendCheckItem(ID_VIEW_OPTIONS, "Options panel", "Toggles the option panel")
        ->Check(appVarTable.getBool("uiDisplayOptionsPanel"));

    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(viewMenu, "&View");
    SetMenuBar(menuBar);
}

void qelMainWindow::buildToolBar()
{
    // The handler is added before the icons are decoded.
    addPngHandler();
    const std::vector<wxImage> icons = decodeToolbarIcons();
    wxToolBar* toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, wxID_ANY, "toolbar");
    // The bitmap size is set before the first tool is added.
    toolBar->SetToolBitmapSize(wxSize(24, 24));
    for (const ToolRow& row : toolRows) {
        if (row.id == wxID_SEPARATOR) {
            toolBar->AddSeparator();
            continue;
        }
        // No disabled image: the toolkit greys the normal one.
        toolBar->AddTool(row.id, row.label, wxBitmap(icons[row.icon]), wxNullBitmap, row.kind,
                         row.shortHelp);
        // The cursor mode starts at the normal cursor.
        if (row.id == ID_CURSOR_NORMAL)
            toolBar->ToggleTool(row.id, true);
    }
    // Only the open, open-source and save tools get an entry in toolEnablers, and each entry holds
    // the tool bar and that tool's id.
    toolEnablers.push_back(
        std::make_unique<qelToolbarToolOpenView>(toolBar, ID_OPEN_VISUALIZATION));
    toolEnablers.push_back(std::make_unique<qelToolbarToolOpenSourceView>(toolBar, ID_OPEN_SOURCE));
    toolEnablers.push_back(
        std::make_unique<qelToolbarToolSaveView>(toolBar, ID_SAVE_VISUALIZATION));
    // The toolkit shows added tools only after Realize, so every tool is added before this call.
    toolBar->Realize();
    // Disabled after Realize, which matches the save menu item that also starts disabled.
    toolBar->EnableTool(ID_SAVE_VISUALIZATION, false);
}

#ifndef RAVO_GUI_MAINWINDOW_H
#define RAVO_GUI_MAINWINDOW_H

#include "gui/mainwindowids.h"

#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

class qelColorProfile;
class qelColorProfileView;
class qelColumnControl;
class qelGLTextDisplay;
class qelIObserver;
class qelOutputTabView;
class qelParseContext;
class qelParseThread;
class qelReadThread;
class qelStatusBarView;
struct qelStructureSource;
class qelTextCodeView;
class qelTextOutputView;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxPanel;
class wxSlider;
class wxSpinCtrl;
class wxSpinEvent;
class wxSplitterEvent;
class wxSplitterWindow;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticLine;
class wxStaticText;
class wxTreeEvent;
struct xml_file_node_s;

// The one top-level frame: menus, tool bar, status bar, and two splitters holding the
// options panel, the canvas and the notebook of code preview and output log. Its members
// come in groups, each defined in a file of its own: the frame itself (mainwindow.cpp), its
// menus and tool bar (mainwindowbars.cpp), the parse and read flows (mainwindowflows.cpp),
// the other commands (mainwindowcommands.cpp), closing columns (mainwindowclosing.cpp), the
// options panel (optionspanel.cpp) and its handlers (optionshandlers.cpp).
class qelMainWindow : public wxFrame
{
public:
    qelMainWindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                  const wxSize& size, long style);
    ~qelMainWindow() override;

    // The one main window; null while there is none.
    static qelMainWindow* instance;

    // Frame: building and shutting down.
    void buildLayout();
    void buildMenuBar();
    void buildToolBar();
    // Splits the inner splitter for the notebook when uiDisplayCode is set, or leaves the
    // canvas alone in it.
    void showCodePanel();
    // Shows or hides the window and its descendants, the descendants first.
    void showRecursive(wxWindow* window, bool show);
    // Stops the workers, deletes the canvas and destroys the frame.
    void shutdown();
    void onClose(wxCloseEvent& event);
    void onExit(wxCommandEvent& event);
    void onSize(wxSizeEvent& event);

    // Parse and read flows.
    void onOpenSource(wxCommandEvent& event);
    bool startParsing(const qelParseContext& context, const std::string& path);
    bool startReading(const std::string& name, std::vector<qelStructureSource> structures);
    void onParseThreadEvent(wxThreadEvent& event);
    void onReadThreadEvent(wxThreadEvent& event);

    // Visualisation commands.
    void onOpenVisualization(wxCommandEvent& event);
    void onSaveVisualization(wxCommandEvent& event);
    void onToggleCodeView(wxCommandEvent& event);
    void onToggleOptionsPanel(wxCommandEvent& event);
    void onToggleColumnLayout(wxCommandEvent& event);
    void onSettings(wxCommandEvent& event);
    void onFileList(wxCommandEvent& event);
    void onResetVisualization(wxCommandEvent& event);
    void onCursorTool(wxCommandEvent& event);
    void selectColumnFile(int columnIndex);
    bool isSoleColumnOfFile(const xml_file_node_s* file, int columnIndex);

    // Closing columns; the canvas's column popup calls the last three through instance.
    void onCloseFiles(wxCommandEvent& event);
    void closeSelectedFiles();
    void closeColumn(int index);
    void closeAllColumns();

    // Options panel: controls and layout.
    void buildOptionsPanel();
    void sizeOptionsPanel();
    void layoutOptionsPanel();
    // Moves the zoom slider of the main window, if both exist, to appColumnZoom.
    static void syncZoomSlider();
    void updateZoomSlider();

    // Options panel: handlers.
    void onOptionSlider(wxScrollEvent& event);
    void onCursorSizeSpin(wxSpinEvent& event);
    void onCursorSizeText(wxCommandEvent& event);
    void setCursorSize(int id);
    void onOptionCombo(wxCommandEvent& event);
    void onColorTreeSelChanged(wxTreeEvent& event);
    void onVisibleCheckbox(wxCommandEvent& event);
    void onColorProfileButton(wxCommandEvent& event);
    void loadColorProfile();
    void saveColorProfile();
    // A drag of either sash reports its moves to the first, and its end to the second.
    void onSplitterSashDragged(wxSplitterEvent& event);
    void onSplitterSashChanged(wxSplitterEvent& event);
    // Puts the code panel's sash back where the stored height puts it after the splitter
    // moved it itself.
    void keepCodePanelHeight(wxWindowID splitter);

    // The canvas, until the frame shuts down; the canvas is deleted before the frame.
    qelGLTextDisplay* canvas = nullptr;
    qelStatusBarView* statusBar = nullptr;
    wxSplitterWindow* outerSplitter = nullptr; // options panel left, inner splitter right
    wxSplitterWindow* innerSplitter = nullptr; // canvas on top, notebook below
    wxPanel* optionsPanel = nullptr;
    qelOutputTabView* notebook = nullptr;

    // The options panel's controls and sizers; all windows are children of optionsPanel.
    wxStaticBox* transparencyBox = nullptr;
    wxStaticBox* cushionsBox = nullptr;
    wxStaticBox* colorProfileBox = nullptr;
    wxStaticBox* cursorBox = nullptr;
    wxStaticBox* columnBox = nullptr;
    wxStaticText* textAlphaLabel = nullptr;
    wxStaticText* structureAlphaLabel = nullptr;
    wxStaticText* biasLabel = nullptr;
    wxStaticText* cursorWidthLabel = nullptr;
    wxStaticText* cursorHeightLabel = nullptr;
    wxStaticText* unitsLabel = nullptr;
    wxStaticText* redLabel = nullptr;
    wxStaticText* greenLabel = nullptr;
    wxStaticText* blueLabel = nullptr;
    wxStaticText* columnWidthLabel = nullptr;
    wxStaticText* columnZoomLabel = nullptr;
    wxStaticText* profileWidthLabel = nullptr;
    wxStaticText* profileFunctionLabel = nullptr;
    wxSlider* structureAlphaSlider = nullptr;
    wxSlider* textAlphaSlider = nullptr;
    wxSlider* biasSlider = nullptr;
    wxSlider* redSlider = nullptr;
    wxSlider* greenSlider = nullptr;
    wxSlider* blueSlider = nullptr;
    wxSlider* columnWidthSlider = nullptr;
    wxSlider* columnZoomSlider = nullptr; // null until the panel exists
    wxSlider* profileWidthSlider = nullptr;
    wxComboBox* unitsCombo = nullptr;
    wxComboBox* profileFunctionCombo = nullptr;
    wxSpinCtrl* cursorWidthSpin = nullptr;
    wxSpinCtrl* cursorHeightSpin = nullptr;
    qelColorProfileView* colorTree = nullptr;
    wxCheckBox* visibleCheckBox = nullptr;
    wxStaticLine* colorLine1 = nullptr;
    wxStaticLine* colorLine2 = nullptr;
    wxButton* loadButton = nullptr;
    wxButton* saveButton = nullptr;
    wxBoxSizer* optionsSizer = nullptr; // owned by optionsPanel
    wxStaticBoxSizer* transparencySizer = nullptr;
    wxStaticBoxSizer* cushionsSizer = nullptr;
    wxStaticBoxSizer* colorProfileSizer = nullptr;
    // "Cursor settings": owned by optionsSizer while attached, otherwise by this window.
    wxStaticBoxSizer* cursorSizer = nullptr;
    wxStaticBoxSizer* columnSizer = nullptr;
    // Whether cursorSizer is in optionsSizer; layoutOptionsPanel keeps it.
    bool cursorSizerAttached = false;

    wxMenu* fileMenu = nullptr;
    qelTextOutputView* outputView = nullptr;
    qelTextCodeView* codeView = nullptr;
    qelColumnControl* columnControl = nullptr;
    qelColorProfile* colorProfile = nullptr;
    qelReadThread* readThread = nullptr;   // the last one started; not owned
    qelParseThread* parseThread = nullptr; // the last one started; not owned

private:
    // The splitter whose sash the user is dragging, wxID_NONE while there is none.
    int draggedSplitter = wxID_NONE;
    // The tool bar's self-enabling tools; they hold the tool bar, which outlives them.
    std::vector<std::unique_ptr<qelIObserver>> toolEnablers;

    wxDECLARE_EVENT_TABLE();
};

#endif

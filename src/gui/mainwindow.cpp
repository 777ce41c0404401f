#include "gui/mainwindow.h"

#include "applicationdata.h"
#include "gui/outputtabview.h"
#include "gui/scrolledpanel.h"
#include "gui/statusbarview.h"
#include "gui/textcodeview.h"
#include "gui/textoutputview.h"
#include "gui/toolkitsignals.h"
#include "pipeline/workerthread.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/sysopt.h>
#include <wx/treectrl.h>

#include <algorithm>

qelMainWindow* qelMainWindow::instance = nullptr;

// clang-format off
wxBEGIN_EVENT_TABLE(qelMainWindow, wxFrame)
    EVT_MENU(wxID_EXIT, qelMainWindow::onExit)
    EVT_MENU(ID_VIEW_CODE, qelMainWindow::onToggleCodeView)
    EVT_MENU(ID_VIEW_OPTIONS, qelMainWindow::onToggleOptionsPanel)
    EVT_MENU(ID_VIEW_COLUMN_LAYOUT, qelMainWindow::onToggleColumnLayout)
    EVT_MENU(ID_OPEN_SOURCE, qelMainWindow::onOpenSource)
    EVT_MENU(ID_OPEN_VISUALIZATION, qelMainWindow::onOpenVisualization)
    EVT_MENU(ID_SAVE_VISUALIZATION, qelMainWindow::onSaveVisualization)
    EVT_MENU(ID_CLOSE_FILES, qelMainWindow::onCloseFiles)
    EVT_MENU(ID_CURSOR_NORMAL, qelMainWindow::onCursorTool)
    EVT_MENU(ID_CURSOR_SPOTLIGHT, qelMainWindow::onCursorTool)
    EVT_MENU(ID_CURSOR_SYNTACTIC, qelMainWindow::onCursorTool)
    EVT_MENU(ID_RESET_VISUALIZATION, qelMainWindow::onResetVisualization)
    EVT_MENU(ID_FILE_LIST, qelMainWindow::onFileList)
    EVT_MENU(ID_SETTINGS, qelMainWindow::onSettings)
    EVT_SPINCTRL(ID_CURSOR_WIDTH, qelMainWindow::onCursorSizeSpin)
    EVT_SPINCTRL(ID_CURSOR_HEIGHT, qelMainWindow::onCursorSizeSpin)
    EVT_TEXT(ID_CURSOR_WIDTH, qelMainWindow::onCursorSizeText)
    EVT_TEXT(ID_CURSOR_HEIGHT, qelMainWindow::onCursorSizeText)
    EVT_TREE_SEL_CHANGED(ID_COLOR_TREE, qelMainWindow::onColorTreeSelChanged)
    EVT_COMBOBOX(ID_CURSOR_UNITS, qelMainWindow::onOptionCombo)
    EVT_COMBOBOX(ID_SPARE_COMBO, qelMainWindow::onOptionCombo)
    EVT_COMBOBOX(ID_PROFILE_FUNCTION, qelMainWindow::onOptionCombo)
    EVT_CHECKBOX(ID_CATEGORY_VISIBLE, qelMainWindow::onVisibleCheckbox)
    EVT_BUTTON(ID_PROFILE_LOAD, qelMainWindow::onColorProfileButton)
    EVT_BUTTON(ID_PROFILE_SAVE, qelMainWindow::onColorProfileButton)
    EVT_SPLITTER_SASH_POS_CHANGED(ID_SPLITTER_CODE, qelMainWindow::onSplitterSashChanged)
    EVT_SPLITTER_SASH_POS_CHANGED(ID_SPLITTER_OPTIONS, qelMainWindow::onSplitterSashChanged)
    EVT_SPLITTER_SASH_POS_CHANGING(ID_SPLITTER_CODE, qelMainWindow::onSplitterSashDragged)
    EVT_SPLITTER_SASH_POS_CHANGING(ID_SPLITTER_OPTIONS, qelMainWindow::onSplitterSashDragged)
    EVT_SCROLL(qelMainWindow::onOptionSlider)
    EVT_CLOSE(qelMainWindow::onClose)
    EVT_SIZE(qelMainWindow::onSize)
    // The workers post thread events, which cross threads safely.
    EVT_THREAD(ID_PARSE_THREAD, qelMainWindow::onParseThreadEvent)
    EVT_THREAD(ID_READ_THREAD, qelMainWindow::onReadThreadEvent)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

int intVariable(const char* name)
{
    return appVarTable.getInt(name);
}

// The inner splitter's sash for a notebook of the given height below the canvas. It counts
// from the bottom, so that it holds before the splitter has its size and, with the sash
// gravity at the bottom, across every resize. Never 0 or above: 0 would put the sash in the
// middle.
int codePanelSash()
{
    const int height = intVariable("uiDisplayCodeHeight");
    return -(height > 0 ? height : 1);
}

// The least client area in which the options panel, the canvas and the notebook all fit at
// their least sizes, both splitters split. Each splitter holds its two panes, its sash between
// them and its border around them; a pane is at least the splitter's minimum pane size.
wxSize leastLayoutSize(const qelMainWindow& window)
{
    const auto least = [](const wxSplitterWindow* splitter, int first, int second) {
        const int pane = splitter->GetMinimumPaneSize();
        return std::max(first, pane) + splitter->GetSashSize() + std::max(second, pane) +
               2 * splitter->GetBorderSize();
    };
    const wxSize notebook = window.notebook->GetMinSize();
    const int innerWidth = notebook.x + 2 * window.innerSplitter->GetBorderSize();
    const int innerHeight = least(window.innerSplitter, 0, notebook.y);
    return wxSize(least(window.outerSplitter, window.optionsPanel->GetMinSize().x, innerWidth),
                  innerHeight);
}

} // namespace

qelMainWindow::qelMainWindow(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame")
{
    instance = this;
    qelIgnoreConfigureBeforeShow(GetHandle());
    columnControl = &theAppData->columnControl;
    colorProfile = &theAppData->colorProfile;
    buildLayout();
}

qelMainWindow::~qelMainWindow()
{
    // Also when the frame is destroyed without being closed: no worker may post to it once
    // it is gone.
    qelWorkerThread::stopAll();
    if (cursorSizer && !cursorSizerAttached)
        delete cursorSizer;
    if (instance == this)
        instance = nullptr;
}

void qelMainWindow::buildLayout()
{
    statusBar = new qelStatusBarView(this, wxID_ANY, wxSTB_SIZEGRIP, "statusBar");
    SetStatusBar(statusBar);
    buildMenuBar();
    wxSystemOptions::SetOption("msw.remap", 0);
    buildToolBar();

    outerSplitter = new wxSplitterWindow(this, ID_SPLITTER_OPTIONS, wxPoint(0, 0),
                                         wxSize(400, 400), wxSP_3D, "splitter");
    // GTK's controls are taller than the panel's groups were made for: a frame of 800 pixels
    // cannot show them all, so the panel scrolls rather than squeezing them.
    auto* scrolledPanel =
        new qelScrolledPanel(outerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxNO_BORDER | wxVSCROLL, "panel");
    scrolledPanel->SetScrollRate(0, 10);
    optionsPanel = scrolledPanel;
    innerSplitter = new wxSplitterWindow(outerSplitter, ID_SPLITTER_CODE, wxPoint(0, 0),
                                         wxSize(400, 400), wxSP_3D, "splitter");
    canvas = new qelGLTextDisplay(innerSplitter, ID_VIEW_CODE, wxDefaultPosition, wxDefaultSize,
                                  qelGLTextDisplay::windowStyle, "GLCanvas",
                                  qelGLTextDisplay::attributeList, wxNullPalette);
    // The canvas's popup menus reuse the frame's command ids and are handled by the canvas;
    // none of their commands may go on to the frame's table.
    canvas->SetExtraStyle(canvas->GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    notebook = new qelOutputTabView(innerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                    "notebook");
    codeView = new qelTextCodeView(notebook, wxID_ANY, wxString(), wxDefaultPosition,
                                   wxDefaultSize,
                                   wxHSCROLL | wxTE_RICH2 | wxTE_MULTILINE | wxTE_READONLY |
                                       wxTE_NO_VSCROLL,
                                   wxDefaultValidator, "text");
    outputView = new qelTextOutputView(notebook, wxID_ANY, wxString(), wxDefaultPosition,
                                       wxDefaultSize,
                                       wxTE_RICH | wxTE_MULTILINE | wxTE_READONLY,
                                       wxDefaultValidator, "text");
    notebook->AddPage(codeView, "Sourcecode");
    notebook->AddPage(outputView, "Output");
    // The splitter never gives the notebook less than GTK needs for its tabs and pages.
    notebook->SetMinSize(notebook->leastSize());

    outerSplitter->SplitVertically(optionsPanel, innerSplitter,
                                   intVariable("uiDisplayOptionsPanelHeight"));
    outerSplitter->SetMinimumPaneSize(150);
    // The notebook keeps its height when the frame is resized; the canvas takes the rest.
    innerSplitter->SetSashGravity(1.0);
    innerSplitter->SetMinimumPaneSize(50);
    if (appVarTable.getBool("uiDisplayCode"))
        innerSplitter->SplitHorizontally(canvas, notebook, 400);
    else
        innerSplitter->Initialize(canvas);

    buildOptionsPanel();
    showCodePanel();
    sizeOptionsPanel();
    // The splitters only squeeze their panes; the frame keeps room for the least of them.
    SetMinClientSize(leastLayoutSize(*this));
    canvas->SetFocus();
}

void qelMainWindow::showCodePanel()
{
    const bool show = appVarTable.getBool("uiDisplayCode");
    if (innerSplitter->IsSplit())
        innerSplitter->Unsplit(notebook);
    if (!show) {
        innerSplitter->Initialize(canvas);
        canvas->Show();
    } else {
        innerSplitter->SplitHorizontally(canvas, notebook, codePanelSash());
        canvas->Show();
        notebook->Show();
    }
    Layout();
}

void qelMainWindow::showRecursive(wxWindow* window, bool show)
{
    const wxWindowList children = window->GetChildren();
    for (wxWindow* child : children)
        showRecursive(child, show);
    window->Show(show);
}

void qelMainWindow::keepCodePanelHeight(wxWindowID splitter)
{
    // The splitter is told its new size only after the frame's, and moves its sash itself
    // then, with the code panel's height as the frame's resize found it (squeezed, when the
    // window grows again). Its new size is known here, before it lays out its panes.
    if (splitter == ID_SPLITTER_CODE && appVarTable.getBool("uiDisplayCode") && innerSplitter &&
        innerSplitter->IsSplit())
        innerSplitter->SetSashPosition(codePanelSash(), false);
}

void qelMainWindow::shutdown()
{
    // Nothing that a worker has posted, or would still post, reaches a closing window. The
    // application must forget it as a holder of posted events too: it would ask it for them
    // again and again otherwise.
    qelWorkerThread::stopAll();
    wxTheApp->RemovePendingEventHandler(this);
    DeletePendingEvents();
    if (canvas) {
        // The splitter keeps its panes by pointer: let it hold the notebook instead.
        if (innerSplitter->IsSplit())
            innerSplitter->Unsplit(canvas);
        else
            innerSplitter->Initialize(notebook);
        delete canvas;
        canvas = nullptr;
    }
    Destroy();
}

void qelMainWindow::onClose(wxCloseEvent&)
{
    shutdown();
}

void qelMainWindow::onExit(wxCommandEvent&)
{
    shutdown();
}

void qelMainWindow::onSize(wxSizeEvent& event)
{
    // The splitters move their sashes themselves to fit the new size; no drag of the user's
    // ends in that, not even one that lost the mouse.
    draggedSplitter = wxID_NONE;
    wxFrame::OnSize(event);
    // The toolkit keeps the frame's least size with the window manager's frame in it as it
    // was known when the size was set (none before the first frame is shown), and hands GTK
    // that size less the manager's frame as known now: the client area could get too small
    // for the panes. Once the manager has said how wide its frame is, the least client area
    // is set again.
    if (notebook) {
        const wxSize least = leastLayoutSize(*this);
        if (GetMinClientSize() != least)
            SetMinClientSize(least);
    }
    if (appVarTable.getBool("uiDisplayCode") && innerSplitter)
        innerSplitter->SetSashPosition(codePanelSash(), true);
}

// The main window's visualisation commands: opening and saving visualisations, the view
// toggles, the settings window and the include-file browser, reset and the cursor tools.
#include "gui/mainwindow.h"

#include "applicationdata.h"
#include "formats/visparser.h"
#include "formats/visualizationopen.h"
#include "formats/visualizationsave.h"
#include "gui/filewindow.h"
#include "gui/prompts.h"
#include "gui/selfenabling.h"
#include "gui/settingswindow.h"
#include "outputtext.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

namespace {

// onCursorTool treats these as one radio group and stores the mode as the offset from
// ID_CURSOR_NORMAL, so the three ids must stay consecutive: 6007, 6008 and 6009 give modes 0, 1
// and 2.
const int cursorTools[] = {ID_CURSOR_NORMAL, ID_CURSOR_SPOTLIGHT, ID_CURSOR_SYNTACTIC};

// The log is cleared before a read when it holds more than this.
const int logLimit = 1000;

// The line height that reset goes back to.
const int defaultZoom = 10;

// A failure the user must see: a line in the log and the error dialog.
void reportFailure(wxWindow* parent, const std::string& message)
{
    outputText.append(message + "\n");
    prompts().showError(parent, "error", message);
}

} // namespace

void qelMainWindow::onOpenVisualization(wxCommandEvent&)
{
    if (!commandAllowed(qelCommandRule::Open))
        return;
    qelFileChoice choice;
    if (!prompts().chooseFile(this, "Open pre-parsed file",
                              "Visualization files (*.vis)|*.vis|XML files (*.xml)|*.xml|"
                              "All files (*.*)|*.*",
                              wxFD_OPEN | wxFD_FILE_MUST_EXIST, &choice))
        return;
    const std::string& path = choice.path;
    std::vector<qelStructureSource> structures;
    // What the file is follows its name, whichever filter showed it.
    if (qelIsVisFileName(path)) {
        // An empty string means the list was read; any other text is the reason it failed, and
        // nothing is read then.
        const std::string failure = qelOpenVisualizationList(path, structures);
        if (!failure.empty()) {
            reportFailure(this, "cannot read the visualization \"" + path + "\": " + failure);
            return;
        }
    } else {
        // Any other name, an XML file included, is read as a single structure source.
        structures.emplace_back(path);
    }
    // A log of 1500 characters is emptied before the read, while one of exactly 1000 is kept.
    if (outputText.getCharCount() > logLimit)
        outputText.clear();
    startReading(path, std::move(structures));
}

void qelMainWindow::onSaveVisualization(wxCommandEvent&)
{
    qelFileChoice choice;
    if (!prompts().chooseFile(this, "Save visualization", "Visualization files (*.vis)|*.vis",
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT, &choice))
        return;
    const std::string& path = choice.path;
    // The columns' parsed files are written with the appSaveSourceCode setting passed through; an
    // empty result means success.
    const std::string failure = qelSaveVisualization(path, columnControl->getParsedFiles(),
                                                     appVarTable.getBool("appSaveSourceCode"));
    if (!failure.empty())
        reportFailure(this, "cannot save the visualization \"" + path + "\": " + failure);
}

void qelMainWindow::onToggleCodeView(wxCommandEvent& event)
{
    appVarTable.setBool("uiDisplayCode", event.IsChecked());
    showCodePanel();
}

void qelMainWindow::onToggleOptionsPanel(wxCommandEvent& event)
{
    const bool show = event.IsChecked();
    appVarTable.setBool("uiDisplayOptionsPanel", show);
    // Both branches start from an unsplit outer splitter, because Initialize and SplitVertically
    // expect one that is not split.
    if (outerSplitter->IsSplit())
        outerSplitter->Unsplit(innerSplitter);
    if (!show) {
        // When hidden, the inner splitter fills the outer one alone, and the options panel and its
        // children are hidden.
        outerSplitter->Initialize(innerSplitter);
        innerSplitter->Show();
        showRecursive(optionsPanel, false);
        outerSplitter->SetSashPosition(0, true);
    } else {
        // When shown, the options panel goes left of the inner splitter, with
        // uiDisplayOptionsPanelHeight as the sash position.
        outerSplitter->SplitVertically(optionsPanel, innerSplitter,
                                       appVarTable.getInt("uiDisplayOptionsPanelHeight"));
        showRecursive(optionsPanel, true);
        innerSplitter->Show();
        layoutOptionsPanel();
    }
    Layout();
    canvas->render();
}

void qelMainWindow::onToggleColumnLayout(wxCommandEvent& event)
{
    appVarTable.setBool("uiDisplayColumnLayout", event.IsChecked());
}

void qelMainWindow::onSettings(wxCommandEvent&)
{
    qelSettingsWindow::showFor(this);
}

void qelMainWindow::onFileList(wxCommandEvent&)
{
    qelFileWindow::showFor(this);
}

void qelMainWindow::onResetVisualization(wxCommandEvent&)
{
    // The canvas moves the zoom slider with it.
    canvas->zoom(defaultZoom - appVarTable.getInt("appColumnZoom"));
    // With appColumnZoom at 14, the zoom above is by 10 - 14 = -4, which brings it back to 10.
    // Every column then scrolls to its top before the scrollbars are recomputed.
    for (int i = 0; i < columnControl->getColumnCount(); ++i)
        columnControl->getColumn(static_cast<unsigned>(i))->verticalOffset = 0;
    canvas->updateScrollbars();
    canvas->render();
}

void qelMainWindow::onCursorTool(wxCommandEvent& event)
{
    const int tool = event.GetId();
    wxToolBar* bar = GetToolBar();
    if (!event.IsChecked()) {
        // The active tool was clicked: it stays on.
        bar->ToggleTool(tool, true);
        return;
    }
    // Check tools in the toolkit do not exclude each other, so the other cursor tools are switched
    // off here by hand.
    for (int other : cursorTools)
        if (other != tool && bar->GetToolState(other))
            bar->ToggleTool(other, false);
    // Also when the command came from elsewhere than the tool itself.
    bar->ToggleTool(tool, true);
    // For example, ID_CURSOR_SPOTLIGHT gives 6008 - 6007 = 1.
    appVarTable.setInt("appCursorMode", tool - ID_CURSOR_NORMAL);
    // The options panel is laid out again for the new mode before the canvas is redrawn.
    layoutOptionsPanel();
    canvas->render();
}

void qelMainWindow::selectColumnFile(int columnIndex)
{
    // Nothing happens without an open file window or for a negative index. A column without a
    // parsed file, or a root without a file, also selects nothing.
    if (!qelFileWindow::instance || columnIndex < 0)
        return;
    const qelColumn* column = columnControl->getColumn(static_cast<unsigned>(columnIndex));
    if (!column || !column->parsedFile)
        return;
    const xml_node_s* root = column->parsedFile->getSyntaxRoot();
    if (root && root->file)
        qelFileWindow::instance->selectFile(root->file);
}

// Returns true when no column other than columnIndex has this file node. With file nodes A, B, A,
// column 0 with A gives false because of column 2, while column 1 with B gives true.
bool qelMainWindow::isSoleColumnOfFile(const xml_file_node_s* file, int columnIndex)
{
    for (int i = 0; i < columnControl->getColumnCount(); ++i)
        if (i != columnIndex &&
            columnControl->getColumn(static_cast<unsigned>(i))->fileNode == file)
            return false;
    return true;
}

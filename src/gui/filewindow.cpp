/*
 * Shows the include trees of every parsed file in a wxTreeCtrl and opens a chosen file as a
 * column. createControls builds the controls once. rebuild then gathers a qelFileOutline from each
 * record in the parsed-file store, as a tree or as a list according to the stored
 * uiDisplayFileList flag, and appends its entries to the tree. Each entry carries a
 * wxIncludeTreeItemData naming its file node and parsed file, and items maps each outline index to
 * its tree id. The window observes the column control, refilling on each change, and the column
 * selection, which selects the clicked column's file. A change of tree selection fills the info
 * labels; Display adds the selected file as a column.
 */
#include "gui/filewindow.h"

#include "applicationdata.h"
#include "gui/fileinfo.h"
#include "gui/fileoutline.h"
#include "gui/hiddenroot.h"
#include "gui/wxtext.h"
#include "syntaxdata.h"
#include "vars/appvartable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

namespace {

// The stored list-mode choice: it sets the checkbox's first state, is read on every rebuild, and
// is written when that box changes.
const char* const displayFileList = "uiDisplayFileList";

} // namespace

qelFileWindow::qelFileWindow(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& position, const wxSize& size, long style)
    : qelSingleFrame(parent, id, title, position, size, style)
{
    // The controls exist and the tree is filled before the window attaches to the models, so no
    // update can reach it while tree is still null.
    instance = this;
    createControls();
    rebuild();
    theAppData->columnControl.attach(this);
    theAppData->columnSelection.attach(this);
}

qelFileWindow::~qelFileWindow()
{
    // The toolkit can destroy the browser with its parent without calling onClose, so the models
    // are detached here as well.
    detachFromModels();
}

void qelFileWindow::showFor(wxWindow* parent)
{
    // A true answer ends here, so a second browser is never made.
    if (raiseOpen())
        return;
    // The caller keeps no pointer: the frame destroys itself in onClose.
    auto* browser = new qelFileWindow(parent, 1, "Include file(s)", wxDefaultPosition,
                                      wxSize(500, 600), wxDEFAULT_FRAME_STYLE);
    browser->Centre(wxBOTH);
    browser->Show();
}

void qelFileWindow::detachFromModels()
{
    theAppData->columnSelection.detach(this);
    theAppData->columnControl.detach(this);
}

void qelFileWindow::createControls()
{
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* treeBox = new wxStaticBox(panel, wxID_ANY, "Include tree");
    tree = new wxTreeCtrl(panel, ID_TREE, wxDefaultPosition, wxDefaultSize,
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    // Needed because wxTR_HIDE_ROOT makes the root item invisible but still current until
    // something is selected.
    qelGuardHiddenRoot(*tree);
    auto* optionsBox = new wxStaticBox(panel, wxID_ANY, "Options");
    auto* fileLabel = new wxStaticText(panel, wxID_ANY, "File:", wxDefaultPosition, wxSize(80, 20),
                                       wxST_NO_AUTORESIZE);
    // Long paths give way at their start: the file's own name stays, the tool tip has all.
    fileText = new wxStaticText(panel, wxID_ANY, "N/A", wxDefaultPosition, wxDefaultSize,
                                wxST_ELLIPSIZE_START, "fileText");
    auto* includedFromLabel = new wxStaticText(panel, wxID_ANY, "Included from:", wxDefaultPosition,
                                               wxSize(80, 20), wxST_NO_AUTORESIZE);
    includedFromText = new wxStaticText(panel, wxID_ANY, "N/A", wxDefaultPosition, wxDefaultSize,
                                        wxST_ELLIPSIZE_START, "includedFromText");
    // The two labels make one column, 80 x 20 pixels unless the font needs more.
    wxSize labelSize(80, 20);
    // Each label's text size, plus 5 pixels of width, can only widen the shared size; for example,
    // a 90 x 17 text gives 95 x 20, because IncTo keeps the larger value on each axis.
    for (wxStaticText* label : {fileLabel, includedFromLabel}) {
        const wxSize text = label->GetTextExtent(label->GetLabel());
        labelSize.IncTo(wxSize(text.x + 5, text.y));
    }
    fileLabel->SetMinSize(labelSize);
    includedFromLabel->SetMinSize(labelSize);
    auto* fullPathBox = new wxCheckBox(panel, ID_FULL_PATH, "Show full pathname");
    fullPathBox->SetValue(showFullPath);
    auto* firstLine =
        new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    auto* fileListBox =
        new wxCheckBox(panel, ID_FILE_LIST, "Show include-list instead of include-tree");
    fileListBox->SetValue(appVarTable.getBool(displayFileList));
    auto* secondLine =
        new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    displayButton = new wxButton(panel, ID_DISPLAY, "Display");
    auto* closeButton = new wxButton(panel, ID_CLOSE, "Close");

    auto* treeSizer = new wxStaticBoxSizer(treeBox, wxVERTICAL);
    treeSizer->Add(tree, 1, wxEXPAND, 5);

    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(fileLabel, 0, 0, 0);
    fileRow->Add(fileText, 1, wxEXPAND, 0);
    auto* includedFromRow = new wxBoxSizer(wxHORIZONTAL);
    includedFromRow->Add(includedFromLabel, 0, 0, 0);
    includedFromRow->Add(includedFromText, 1, wxEXPAND, 0);
    auto* displaySizer = new wxBoxSizer(wxVERTICAL);
    displaySizer->Add(displayButton, 0, wxALL, 5);

    auto* optionsSizer = new wxStaticBoxSizer(optionsBox, wxVERTICAL);
    optionsSizer->Add(fileRow, 0, wxEXPAND | wxTOP | wxRIGHT | wxLEFT, 5);
    optionsSizer->Add(includedFromRow, 0, wxEXPAND | wxBOTTOM | wxRIGHT | wxLEFT, 5);
    optionsSizer->Add(fullPathBox, 1, wxEXPAND | wxBOTTOM | wxLEFT, 5);
    optionsSizer->Add(firstLine, 0, wxEXPAND | wxALL, 5);
    optionsSizer->Add(fileListBox, 1, wxEXPAND | wxBOTTOM | wxLEFT, 5);
    optionsSizer->Add(secondLine, 0, wxEXPAND | wxALL, 5);
    optionsSizer->Add(displaySizer, 0, wxEXPAND | wxALL, 5);

    auto* closeSizer = new wxBoxSizer(wxVERTICAL);
    closeSizer->Add(closeButton, 0, wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(treeSizer, 1, wxEXPAND | wxALL, 5);
    top->Add(optionsSizer, 0, wxEXPAND | wxALL, 5);
    top->Add(closeSizer, 0, wxALIGN_CENTER | wxALL, 5);
    panel->SetSizer(top);
}

void qelFileWindow::rebuild()
{
    // The item ids are dropped along with the items, so items never holds an id from an earlier
    // fill.
    tree->DeleteAllItems();
    items.clear();
    const wxTreeItemId root = tree->AddRoot("root");
    const bool listMode = appVarTable.getBool(displayFileList);
    qelFileOutline outline;
    const qelSyntaxDataControl& store = theAppData->syntaxDataControl;
    // The store is indexed by int here but asked by unsigned; an empty store leaves only the
    // hidden root.
    for (int i = 0; i < store.getCount(); ++i) {
        qelSyntaxData* record = store.getData(static_cast<unsigned>(i));
        if (listMode)
            addFileList(outline, record->getIncludeRoot(), record);
        else
            addFileTree(outline, record->getIncludeRoot(), record);
    }
    // The outline is final: entries that lead to nothing are gone before the tree sees them,
    // so every id in items stays valid until the next rebuild.
    for (const qelFileOutlineEntry& entry : outline) {
        // Parents are always appended before their children, so items already holds the parent's
        // id; an entry with parent 0 hangs below items[0], the first entry appended.
        const wxTreeItemId parent =
            entry.parent < 0 ? root : items[static_cast<size_t>(entry.parent)];
        // The tree owns the item data and deletes it with the item on the next DeleteAllItems.
        const wxTreeItemId item = tree->AppendItem(
            parent, toWx(entry.text), -1, -1, new wxIncludeTreeItemData(entry.file, entry.record));
        if (entry.bold)
            tree->SetItemBold(item);
        // Grey marks files without syntax that still lead to files with syntax.
        if (entry.grey)
            tree->SetItemTextColour(item, wxColour(200, 200, 200));
        items.push_back(item);
    }
}

void qelFileWindow::rebuildOnColumnChange()
{
    // The selection is dropped and input blocked while the tree is refilled; the info labels keep
    // their last text, because showFileInfo changes nothing when no entry is selected.
    tree->UnselectAll();
    tree->Disable();
    rebuild();
    tree->Enable();
}

wxIncludeTreeItemData* qelFileWindow::getSelectedItemData() const
{
    // The tree still answers its current entry after UnselectAll.
    const wxTreeItemId item = tree->GetSelection();
    // An empty tree answers an invalid id, and an unselected current entry must count as no
    // selection.
    if (!item.IsOk() || !tree->IsSelected(item))
        return nullptr;
    return static_cast<wxIncludeTreeItemData*>(tree->GetItemData(item));
}

void qelFileWindow::showFileInfo()
{
    const wxIncludeTreeItemData* data = getSelectedItemData();
    // An entry without a file node leaves the labels and the Display button as they were.
    if (!data || !data->fileNode)
        return;
    // showFullPath chooses between the full path and the shorter label; the tooltips carry the
    // other text.
    const qelFileInfo info = fileInfoOf(data->fileNode, showFullPath);
    includedFromText->SetLabelText(toWx(info.includedFrom));
    includedFromText->SetToolTip(toWx(info.includedFromTip));
    fileText->SetLabelText(toWx(info.fileText));
    fileText->SetToolTip(toWx(info.fileTip));
    displayButton->Enable(info.canDisplay);
    // The labels' new text can change their sizes, so the panel lays out its rows again.
    panel->Layout();
}

bool qelFileWindow::selectFile(const xml_file_node_s* file)
{
    // This is a linear scan in append order, so a file shown under several includers selects its
    // first entry.
    for (const wxTreeItemId& item : items) {
        auto* data = static_cast<wxIncludeTreeItemData*>(tree->GetItemData(item));
        if (data && data->fileNode == file) {
            tree->SelectItem(item);
            return true;
        }
    }
    return false;
}

void qelFileWindow::update(qelIObservable* source, void*)
{
    // Any change to the columns can delete the records the entries point to, so the tree is always
    // rebuilt rather than patched.
    if (dynamic_cast<qelColumnControl*>(source)) {
        rebuildOnColumnChange();
        return;
    }
    const auto* click = dynamic_cast<qelColumnSelection*>(source);
    if (!click)
        return;
    // A negative column index selects nothing.
    if (click->column < 0)
        return;
    const qelColumn* column =
        theAppData->columnControl.getColumn(static_cast<unsigned>(click->column));
    if (column && column->fileNode)
        selectFile(column->fileNode);
}

void qelFileWindow::onSelectionChanged(wxTreeEvent&)
{
    showFileInfo();
}

void qelFileWindow::onCheckBox(wxCommandEvent& event)
{
    if (event.GetId() == ID_FULL_PATH) {
        // The full-path option only changes the labels, so the tree is not rebuilt.
        showFullPath = event.IsChecked();
        showFileInfo();
        return;
    }
    // The selected file node is taken before rebuild deletes the item data, then looked up in the
    // new mode's entries; if no entry stands for it, nothing is selected.
    appVarTable.setBool(displayFileList, event.IsChecked());
    const wxIncludeTreeItemData* data = getSelectedItemData();
    const xml_file_node_s* selected = data ? data->fileNode : nullptr;
    rebuild();
    if (selected)
        selectFile(selected);
}

void qelFileWindow::onButton(wxCommandEvent& event)
{
    if (event.GetId() == ID_CLOSE) {
        Close();
        return;
    }
    const wxIncludeTreeItemData* data = getSelectedItemData();
    if (!data)
        return;
    // If resolveFileNode answers null, no column is added.
    const xml_file_node_s* file = resolveFileNode(data->fileNode);
    if (file)
        theAppData->columnControl.addColumn(data->parsedFile, file);
}

void qelFileWindow::onClose(wxCloseEvent&)
{
    // Detaching here stops updates at once, because Destroy only deletes the frame later, once
    // pending events have run.
    detachFromModels();
    release();
    Destroy();
}

// The event table ends the file: the formatter cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(qelFileWindow, qelSingleFrame<qelFileWindow>)
    EVT_TREE_SEL_CHANGED(qelFileWindow::ID_TREE, qelFileWindow::onSelectionChanged)
    EVT_CHECKBOX(qelFileWindow::ID_FULL_PATH, qelFileWindow::onCheckBox)
    EVT_CHECKBOX(qelFileWindow::ID_FILE_LIST, qelFileWindow::onCheckBox)
    EVT_BUTTON(qelFileWindow::ID_DISPLAY, qelFileWindow::onButton)
    EVT_BUTTON(qelFileWindow::ID_CLOSE, qelFileWindow::onButton)
    EVT_CLOSE(qelFileWindow::onClose)
wxEND_EVENT_TABLE()

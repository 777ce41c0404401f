#ifndef RAVO_GUI_FILEWINDOW_H
#define RAVO_GUI_FILEWINDOW_H

#include "gui/singleframe.h"
#include "observable.h"

#include <wx/treebase.h>

#include <vector>

class qelSyntaxData;
class wxButton;
class wxCommandEvent;
class wxPanel;
class wxStaticText;
class wxTreeCtrl;
class wxTreeEvent;
struct xml_file_node_s;

// The data of every entry of the browser but the hidden root: the file it stands for and the
// parsed file whose include tree holds it. Valid until the next rebuild, which every
// column-control change causes, before the parsed-file store can have deleted the record.
class wxIncludeTreeItemData : public wxTreeItemData
{
public:
    wxIncludeTreeItemData(const xml_file_node_s* fileNode, qelSyntaxData* parsedFile)
        : fileNode(fileNode), parsedFile(parsedFile)
    {
    }

    const xml_file_node_s* fileNode;
    qelSyntaxData* parsedFile;
};

// The include-file browser "Include file(s)": the include trees of all parsed files as a tree
// or a sorted list, opening the selected file as a column. Follows the column control and the
// click record. At most one exists.
class qelFileWindow : public qelSingleFrame<qelFileWindow>, public qelIObserver
{
public:
    // Its own numbering.
    enum
    {
        ID_TREE = 5999,
        ID_FULL_PATH = 6000,
        ID_FILE_LIST = 6001,
        ID_DISPLAY = 6002,
        ID_CLOSE = 6003
    };

    qelFileWindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                  const wxSize& size, long style);
    // Also when the toolkit destroys the browser with its parent.
    ~qelFileWindow() override;

    // The main window's file-list command: raises the open browser, or opens one centred
    // over the parent.
    static void showFor(wxWindow* parent);

    // Selects the first entry that stands for exactly this file node; false, with the
    // selection kept, when none does.
    bool selectFile(const xml_file_node_s* file);

    void update(qelIObservable* source, void* argument) override;

private:
    void createControls();
    void rebuild();
    void rebuildOnColumnChange();
    void showFileInfo();
    // The selected entry's data; null when no entry is selected.
    wxIncludeTreeItemData* getSelectedItemData() const;
    void detachFromModels();

    void onSelectionChanged(wxTreeEvent& event);
    void onCheckBox(wxCommandEvent& event);
    void onButton(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);

    wxPanel* panel = nullptr;
    wxTreeCtrl* tree = nullptr;
    wxStaticText* fileText = nullptr;
    wxStaticText* includedFromText = nullptr;
    wxButton* displayButton = nullptr;
    bool showFullPath = true;
    // The entries of the last rebuild in the order of appending; the hidden root is not here.
    std::vector<wxTreeItemId> items;

    wxDECLARE_EVENT_TABLE();
};

#endif

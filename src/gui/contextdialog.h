#ifndef RAVO_GUI_CONTEXTDIALOG_H
#define RAVO_GUI_CONTEXTDIALOG_H

#include "gui/contextform.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxComboBox;
class wxListCtrl;
class wxStaticBoxSizer;
class wxTextCtrl;

// "Context settings": the include directories, defines, additional arguments, recursive output
// and compiler for the next parse, and .context presets of them. The open-source flow creates
// one per source file, runs it modally and, when it ends with wxID_OK, parses with
// getContext(). Closing it by its close box is a cancel: only OK changes anything outside the
// dialog.
class qelContextDialog : public wxDialog
{
public:
    // Window identifiers, numbered within this dialog.
    enum
    {
        ID_LOAD_PRESET = 5999,
        ID_SAVE_PRESET = 6000,
        ID_ADD_INCLUDE = 6001,
        ID_REMOVE_INCLUDE = 6002,
        ID_INCLUDE_LIST = 6003,
        ID_DEFINE_LIST = 6004,
        ID_ADD_DEFINE = 6005,
        ID_REMOVE_DEFINE = 6006
    };
    // Names of the controls that have no identifier of their own.
    static const char* const argumentsName;
    static const char* const recursiveName;
    static const char* const compilerName;

    // sourcePath is the file that the context is for; the dialog does not show it.
    qelContextDialog(wxWindow* parent, wxWindowID id, const char* sourcePath);

    // The context that the next parse uses: what the last OK accepted, with the option words.
    static qelParseContext* getContext();
    // What the last OK accepted, as the controls held it; every new dialog opens with it.
    static qelContextForm& acceptedForm();

    // What the controls hold now.
    qelContextForm readForm() const;

private:
    void createControls();
    wxStaticBoxSizer* createPresetsGroup();
    wxStaticBoxSizer* createListGroup(const wxString& title, const wxString& heading,
                                      wxWindowID listId, wxWindowID addId, wxWindowID removeId,
                                      wxListCtrl** list);
    wxStaticBoxSizer* createArgumentsGroup();
    wxSizer* createOptionsAndOk();

    // Shows the context's lists and its additional text as the arguments text; the options
    // stay as they are.
    void fillFromContext(const qelParseContext& context);
    void fillOptions(bool recursive, const std::string& compiler);

    void onAddInclude(wxCommandEvent& event);
    void onAddDefine(wxCommandEvent& event);
    void onRemoveEntry(wxCommandEvent& event);
    void onLoadPreset(wxCommandEvent& event);
    void onSavePreset(wxCommandEvent& event);
    void onOK(wxCommandEvent& event);
    void onSize(wxSizeEvent& event);

    wxListCtrl* includeList = nullptr;
    wxListCtrl* defineList = nullptr;
    wxTextCtrl* argumentsText = nullptr;
    wxCheckBox* recursiveCheckBox = nullptr;
    wxComboBox* compilerBox = nullptr;
};

#endif

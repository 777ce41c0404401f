#ifndef RAVO_GUI_SETTINGSWINDOW_H
#define RAVO_GUI_SETTINGSWINDOW_H

#include "gui/singleframe.h"

class qelAppVar;
class wxCommandEvent;
class wxListBox;
class wxPanel;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBoxSizer;
class wxStaticText;

// The settings window "Preferences": the application state variables that are not hidden,
// with an editor for the selected one (radio buttons for a bool, a spin control for an int).
// Every change is written into the variable table at once. At most one exists.
class qelSettingsWindow : public qelSingleFrame<qelSettingsWindow>
{
public:
    // Its own numbering.
    enum
    {
        ID_VARIABLES = 5999,
        ID_TRUE = 6000,
        ID_FALSE = 6001,
        ID_INTEGER = 6002
    };

    qelSettingsWindow(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& position, const wxSize& size, long style);

    // The main window's settings command: raises the open window, or opens one.
    static void showFor(wxWindow* parent);

private:
    void createControls();
    void fillVariableList();
    void showVariable(int index);
    void applyIntValue(int id);
    // The selected entry's variable when it has that type, else null.
    qelAppVar* selectedVariable(int type) const;

    void onSelectVariable(wxCommandEvent& event);
    void onBoolRadio(wxCommandEvent& event);
    void onSpinCtrl(wxSpinEvent& event);
    void onSpinText(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);

    wxPanel* panel = nullptr;
    wxListBox* variableList = nullptr;
    wxStaticText* descriptionText = nullptr;
    wxStaticBoxSizer* valueSizer = nullptr;
    wxRadioButton* trueButton = nullptr;
    wxRadioButton* falseButton = nullptr;
    wxSpinCtrl* integerControl = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#endif

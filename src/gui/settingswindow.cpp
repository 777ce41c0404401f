/*
 * Builds and runs the single Preferences frame: a list of the state variables that are bool, int
 * or float and not hidden, a description, and a value box that holds radio buttons for a bool or a
 * spin control for an int. Each list entry carries its variable pointer as client data. Selecting
 * an entry swaps the editors in the value box. The editors' events read the selection again and
 * write through the variable table by name. The frame claims the single-instance slot in its
 * constructor and gives it up on close before destroying itself.
 */
#include "gui/settingswindow.h"

#include "gui/settingvalues.h"
#include "gui/wxtext.h"
#include "vars/appvartable.h"

#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

qelSettingsWindow::qelSettingsWindow(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& position, const wxSize& size, long style)
    : qelSingleFrame(parent, id, title, position, size, style)
{
    // Claims the single-instance slot, which the base leaves to this constructor; from here on
    // showFor raises this frame rather than opening another.
    instance = this;
    createControls();
    fillVariableList();
}

void qelSettingsWindow::showFor(wxWindow* parent)
{
    // An open frame is only shown and focused; otherwise a new one is made, which onClose later
    // destroys.
    if (raiseOpen())
        return;
    auto* settings = new qelSettingsWindow(parent, wxID_ANY, "Preferences", wxDefaultPosition,
                                           wxSize(400, 600), wxDEFAULT_FRAME_STYLE);
    settings->Show();
}

void qelSettingsWindow::createControls()
{
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* variablesBox = new wxStaticBox(panel, wxID_ANY, "Application state variables");
    variableList = new wxListBox(panel, ID_VARIABLES, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxLB_SINGLE | wxLB_NEEDED_SB);
    auto* descriptionBox = new wxStaticBox(panel, wxID_ANY, "Description");
    descriptionText = new wxStaticText(panel, wxID_ANY, "<description of state variable>",
                                       wxDefaultPosition, wxDefaultSize, 0, "description");
    auto* valueBox = new wxStaticBox(panel, wxID_ANY, "Value");
    // The editors start hidden and outside any sizer, and showVariable adds only the ones the
    // selected type needs. wxRB_GROUP starts a group, so the false button created next joins it.
    trueButton =
        new wxRadioButton(panel, ID_TRUE, "True", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    trueButton->Hide();
    falseButton = new wxRadioButton(panel, ID_FALSE, "False");
    falseButton->Hide();
    integerControl = new wxSpinCtrl(panel, ID_INTEGER, "Integer value", wxDefaultPosition,
                                    wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0);
    // The constructor's range of 0 to 100 is widened at once to -1000..1000; showVariable then
    // raises the lower end for each variable.
    integerControl->SetRange(-qelSettingMaximum, qelSettingMaximum);
    integerControl->Hide();

    auto* variablesSizer = new wxStaticBoxSizer(variablesBox, wxVERTICAL);
    variablesSizer->Add(variableList, 1, wxEXPAND | wxALL, 5);
    auto* descriptionSizer = new wxStaticBoxSizer(descriptionBox, wxVERTICAL);
    // Both lower boxes keep at least 100 pixels of height, whether the description is short or the
    // value box holds no editor.
    descriptionSizer->SetMinSize(0, 100);
    descriptionSizer->Add(descriptionText, 1, wxEXPAND | wxALL, 5);
    // Kept as a member because showVariable adds editors to this box and detaches them again.
    valueSizer = new wxStaticBoxSizer(valueBox, wxVERTICAL);
    valueSizer->SetMinSize(0, 100);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(variablesSizer, 1, wxEXPAND | wxALL, 5);
    top->Add(descriptionSizer, 0, wxEXPAND | wxALL, 5);
    top->Add(valueSizer, 0, wxEXPAND | wxALL, 5);
    panel->SetSizer(top);
}

void qelSettingsWindow::fillVariableList()
{
    // Each goes to the top: the list shows the table's name order reversed.
    for (unsigned i = 0; i < appVarTable.size(); ++i) {
        qelAppVar* var = appVarTable.at(i);
        const int type = var->getType();
        // A float is listed but showVariable gives it no editor, so it shows only its description.
        const bool editable =
            type == qelAppVar::BOOL || type == qelAppVar::INT || type == qelAppVar::FLOAT;
        if (editable && !var->isHidden())
            variableList->Insert(toWx(var->getName()), 0, var);
    }
    if (variableList->IsEmpty())
        return;
    // Setting the selection from code sends no list event, so the first entry is shown directly.
    variableList->SetSelection(0);
    showVariable(0);
}

void qelSettingsWindow::showVariable(int index)
{
    // GTK reports a selection that went away as index -1.
    if (index < 0 || static_cast<unsigned>(index) >= variableList->GetCount())
        return;
    // Each entry's client data is the variable pointer that fillVariableList stored with it.
    auto* var = static_cast<qelAppVar*>(variableList->GetClientData(static_cast<unsigned>(index)));
    if (!var)
        return;
    descriptionText->SetLabelText(toWx(var->getDescription()));
    // The panel is laid out and painted with the new description before the editors change.
    panel->Layout();
    Refresh();
    Update();
    for (wxWindow* editor :
         {static_cast<wxWindow*>(trueButton), static_cast<wxWindow*>(falseButton),
          static_cast<wxWindow*>(integerControl)}) {
        // Every editor is taken out and hidden first, so nothing of the previous variable's type
        // stays in the box.
        valueSizer->Detach(editor);
        editor->Hide();
    }
    if (var->getType() == qelAppVar::BOOL) {
        const bool value = static_cast<qelAppVarBool*>(var)->getValue();
        valueSizer->Add(trueButton, 0, wxEXPAND | wxALL, 5);
        valueSizer->Add(falseButton, 0, wxEXPAND | wxALL, 5);
        trueButton->Show();
        falseButton->Show();
        trueButton->SetValue(value);
        falseButton->SetValue(!value);
    } else if (var->getType() == qelAppVar::INT) {
        valueSizer->Add(integerControl, 0, wxEXPAND | wxALL, 5);
        // The range is set before the value goes in, so it fits this variable:
        // visColumnBorderWidth allows 0 to 1000, and a name without its own minimum allows -1000
        // to 1000.
        integerControl->SetRange(qelSettingMinimum(var->getName()), qelSettingMaximum);
        integerControl->SetValue(static_cast<qelAppVarInt*>(var)->getValue());
        integerControl->Show();
    }
    // Lays the value box out again after its editors changed.
    valueSizer->Layout();
}

qelAppVar* qelSettingsWindow::selectedVariable(int type) const
{
    const int index = variableList->GetSelection();
    if (index == wxNOT_FOUND)
        return nullptr;
    auto* var = static_cast<qelAppVar*>(variableList->GetClientData(static_cast<unsigned>(index)));
    // The type check keeps an event from one editor from acting on a variable of the other type.
    return var && var->getType() == type ? var : nullptr;
}

void qelSettingsWindow::applyIntValue(int id)
{
    // Only the integer control's events write a value.
    if (id != ID_INTEGER)
        return;
    qelAppVar* var = selectedVariable(qelAppVar::INT);
    if (!var)
        return;
    // The field's own text: while it is empty or half typed it holds no value to write, and
    // a value below the variable's minimum is never written.
    int value;
    if (!qelParseSettingValue(fromWx(integerControl->GetTextValue()),
                              qelSettingMinimum(var->getName()), qelSettingMaximum, value))
        return;
    // One step of the arrows sends both a spin and a text event: write the step once.
    if (static_cast<qelAppVarInt*>(var)->getValue() == value)
        return;
    // A value that is in range and differs from the current one is written through the table,
    // found by the variable's name.
    appVarTable.setInt(var->getName(), value);
}

void qelSettingsWindow::onSelectVariable(wxCommandEvent& event)
{
    // The index can be -1, which showVariable ignores.
    showVariable(event.GetSelection());
}

void qelSettingsWindow::onBoolRadio(wxCommandEvent& event)
{
    qelAppVar* var = selectedVariable(qelAppVar::BOOL);
    if (!var)
        return;
    // GTK reports a click on the checked button too: only a change is written.
    if (static_cast<qelAppVarBool*>(var)->getValue() == (event.GetId() == ID_TRUE))
        return;
    // Along with writing the value, the other button of the pair is cleared by hand, so the two
    // buttons match the variable.
    if (event.GetId() == ID_TRUE) {
        falseButton->SetValue(false);
        appVarTable.setBool(var->getName(), true);
    } else {
        appVarTable.setBool(var->getName(), false);
        trueButton->SetValue(false);
    }
}

void qelSettingsWindow::onSpinCtrl(wxSpinEvent& event)
{
    applyIntValue(event.GetId());
}

void qelSettingsWindow::onSpinText(wxCommandEvent& event)
{
    applyIntValue(event.GetId());
}

void qelSettingsWindow::onClose(wxCloseEvent&)
{
    // Releases the instance slot first, so a new frame may open while this one waits for deletion;
    // the close event is handled here, with no skip.
    release();
    Destroy();
}

// The event table ends the file: the formatter cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(qelSettingsWindow, qelSingleFrame<qelSettingsWindow>)
    EVT_LISTBOX(qelSettingsWindow::ID_VARIABLES, qelSettingsWindow::onSelectVariable)
    EVT_RADIOBUTTON(qelSettingsWindow::ID_TRUE, qelSettingsWindow::onBoolRadio)
    EVT_RADIOBUTTON(qelSettingsWindow::ID_FALSE, qelSettingsWindow::onBoolRadio)
    EVT_SPINCTRL(qelSettingsWindow::ID_INTEGER, qelSettingsWindow::onSpinCtrl)
    EVT_TEXT(qelSettingsWindow::ID_INTEGER, qelSettingsWindow::onSpinText)
    EVT_CLOSE(qelSettingsWindow::onClose)
wxEND_EVENT_TABLE()

/*
 * Builds the context settings dialog: two in-place editable lists for include directories and
 * defines, a one-line arguments text, a recursive-output check box, a read-only compiler choice,
 * preset Load and Save buttons, and OK. The constructor lays out the controls and then fills them
 * from the static accepted form, so each new dialog opens with what the last OK accepted. Edits
 * stay in the controls until OK. At that point readForm copies them into acceptedForm, and
 * parseContextOf turns that form into the global context that getContext returns. Presets carry
 * only the lists and the arguments text, so loading one leaves the two options as they are.
 */
#include "gui/contextdialog.h"

#include "formats/contextpreset.h"
#include "formats/contextpresetwriter.h"
#include "gui/prompts.h"
#include "gui/toolkitsignals.h"
#include "gui/wxtext.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Used by both preset file dialogs: the label shown, then the pattern the dialog matches.
const char* const presetWildcard = "Context files (*.context)|*.context";

void insertAtTop(wxListCtrl* list, const wxString& text)
{
    // Index 0 puts the new entry above all existing ones, and readForm reads top to bottom, so the
    // latest addition comes first in the context.
    list->InsertItem(0, text);
}

// The column is as wide as its longest entry, and at least as wide as the list, so that a
// selected entry is highlighted across the whole list.
void fitColumn(wxListCtrl* list)
{
    // Autosize first, then widen if needed: entries 80 px wide in a list whose client area is 300
    // px wide end up with a 300 px column.
    list->SetColumnWidth(0, wxLIST_AUTOSIZE);
    const int listWidth = list->GetClientSize().x;
    if (list->GetColumnWidth(0) < listWidth)
        list->SetColumnWidth(0, listWidth);
}

void fillList(wxListCtrl* list, const std::vector<std::string>& entries)
{
    // Appends at the end rather than the top, so the list shows the vector in its own order; an
    // empty vector leaves an empty list.
    list->DeleteAllItems();
    for (const std::string& entry : entries)
        list->InsertItem(list->GetItemCount(), toWxExact(entry));
    fitColumn(list);
}

std::vector<std::string> listEntries(const wxListCtrl* list)
{
    // Reads top to bottom, the order fillList writes, so filling and then reading gives back the
    // same vector, including any in-place edits.
    std::vector<std::string> entries;
    for (int i = 0; i < list->GetItemCount(); ++i)
        entries.push_back(fromWxExact(list->GetItemText(i)));
    return entries;
}

} // namespace

// Given to the controls as window names in place of identifiers.
const char* const qelContextDialog::argumentsName = "arguments";
const char* const qelContextDialog::recursiveName = "recursive";
const char* const qelContextDialog::compilerName = "compiler";

qelContextDialog::qelContextDialog(wxWindow* parent, wxWindowID id, const char* /*sourcePath*/)
    : wxDialog(parent, id, "Context settings", wxDefaultPosition, wxSize(400, 600),
               wxDEFAULT_FRAME_STYLE)
{
    qelIgnoreConfigureBeforeShow(GetHandle());
    // There is no Cancel button: without this, Esc and the close box would press OK. Now the
    // close box ends the dialog with wxID_CANCEL and Esc does nothing.
    SetEscapeId(wxID_NONE);
    // Must come first: fillFromContext and fillOptions write through the control pointers that
    // createControls sets, and those are null until then.
    createControls();
    const qelContextForm& form = acceptedForm();
    fillFromContext(form.entries);
    fillOptions(form.recursive, form.compiler);

    Bind(wxEVT_BUTTON, &qelContextDialog::onAddInclude, this, ID_ADD_INCLUDE);
    // Both Remove buttons share one handler, which tells the lists apart by the event's
    // identifier.
    Bind(wxEVT_BUTTON, &qelContextDialog::onRemoveEntry, this, ID_REMOVE_INCLUDE);
    Bind(wxEVT_BUTTON, &qelContextDialog::onAddDefine, this, ID_ADD_DEFINE);
    Bind(wxEVT_BUTTON, &qelContextDialog::onRemoveEntry, this, ID_REMOVE_DEFINE);
    Bind(wxEVT_BUTTON, &qelContextDialog::onLoadPreset, this, ID_LOAD_PRESET);
    Bind(wxEVT_BUTTON, &qelContextDialog::onSavePreset, this, ID_SAVE_PRESET);
    // onOK calls Skip, so the dialog's default OK handling still runs after it and ends the modal
    // loop.
    Bind(wxEVT_BUTTON, &qelContextDialog::onOK, this, wxID_OK);
    // onSize does not skip the event, so it lays the dialog out itself before refitting both list
    // columns to their new widths.
    Bind(wxEVT_SIZE, &qelContextDialog::onSize, this);
}

qelParseContext* qelContextDialog::getContext()
{
    // A single object shared by every dialog; in this file only onOK writes it.
    return &globalParseContext;
}

qelContextForm& qelContextDialog::acceptedForm()
{
    // A function-local static, created on first use with empty lists, recursive on and the first
    // compiler choice. It is shared by every dialog and outlives each of them.
    static qelContextForm form;
    return form;
}

void qelContextDialog::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(createPresetsGroup(), wxSizerFlags(0).Expand().Border(wxALL, 5));
    // The two list groups take proportion 1 and share any extra height; the other groups keep
    // their natural height.
    top->Add(createListGroup("Include directories (-I)", "Directory", ID_INCLUDE_LIST,
                             ID_ADD_INCLUDE, ID_REMOVE_INCLUDE, &includeList),
             wxSizerFlags(1).Expand().Border(wxALL, 5));
    top->Add(createListGroup("Defines (-D)", "Define", ID_DEFINE_LIST, ID_ADD_DEFINE,
                             ID_REMOVE_DEFINE, &defineList),
             wxSizerFlags(1).Expand().Border(wxALL, 5));
    top->Add(createArgumentsGroup(), wxSizerFlags(0).Expand().Border(wxALL, 5));
    top->Add(createOptionsAndOk(), wxSizerFlags(0).Expand().Border(wxALL, 5));
    // Not fitted: the dialog keeps its size until the user changes it.
    SetSizer(top);
    Layout();
}

wxStaticBoxSizer* qelContextDialog::createPresetsGroup()
{
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "Presets");
    // Controls are created as children of the static box, as a wxStaticBoxSizer expects of its
    // contents.
    wxWindow* box = group->GetStaticBox();
    group->Add(new wxButton(box, ID_LOAD_PRESET, "&Load"),
               wxSizerFlags(0).CenterVertical().Border(wxALL, 5));
    group->Add(new wxButton(box, ID_SAVE_PRESET, "&Save"),
               wxSizerFlags(0).CenterVertical().Border(wxRIGHT | wxTOP | wxBOTTOM, 5));
    return group;
}

wxStaticBoxSizer* qelContextDialog::createListGroup(const wxString& title, const wxString& heading,
                                                    wxWindowID listId, wxWindowID addId,
                                                    wxWindowID removeId, wxListCtrl** list)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, title);
    wxWindow* box = group->GetStaticBox();
    // Not the default size: GTK cannot fit the scroll bars of a list that has entries before
    // its first layout at that tiny size.
    *list = new wxListCtrl(box, listId, wxDefaultPosition, wxSize(100, 100),
                           wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS);
    (*list)->InsertColumn(0, heading);
    // The list takes the group's spare height and width; the Add/Remove row keeps its natural size
    // below it.
    group->Add(*list, wxSizerFlags(1).Expand());
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(box, addId, "&Add"), wxSizerFlags(0).Border(wxRIGHT, 5));
    buttons->Add(new wxButton(box, removeId, "&Remove"), wxSizerFlags(0).Border(wxRIGHT, 5));
    group->Add(buttons, wxSizerFlags(0).Border(wxALL, 5));
    return group;
}

wxStaticBoxSizer* qelContextDialog::createArgumentsGroup()
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Additional compiler arguments");
    // A one-line text control holds at most 65,534 characters on GTK and cuts longer text
    // without a word; a multi-line one holds any length. It shows one line and the scroll bar
    // that moves along it, and Enter starts no new line.
    argumentsText = new wxTextCtrl(group->GetStaticBox(), wxID_ANY, wxEmptyString,
                                   wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_DONTWRAP,
                                   wxDefaultValidator, argumentsName);
    // The control's outer height when its text area is one character line high; the horizontal
    // scroll bar's height is added to it below.
    const int lineHeight = argumentsText->GetSizeFromTextSize(0, argumentsText->GetCharHeight()).y;
    argumentsText->SetMinSize(
        wxSize(-1, lineHeight + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, argumentsText)));
    // Enter and keypad Enter are swallowed by not calling Skip, so they insert no line break;
    // every other key passes on to normal processing.
    argumentsText->Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER)
            event.Skip();
    });
    group->Add(argumentsText, wxSizerFlags(0).Expand());
    return group;
}

wxSizer* qelContextDialog::createOptionsAndOk()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    recursiveCheckBox = new wxCheckBox(this, wxID_ANY, "R&ecursive output", wxDefaultPosition,
                                       wxDefaultSize, 0, wxDefaultValidator, recursiveName);
    recursiveCheckBox->SetToolTip(
        "Saves all recursively included files (complete translation unit)");
    column->Add(recursiveCheckBox, wxSizerFlags(0).Expand().Border(wxALL, 5));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Compiler"),
             wxSizerFlags(0).CenterVertical().Border(wxALL, 5));
    wxArrayString choices;
    for (const char* choice : contextCompilerChoices)
        choices.Add(choice);
    // Read-only, so only the listed choices can be selected; the first choice is the initial value
    // until fillOptions runs.
    compilerBox = new wxComboBox(this, wxID_ANY, choices[0], wxDefaultPosition, wxDefaultSize,
                                 choices, wxCB_READONLY, wxDefaultValidator, compilerName);
    row->Add(compilerBox, wxSizerFlags(1).Expand().Border(wxALL, 5));
    column->Add(row, wxSizerFlags(0).Expand().Border(wxALL, 5));

    column->Add(new wxButton(this, wxID_OK, "&OK"),
                wxSizerFlags(0).CenterHorizontal().Border(wxALL, 5));
    return column;
}

void qelContextDialog::fillFromContext(const qelParseContext& context)
{
    fillList(includeList, context.includes);
    fillList(defineList, context.defines);
    argumentsText->ChangeValue(toWxExact(context.additional));
}

void qelContextDialog::fillOptions(bool recursive, const std::string& compiler)
{
    recursiveCheckBox->SetValue(recursive);
    // A case-sensitive exact match; a compiler not among the choices, e.g. "GCC", gives
    // wxNOT_FOUND and selects index 0.
    const int choice = compilerBox->FindString(toWx(compiler), true);
    compilerBox->SetSelection(choice == wxNOT_FOUND ? 0 : choice);
}

qelContextForm qelContextDialog::readForm() const
{
    // Builds a new form from the controls and leaves acceptedForm alone; only onOK stores the
    // result.
    qelContextForm form;
    form.entries.includes = listEntries(includeList);
    form.entries.defines = listEntries(defineList);
    form.entries.additional = fromWxExact(argumentsText->GetValue());
    form.recursive = recursiveCheckBox->GetValue();
    form.compiler = fromWx(compilerBox->GetValue());
    return form;
}

void qelContextDialog::onAddInclude(wxCommandEvent&)
{
    std::string directory;
    // A cancelled chooser and an empty path both add nothing. Nothing checks for duplicates, so a
    // directory already listed is added again.
    if (prompts().chooseDirectory(this, wxDirSelectorPromptStr, &directory) && !directory.empty()) {
        insertAtTop(includeList, toWxExact(directory));
        fitColumn(includeList);
    }
}

void qelContextDialog::onAddDefine(wxCommandEvent&)
{
    wxString define;
    // Taken as typed: not trimmed, and a leading -D stays.
    if (prompts().enterText(this, "Enter define (excluding the \"-D\")", "Add define", &define) &&
        !define.empty()) {
        insertAtTop(defineList, define);
        fitColumn(defineList);
    }
}

void qelContextDialog::onRemoveEntry(wxCommandEvent& event)
{
    // Only the two Remove identifiers are bound to this handler, so anything other than the
    // include button means the define list.
    wxListCtrl* list = event.GetId() == ID_REMOVE_INCLUDE ? includeList : defineList;
    // Searching from -1 finds the first selected entry; the lists allow single selection only.
    // With nothing selected, -1 comes back and nothing is removed.
    const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (selected != -1)
        list->DeleteItem(selected);
}

void qelContextDialog::onLoadPreset(wxCommandEvent&)
{
    qelFileChoice choice;
    // A false answer means the user cancelled, and the dialog stays as it was.
    if (!prompts().chooseFile(this, "Open context preset", presetWildcard,
                              wxFD_OPEN | wxFD_FILE_MUST_EXIST, &choice))
        return;
    const std::string& path = choice.path;
    qelContextPreset preset;
    // A file that is no preset leaves the dialog as it was; one that was refused, or is no
    // XML at all, says why.
    if (preset.load(path.c_str()))
        fillFromContext(preset.getContext());
    else if (!preset.getRefusal().empty())
        prompts().showError(this, "error",
                            "cannot read the context preset \"" + path +
                                "\": " + preset.getRefusal());
}

void qelContextDialog::onSavePreset(wxCommandEvent&)
{
    qelFileChoice choice;
    if (!prompts().chooseFile(this, "Save context preset", presetWildcard,
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT, &choice))
        return;
    const std::string& path = choice.path;
    // Plain values: the writer escapes them. The options are no part of a preset.
    const std::string failure =
        qelContextPresetWriter::write(path.c_str(), presetContextOf(readForm()));
    // An empty string from the writer means the preset was written.
    if (!failure.empty())
        prompts().showError(this, "error",
                            "cannot write the context preset \"" + path + "\": " + failure);
}

void qelContextDialog::onOK(wxCommandEvent& event)
{
    // The form is stored before the context is derived from it, so both statics hold the same
    // accepted state by the time the caller's modal run returns.
    acceptedForm() = readForm();
    *getContext() = parseContextOf(acceptedForm());
    // The dialog's own handling ends it with wxID_OK.
    event.Skip();
}

void qelContextDialog::onSize(wxSizeEvent&)
{
    Layout();
    fitColumn(includeList);
    fitColumn(defineList);
}

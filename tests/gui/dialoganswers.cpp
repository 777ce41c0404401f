#include "gui/dialoganswers.h"

#include "gui/chosenname.h"
#include "gui/toolkit.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>

#include <utility>

// GTK 3's file chooser, for what no key can do: pick a name that is not UTF-8. Giving a window
// the keyboard back.
extern "C" int gtk_file_chooser_set_filename(void* chooser, const char* name);
extern "C" void gtk_window_present(void* window);

Picker::Picker(std::string name, char buttonKey, wxUIActionSimulator& user, int filterIndex)
    : name(std::move(name)), buttonKey(buttonKey), filterIndex(filterIndex), user(user)
{
    Register();
    timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { step(); });
    timer.Start(20);
}

Picker::~Picker()
{
    Unregister();
}

int Picker::Enter(wxDialog* dialog)
{
    // Only the chooser: a dialog that comes after it (the context dialog) is not answered here.
    if (!pressed)
        chooser = dialog;
    return wxID_NONE; // shown as usual
}

void Picker::step()
{
    if (!chooser)
        return;
    // Also when the key was pressed to no effect.
    if (++steps > 500) {
        ADD_FAILURE() << "the chooser never took the name or the key";
        chooser->EndModal(wxID_CANCEL);
        return;
    }
    if (pressed)
        return;
    auto* fileChooser = dynamic_cast<wxFileDialog*>(chooser);
    if (filterIndex >= 0 && fileChooser && fileChooser->GetFilterIndex() != filterIndex) {
        fileChooser->SetFilterIndex(filterIndex);
        return;
    }
    // The chooser loads its folder in its own time: pick until it shows the name.
    if (qelChosenName(*chooser) != name) {
        gtk_file_chooser_set_filename(chooser->GetHandle(), name.c_str());
        return;
    }
    if (!takesKeys(chooser))
        return;
    pressed = true;
    user.Char(buttonKey, wxMOD_ALT);
}

DialogKey::DialogKey(std::function<bool(wxDialog*)> answered, KeyPress key,
                     wxUIActionSimulator& user)
    : answered(std::move(answered)), key(key), user(user)
{
    Register();
    timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { step(); });
    timer.Start(20);
}

DialogKey::~DialogKey()
{
    Unregister();
}

int DialogKey::Enter(wxDialog* entered)
{
    if (!pressed && answered(entered))
        dialog = entered;
    return wxID_NONE; // shown as usual
}

void DialogKey::Exit(wxDialog* left)
{
    if (left != dialog)
        return;
    dialog = nullptr;
    ended = true;
    // What a window manager does when a dialog goes: gives the keyboard back to the window
    // it came from.
    if (wxWindow* parent = left->GetParent())
        gtk_window_present(wxGetTopLevelParent(parent)->GetHandle());
}

void DialogKey::step()
{
    if (!dialog)
        return;
    // Also when the key was pressed to no effect.
    if (++steps > 500) {
        ADD_FAILURE() << "the dialog never took the keyboard";
        dialog->EndModal(wxID_CANCEL);
        return;
    }
    if (pressed || !takesKeys(dialog))
        return;
    pressed = true;
    user.Char(key.key, key.modifiers);
}

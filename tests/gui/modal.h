#ifndef RAVO_TESTS_GUI_MODAL_H
#define RAVO_TESTS_GUI_MODAL_H

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <functional>

// Runs the action on the first dialog of type D once it runs modally, from inside its modal
// loop. The action must end that loop; when it does not, the test fails and the dialog ends
// with wxID_NONE, so that ShowModal returns instead of waiting for a user. Post it before the
// code that shows the dialog.
template <class D> void whenModal(std::function<void(D*)> action)
{
    wxTheApp->CallAfter([action] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<D*>(window);
            if (dialog && dialog->IsModal()) {
                action(dialog);
                if (dialog->IsModal()) {
                    ADD_FAILURE() << "the modal dialog was left running";
                    dialog->EndModal(wxID_NONE);
                }
                return;
            }
        }
        whenModal<D>(action); // not running yet: look again on the next pass
    });
}

#endif

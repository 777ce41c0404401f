// The program's own choosers, the toolkit's GTK file and directory choosers, on a display.
#include "gui/chosenname.h"
#include "gui/prompts.h"
#include "gui/dialoganswers.h"
#include "gui/toolkit.h"
#include "pipeline/scratchdirectory.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>
#include <vector>

// GTK 3's file chooser, for what no key can do: pick a folder and a name to save under at once.
extern "C" int gtk_file_chooser_set_current_folder(void* chooser, const char* folder);
extern "C" void gtk_file_chooser_set_current_name(void* chooser, const char* name);
// Whether a GTK window has the keyboard; where a dialog's button is on the screen; a dialog
// ended as its window's closing ends it.
extern "C" int gtk_window_is_active(void* window);
extern "C" int gtk_widget_get_mapped(void* widget);
extern "C" void* gtk_dialog_get_widget_for_response(void* dialog, int response);
extern "C" void gtk_dialog_response(void* dialog, int response);
struct GtkArea
{
    int x, y, width, height;
};
extern "C" void gtk_widget_get_allocation(void* widget, GtkArea* area);
extern "C" void gtk_window_present(void* window);
extern "C" int gtk_widget_translate_coordinates(void* from, void* to, int x, int y, int* toX,
                                                int* toY);
const int gtkResponseYes = -8, gtkResponseNo = -9, gtkResponseDeleteEvent = -4;

namespace {

using ToolkitChoosers = ToolkitTest;

// The toolkit reads a chosen name as UTF-8 only and gives "" for any other: the program's
// choosers take the name's own bytes, to pick a directory, to open a file and to save one. (A
// name typed for saving is UTF-8; its directory's need not be.)
TEST_F(ToolkitChoosers, AChosenNameThatIsNotUtf8KeepsItsBytes)
{
    ScratchDirectory scratch;
    wxUIActionSimulator user; // made once the toolkit runs, so that it drives the display
    const std::string directory = scratch.file("r\xE9pertoire");
    std::filesystem::create_directory(directory);
    const std::string opened = directory + "/caf\xE9.cpp";
    const std::string saved = directory + "/saved.vis";
    for (const std::string& file : {opened, saved})
        writeWholeFile(file, "int x;\n");

    Picker pickDirectory(directory, 'o', user);
    std::string chosen;
    ASSERT_TRUE(prompts().chooseDirectory(nullptr, wxDirSelectorPromptStr, &chosen));
    EXPECT_TRUE(pickDirectory.pressed);
    EXPECT_EQ(chosen, directory);

    const struct
    {
        std::string file;
        long style;
        char buttonKey;
    } cases[] = {{opened, wxFD_OPEN | wxFD_FILE_MUST_EXIST, 'o'}, {saved, wxFD_SAVE, 's'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Picker pick(c.file, c.buttonKey, user);
        qelFileChoice choice;
        ASSERT_TRUE(
            prompts().chooseFile(nullptr, "a file", "All files (*.*)|*.*", c.style, &choice));
        EXPECT_TRUE(pick.pressed);
        EXPECT_EQ(choice.path, c.file);
    }
}

// Answers each modal dialog in turn as a user would: a save chooser with a name typed in a
// folder and its "_Save" button's key, or Escape; the question whether to replace a file with
// a click on "Yes" or "No". Records which dialogs came.
class SaveAnswers : public wxModalDialogHook
{
public:
    enum Act
    {
        save,
        cancel,
        yes,
        no
    };
    struct Answer
    {
        Act act;
        std::string folder, name; // for save
    };

    SaveAnswers(std::vector<Answer> answers, wxUIActionSimulator& user)
        : answers(std::move(answers)), user(user)
    {
        Register();
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { step(); });
        timer.Start(20);
    }
    ~SaveAnswers() override { Unregister(); }

    std::vector<std::string> seen; // "chooser" or "question", in order

protected:
    int Enter(wxDialog* dialog) override
    {
        // The file chooser's ShowModal comes here once for itself and once for the dialog's.
        if (dialog == current)
            return wxID_NONE;
        current = dialog;
        acted = false;
        gaveUp = false;
        seen.push_back(dynamic_cast<wxFileDialog*>(dialog) ? "chooser" : "question");
        return wxID_NONE; // shown as usual
    }
    void Exit(wxDialog*) override { current = nullptr; }

private:
    void step()
    {
        if (!current || gaveUp)
            return;
        void* window = current->GetHandle();
        // Also when what was done had no effect.
        if (++steps > 500 || seen.size() > answers.size()) {
            ADD_FAILURE() << "dialog " << seen.size() << " (" << seen.back()
                          << ") was not answered";
            gaveUp = true;
            if (dynamic_cast<wxFileDialog*>(current))
                current->EndModal(wxID_CANCEL);
            else if (window)
                gtk_dialog_response(window, gtkResponseDeleteEvent);
            return;
        }
        if (acted)
            return;
        const Answer& a = answers[seen.size() - 1];
        if (a.act == yes || a.act == no) {
            // A question takes the keyboard only from a window manager: click its button.
            void* button = window ? gtk_dialog_get_widget_for_response(
                                        window, a.act == yes ? gtkResponseYes : gtkResponseNo)
                                  : nullptr;
            GtkArea area{0, 0, 0, 0};
            if (button && gtk_widget_get_mapped(button))
                gtk_widget_get_allocation(button, &area);
            int inX = 0, inY = 0;
            if (area.width < 2 || !gtk_widget_translate_coordinates(button, window, area.width / 2,
                                                                    area.height / 2, &inX, &inY))
                return; // not shown yet
            // From where the dialog's inside is on the screen, inside a window manager's frame
            // too. A window manager may still move a dialog that has just come: a click that
            // ended nothing is made again where the button is then.
            if (steps % 25 != 1)
                return;
            user.MouseMove(current->ClientToScreen(wxPoint(inX, inY)));
            user.MouseClick();
            return;
        }
        if (!window || !gtk_widget_get_mapped(window))
            return; // not shown yet
        if (!gtk_window_is_active(window)) {
            // What a window manager does for a dialog that comes: gives it the keyboard.
            gtk_window_present(window);
            return;
        }
        if (a.act == save) {
            // The chooser loads its folder in its own time: type until it shows the name.
            const std::string wanted = a.folder + "/" + a.name;
            if (qelChosenName(*current) != wanted) {
                gtk_file_chooser_set_current_folder(window, a.folder.c_str());
                gtk_file_chooser_set_current_name(window, a.name.c_str());
                return;
            }
            user.Char('s', wxMOD_ALT);
        } else {
            user.Char(WXK_ESCAPE);
        }
        acted = true;
    }

    const std::vector<Answer> answers;
    wxUIActionSimulator& user;
    wxTimer timer;
    wxDialog* current = nullptr;
    bool acted = false;  // the answer given
    bool gaveUp = false; // the dialog ended for want of an answer
    int steps = 0;
};

// GTK's chooser writes a typed name as it is; saved under a filter, the name gets the filter's
// extension (so that a visualisation saved as "list" opens again as the list "list.vis"), and
// the question whether to replace a file is asked of the name that is written: "No" goes back
// to the chooser.
TEST_F(ToolkitChoosers, ASavedNameGetsItsFiltersExtensionAndReplacingThatFileIsAsked)
{
    ScratchDirectory scratch;
    wxUIActionSimulator user;
    const std::string folder = scratch.file("saved");
    std::filesystem::create_directory(folder);
    const std::string kept = folder + "/kept.vis";
    writeWholeFile(kept, "tuple { \"a.xml\", \"\" }\n");
    const char* const visualizations = "Visualization files (*.vis)|*.vis";
    const long replaceAsked = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    // The window the choosers come from, as the main window is.
    wxFrame* window = new wxFrame(nullptr, wxID_ANY, "ravo", wxPoint(0, 0), wxSize(400, 300));
    window->Show();
    using A = SaveAnswers;
    const struct
    {
        const char* what;
        long style;
        std::vector<A::Answer> answers;
        bool chosen;
        std::string path;
        std::vector<std::string> seen;
    } cases[] = {
        {"a new name",
         replaceAsked,
         {{A::save, folder, "fresh"}},
         true,
         folder + "/fresh.vis",
         {"chooser"}},
        {"an existing file, not replaced",
         replaceAsked,
         {{A::save, folder, "kept"}, {A::no, "", ""}, {A::cancel, "", ""}},
         false,
         "",
         {"chooser", "question", "chooser"}},
        {"an existing file, replaced",
         replaceAsked,
         {{A::save, folder, "kept"}, {A::yes, "", ""}},
         true,
         kept,
         {"chooser", "question"}},
        {"its whole name, without the question",
         wxFD_SAVE,
         {{A::save, folder, "kept.vis"}},
         true,
         kept,
         {"chooser"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveAnswers answers(c.answers, user);
        qelFileChoice choice;
        EXPECT_EQ(
            prompts().chooseFile(window, "Save visualization", visualizations, c.style, &choice),
            c.chosen);
        if (c.chosen) {
            EXPECT_EQ(choice.path, c.path);
        }
        EXPECT_EQ(answers.seen, c.seen);
    }
    window->Destroy();
}

} // namespace

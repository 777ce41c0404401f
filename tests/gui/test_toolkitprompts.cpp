// The program's own choosers, the toolkit's GTK file and directory choosers, on a display.
#include "gui/chosenname.h"
#include "gui/prompts.h"
#include "gui/toolkit.h"
#include "pipeline/scratchdirectory.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>

// GTK 3's file chooser, for what no key can do: pick a name that is not UTF-8.
extern "C" int gtk_file_chooser_set_filename(void* chooser, const char* name);

namespace {

// While a chooser runs modally: the name picked in it, as a click in its list picks it, then
// its button pressed with Alt and the button's key, "_Open" or "_Save" (GTK gives the dialog
// the keyboard when it shows).
class Picker : public wxModalDialogHook
{
public:
    Picker(std::string name, char buttonKey, wxUIActionSimulator& user)
        : name(std::move(name)), buttonKey(buttonKey), user(user)
    {
        Register();
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { step(); });
        timer.Start(20);
    }
    ~Picker() override { Unregister(); }

    bool pressed = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        chooser = dialog;
        return wxID_NONE; // shown as usual
    }
    void Exit(wxDialog*) override { chooser = nullptr; }

private:
    void step()
    {
        if (!chooser || pressed)
            return;
        if (++steps > 500) {
            ADD_FAILURE() << "the chooser never took the name or the key";
            chooser->EndModal(wxID_CANCEL);
            return;
        }
        // The chooser loads its folder in its own time: pick until it shows the name.
        if (qelChosenName(*chooser) != name) {
            gtk_file_chooser_set_filename(chooser->GetHandle(), name.c_str());
            return;
        }
        timer.Stop();
        pressed = true;
        user.Char(buttonKey, wxMOD_ALT);
    }

    const std::string name;
    const char buttonKey;
    wxUIActionSimulator& user;
    wxTimer timer;
    wxDialog* chooser = nullptr;
    int steps = 0; // of 20 ms while the chooser runs
};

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

} // namespace

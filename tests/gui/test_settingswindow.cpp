/*
 * Drives the settings window on a real display, opening it from a plain shown frame that plays the
 * main window. Helpers find its controls by id or name inside the static
 * qelSettingsWindow::instance. select sends the list box's own selection event. RealInput moves
 * the pointer and presses keys, and Writes records every value written to a variable. The tests
 * cover the listed variables, the editor chosen for each type, how many writes each radio, spin or
 * typed change makes, how the field respects each minimum, event blocking, and the single-instance
 * lifetime.
 */
#include "gui/realinput.h"
#include "gui/settingswindow.h"
#include "gui/toolkit.h"
#include "gui/variablewrites.h"
#include "vars/appvartable.h"

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The order here is the order the list is expected to show. The same array also supplies the
// parameters of SettingsEditor and the Writes recorders.
const char* const visibleVariables[] = {
    "visColumnMinWidth",    "visColumnHeaderHeight", "visColumnHeaderFontHeight",
    "visColumnBorderWidth", "appVisMouseEnterFocus", "appVisKeyEventMouseColumn",
    "appStatusBarFullPath", "appSaveSourceCode",     "appOpenParseError",
};

// The settings window opened from a plain frame that stands for the main window; the
// pointer and the keys go through the display.
class SettingsWindow : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        input = std::make_unique<RealInput>();
        parent = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(300, 200));
        // The parent is shown before any test opens the settings window from it.
        parent->Show();
    }

    // showFor either creates the window or shows the existing one, and open returns the static
    // instance either way. After the window is on screen, the remaining queued events are pumped
    // so its controls are ready.
    qelSettingsWindow* open()
    {
        qelSettingsWindow::showFor(parent);
        qelSettingsWindow* window = qelSettingsWindow::instance;
        EXPECT_TRUE(pumpUntil([window] { return onScreen(window); }));
        pumpEvents();
        return window;
    }

    template <typename Control> Control* control(int id) const
    {
        // The search is limited to the settings window, and the cast assumes the id names a
        // control of the requested class.
        return static_cast<Control*>(wxWindow::FindWindowById(id, qelSettingsWindow::instance));
    }
    wxListBox* list() const { return control<wxListBox>(qelSettingsWindow::ID_VARIABLES); }
    wxRadioButton* trueButton() const { return control<wxRadioButton>(qelSettingsWindow::ID_TRUE); }
    wxRadioButton* falseButton() const
    {
        return control<wxRadioButton>(qelSettingsWindow::ID_FALSE);
    }
    wxSpinCtrl* spin() const { return control<wxSpinCtrl>(qelSettingsWindow::ID_INTEGER); }
    wxString description() const
    {
        return wxWindow::FindWindowByName("description", qelSettingsWindow::instance)->GetLabel();
    }

    // The list's own selection event, as a click on an entry sends it.
    void select(int index)
    {
        // For an index of -1 the list's selection is left as it was, but the event still carries
        // -1, as it would for a cleared selection.
        if (index >= 0)
            list()->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, qelSettingsWindow::ID_VARIABLES);
        event.SetEventObject(list());
        event.SetInt(index);
        list()->ProcessWindowEvent(event);
        pumpEvents();
    }

    // The search is case-sensitive. A name that is not listed gives wxNOT_FOUND, which is -1, so
    // it acts as a selection of no entry.
    void select(const char* name) { select(list()->FindString(name, true)); }

    void clickOn(wxWindow* window)
    {
        // The click lands a third of the way across the control, at half its height.
        input->click(window, wxPoint(window->GetSize().x / 3, window->GetSize().y / 2));
    }

    // Types into the focused window and waits until the value field shows the text.
    void typeIntoSpin(int key, int modifiers, const char* text)
    {
        input->press(key, modifiers);
        // The wait is on the displayed text, not on a write, so it also works for keystrokes that
        // must write nothing.
        EXPECT_TRUE(pumpUntil([this, text] { return spin()->GetTextValue() == text; }))
            << "the field shows " << spin()->GetTextValue() << ", not " << text;
    }

    // Lets late events arrive, so that a second write would be seen.
    static void settle()
    {
        // The condition never holds, so this always waits out the full limit of 100 given to
        // pumpUntil.
        pumpUntil([] { return false; }, 100);
    }

    wxFrame* parent = nullptr;
    std::unique_ptr<RealInput> input;
};

// The first entry is selected on opening. Its description and its spin value of 50 are shown
// before the user touches anything.
TEST_F(SettingsWindow, ListsTheNineVisibleVariablesAndShowsTheFirst)
{
    qelSettingsWindow* window = open();
    EXPECT_EQ(window->GetTitle(), "Preferences");
    std::vector<std::string> shown;
    for (const wxString& name : list()->GetStrings())
        shown.push_back(name.ToStdString());
    EXPECT_EQ(shown,
              std::vector<std::string>(std::begin(visibleVariables), std::end(visibleVariables)));
    EXPECT_EQ(list()->GetSelection(), 0);
    EXPECT_EQ(description(), "the minimum width of a column");
    EXPECT_TRUE(spin()->IsShown());
    EXPECT_EQ(spin()->GetValue(), 50);
}

// Every visible variable shows its own editor with its value, whatever was shown before,
// and showing writes nothing.
class SettingsEditor : public SettingsWindow, public ::testing::WithParamInterface<const char*>
{
};

// The recorders are created before the window opens, so any write caused by opening or switching
// editors would be caught. Starting from the other kind of editor makes the switch itself part of
// the check. Integer editors have a maximum of 1000.
TEST_P(SettingsEditor, ShowsTheEditorOfItsType)
{
    const char* name = GetParam();
    const qelAppVar* var = appVarTable.find(name);
    const bool isBool = var->getType() == qelAppVar::BOOL;
    std::vector<std::unique_ptr<Writes>> writes;
    for (const char* each : visibleVariables)
        writes.push_back(std::make_unique<Writes>(each));
    open();
    // Start from an editor of the other kind.
    select(isBool ? "visColumnBorderWidth" : "appSaveSourceCode");
    select(name);

    EXPECT_EQ(description(), var->getDescription());
    EXPECT_EQ(trueButton()->IsShown(), isBool);
    EXPECT_EQ(falseButton()->IsShown(), isBool);
    EXPECT_EQ(spin()->IsShown(), !isBool);
    if (isBool) {
        const bool value = appVarTable.getBool(name);
        EXPECT_EQ(trueButton()->GetValue(), value);
        EXPECT_EQ(falseButton()->GetValue(), !value);
    } else {
        EXPECT_EQ(spin()->GetValue(), appVarTable.getInt(name));
        EXPECT_EQ(spin()->GetMax(), 1000);
    }
    for (const auto& w : writes)
        EXPECT_TRUE(w->values.empty()) << w->var->getName();
}

INSTANTIATE_TEST_SUITE_P(Variables, SettingsEditor, ::testing::ValuesIn(visibleVariables),
                         [](const auto& info) { return std::string(info.param); });

// Of the four added variables, only the float appears, at index 0 of the ten entries. It shows its
// description but neither radio buttons nor a spin control. The pointer, the vector and the bool
// added with true as its last argument do not appear.
TEST_F(SettingsWindow, FloatShowsNoEditorAndOtherKindsNeverAppear)
{
    appVarTable.addFloat("zzFloat", 1.5f, "a float", false);
    appVarTable.addPointer("zzPointer", nullptr, "a pointer", false);
    appVarTable.addVector("zzVector", "a vector", false);
    appVarTable.addBool("zzHidden", true, "hidden", true);
    open();
    ASSERT_EQ(list()->GetCount(), 10u);
    EXPECT_EQ(list()->GetString(0), "zzFloat");
    EXPECT_EQ(description(), "a float");
    EXPECT_FALSE(trueButton()->IsShown());
    EXPECT_FALSE(falseButton()->IsShown());
    EXPECT_FALSE(spin()->IsShown());
}

// A selection event for no entry keeps the previous variable's description and editor, still
// holding its value of 2.
TEST_F(SettingsWindow, SelectionOfNoEntryShowsNothing)
{
    open();
    select("visColumnBorderWidth");
    select(-1);
    EXPECT_EQ(description(), appVarTable.find("visColumnBorderWidth")->getDescription());
    EXPECT_TRUE(spin()->IsShown());
    EXPECT_EQ(spin()->GetValue(), 2);
}

// After each click the test waits further, so a second write from one click would show up in the
// recorded values. Only a change of the checked button writes, once per change.
TEST_F(SettingsWindow, RadioChangeIsWrittenOnce)
{
    Writes writes("appSaveSourceCode");
    open();
    select("appSaveSourceCode");
    clickOn(falseButton());
    ASSERT_TRUE(pumpUntil([&writes] { return !writes.values.empty(); }));
    settle();
    EXPECT_EQ(writes.values, std::vector<int>({false}));
    EXPECT_FALSE(trueButton()->GetValue());
    // GTK reports a click on the checked button too; it writes nothing.
    clickOn(falseButton());
    settle();
    EXPECT_EQ(writes.values, std::vector<int>({false}));
    clickOn(trueButton());
    ASSERT_TRUE(pumpUntil([&writes] { return writes.values.size() == 2; }));
    settle();
    EXPECT_EQ(writes.values, std::vector<int>({false, true}));
    EXPECT_FALSE(falseButton()->GetValue());
}

// The Up key moves the value from 2 to 3, and a click near the right edge moves it to 4. Each step
// writes exactly once.
TEST_F(SettingsWindow, SpinStepIsWrittenOnce)
{
    Writes writes("visColumnBorderWidth");
    open();
    select("visColumnBorderWidth");
    clickOn(spin());
    typeIntoSpin(WXK_UP, wxMOD_NONE, "3");
    settle();
    EXPECT_EQ(writes.values, std::vector<int>({3}));
    // The arrow buttons sit at the control's right end, "+" last.
    input->click(spin(), wxPoint(spin()->GetSize().x - 8, spin()->GetSize().y / 2));
    ASSERT_TRUE(pumpUntil([&writes] { return writes.values.size() == 2; }));
    settle();
    EXPECT_EQ(writes.values, std::vector<int>({3, 4}));
}

// Ctrl+A selects the shown 30 so the '4' replaces it. The writes are then 4 and 45, one per
// keystroke, and the emptied-then-retyped text writes nothing of its own.
TEST_F(SettingsWindow, TypedValueIsWrittenPerKeystroke)
{
    Writes writes("visColumnHeaderHeight");
    open();
    select("visColumnHeaderHeight");
    clickOn(spin());
    typeIntoSpin('a', wxMOD_CONTROL, "30");
    typeIntoSpin('4', wxMOD_NONE, "4");
    typeIntoSpin('5', wxMOD_NONE, "45");
    settle();
    EXPECT_EQ(writes.values, std::vector<int>({4, 45}));
}

// Emptying the field and typing 0 writes nothing below the variable's minimum; leaving the
// field puts the least allowed value in.
struct MinimumCase
{
    const char* name;
    int minimum;
};

class SettingsMinimum : public SettingsWindow, public ::testing::WithParamInterface<MinimumCase>
{
};

// Backspace on the fully selected text leaves the field empty, which writes nothing. Typing 0
// writes only where the minimum is 0. Tab moves the focus away, after which the variable must hold
// exactly the minimum and no recorded write may be below it.
TEST_P(SettingsMinimum, EmptiedFieldNeverWritesBelowIt)
{
    const char* name = GetParam().name;
    const int minimum = GetParam().minimum;
    Writes writes(name);
    open();
    select(name);
    clickOn(spin());
    typeIntoSpin('a', wxMOD_CONTROL, wxString::Format("%d", appVarTable.getInt(name)));
    typeIntoSpin(WXK_BACK, wxMOD_NONE, "");
    settle();
    EXPECT_TRUE(writes.values.empty());
    typeIntoSpin('0', wxMOD_NONE, "0");
    settle();
    EXPECT_EQ(writes.values, minimum == 0 ? std::vector<int>{0} : std::vector<int>{});
    // Leaving the field lets the control settle on its range.
    input->press(WXK_TAB);
    pumpUntil([this] { return !spin()->HasFocus(); });
    settle();
    EXPECT_EQ(appVarTable.getInt(name), minimum);
    for (int value : writes.values)
        EXPECT_GE(value, minimum);
}

// These minimums match the ones qelSettingMinimum gives for the same names.
INSTANTIATE_TEST_SUITE_P(Variables, SettingsMinimum,
                         ::testing::Values(MinimumCase{"visColumnMinWidth", 1},
                                           MinimumCase{"visColumnHeaderHeight", 1},
                                           MinimumCase{"visColumnHeaderFontHeight", 1},
                                           MinimumCase{"visColumnBorderWidth", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the window has wxWS_EX_BLOCK_EVENTS, a double-click command from its list never reaches
// the parent's handler. Clearing that style lets the same event reach the parent once, which shows
// the style is what stops it.
TEST_F(SettingsWindow, CommandEventsStayInTheWindow)
{
    int reachedParent = 0;
    parent->Bind(wxEVT_LISTBOX_DCLICK, [&reachedParent](wxCommandEvent&) { ++reachedParent; });
    qelSettingsWindow* window = open();
    wxCommandEvent event(wxEVT_LISTBOX_DCLICK, qelSettingsWindow::ID_VARIABLES);
    event.SetEventObject(list());
    event.SetInt(0);
    list()->ProcessWindowEvent(event);
    pumpEvents();
    EXPECT_EQ(reachedParent, 0);
    // The toolkit does pass them on from an ordinary child frame.
    window->SetExtraStyle(window->GetExtraStyle() & ~wxWS_EX_BLOCK_EVENTS);
    list()->ProcessWindowEvent(event);
    EXPECT_EQ(reachedParent, 1);
    parent->Destroy();
    pumpEvents();
}

// Hiding the window and opening again returns the same instance, keeping selection 8, which is
// appOpenParseError. Closing it clears instance, so the next open builds a new window that selects
// entry 0. Destroying the parent must also clear instance.
TEST_F(SettingsWindow, OneAtATimeAndAFreshListWhenReopened)
{
    qelSettingsWindow* first = open();
    select("appOpenParseError");
    first->Hide();
    EXPECT_EQ(open(), first);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(list()->GetSelection(), 8);

    first->Close();
    pumpEvents();
    EXPECT_EQ(qelSettingsWindow::instance, nullptr);
    open();
    EXPECT_EQ(list()->GetSelection(), 0);

    // Destroyed with its parent, without a close event.
    parent->Destroy();
    pumpEvents();
    EXPECT_EQ(qelSettingsWindow::instance, nullptr);
}

} // namespace

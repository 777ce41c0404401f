/*
 * Exercises the dialog that edits a parse context: include directories, defines, a recursive
 * option, a compiler choice and an arguments text. The fixture works the controls by sending their
 * own events, answers the dialog's file and text prompts in advance through ScriptedPrompts, and
 * runs the dialog modally through whenModal so that OK or a close ends ShowModal from inside. The
 * dialog keeps its state in two statics, acceptedForm, which the next opening shows, and
 * getContext, which OK fills; both are reset around each test. A second fixture works the dialog
 * through the real display, with pointer clicks and typed keys.
 */
#include "gui/contextdialog.h"

#include "formats/contextpreset.h"
#include "gui/contextarguments.h"
#include "gui/modal.h"
#include "gui/realinput.h"
#include "gui/screenshot.h"
#include "gui/scriptedprompts.h"
#include "gui/toolkit.h"
#include "model/parsecontexts.h"
#include "pipeline/scratchdirectory.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Strings = std::vector<std::string>;

// Drives a context dialog as a user would, through its controls' own events.
class ContextDialog : public ToolkitTest
{
protected:
    // The statics outlive a test within one process, so a test would otherwise start from what the
    // previous one accepted.
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // Every test starts as the program does: nothing accepted yet.
        qelContextDialog::acceptedForm() = qelContextForm();
        *qelContextDialog::getContext() = qelParseContext();
        // The owner of every dialog; its event handlers can hear events that travel up from the
        // dialog.
        frame = new wxFrame(nullptr, wxID_ANY, "owner", wxDefaultPosition, wxSize(300, 200));
        frame->Show();
    }

    // Resets the statics again so that later tests of other suites see no accepted context.
    void TearDown() override
    {
        qelContextDialog::acceptedForm() = qelContextForm();
        *qelContextDialog::getContext() = qelParseContext();
        ToolkitTest::TearDown();
    }

    // Each call builds a new dialog, which reads acceptedForm; the caller ends it with Destroy or
    // through finish.
    qelContextDialog* open()
    {
        auto* dialog = new qelContextDialog(frame, wxID_ANY, "/src/a.cpp");
        dialog->Show();
        // The dialog is shown without being modal, and the test waits until the screen shows it,
        // then pumps once more so its first layout is done.
        EXPECT_TRUE(pumpUntil([dialog] { return onScreen(dialog); }));
        pumpEvents();
        return dialog;
    }

    // The dialog as the user opens it: with the keyboard, where a window manager has put it.
    qelContextDialog* openToUse()
    {
        qelContextDialog* dialog = open();
        // Waits until the dialog has the keyboard, where a window manager decides when that
        // happens.
        EXPECT_TRUE(pumpUntil([dialog] { return takesKeys(dialog); }));
        return dialog;
    }

    // Sends the button event that a real click sends, straight to the button, then pumps so that
    // whatever the handler queued runs before the caller checks anything.
    static void click(qelContextDialog* dialog, int id)
    {
        // Null when the number names no window or a window that is no button, which fails the test
        // with the number.
        auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        pumpEvents();
    }

    static wxListCtrl* list(qelContextDialog* dialog, int id)
    {
        return dynamic_cast<wxListCtrl*>(dialog->FindWindow(id));
    }

    // The texts as the list shows them, from top to bottom, in UTF-8.
    static Strings entries(qelContextDialog* dialog, int id)
    {
        Strings shown;
        wxListCtrl* control = list(dialog, id);
        for (int i = 0; i < control->GetItemCount(); ++i)
            shown.push_back(control->GetItemText(i).utf8_string());
        return shown;
    }

    // Only marks the row selected; the remove buttons act on whichever row holds that state.
    static void select(qelContextDialog* dialog, int id, int index)
    {
        list(dialog, id)->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    static wxTextCtrl* arguments(qelContextDialog* dialog)
    {
        // The controls are found by their window names, which the dialog publishes as constants.
        return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(qelContextDialog::argumentsName));
    }
    static wxCheckBox* recursive(qelContextDialog* dialog)
    {
        return dynamic_cast<wxCheckBox*>(dialog->FindWindow(qelContextDialog::recursiveName));
    }
    static wxComboBox* compiler(qelContextDialog* dialog)
    {
        return dynamic_cast<wxComboBox*>(dialog->FindWindow(qelContextDialog::compilerName));
    }

    static void type(qelContextDialog* dialog, const wxString& text)
    {
        arguments(dialog)->SetValue(text); // sends the text event, as typing does
    }

    static void setRecursive(qelContextDialog* dialog, bool on)
    {
        // Setting a checkbox's value sends no event in wxWidgets, so the event the user's click
        // would send is built here with the new state in its integer.
        wxCheckBox* box = recursive(dialog);
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(on);
        box->ProcessWindowEvent(event);
    }

    static void choose(qelContextDialog* dialog, const wxString& choice)
    {
        wxComboBox* box = compiler(dialog);
        // SetStringSelection fails for a text that is not among the choices, which stops the test
        // before any event.
        ASSERT_TRUE(box->SetStringSelection(choice)) << choice;
        // The event carries the index and the text, as a selection by the user does.
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(box->GetSelection());
        event.SetString(choice);
        box->ProcessWindowEvent(event);
    }

    // Adds through the prompts, as the user answers them.
    void addInclude(qelContextDialog* dialog, const std::string& directory)
    {
        // The answer is queued before the click because the prompt opens inside the button's
        // handler.
        prompts.answer(directory);
        click(dialog, qelContextDialog::ID_ADD_INCLUDE);
    }
    void addDefine(qelContextDialog* dialog, const std::string& define)
    {
        prompts.answer(define);
        click(dialog, qelContextDialog::ID_ADD_DEFINE);
    }

    // Runs the dialog modally, as the open-source flow does, and ends it from inside with
    // the closing action; answers ShowModal's code. The dialog is destroyed.
    static int finish(qelContextDialog* dialog, std::function<void(qelContextDialog*)> closing)
    {
        // The closing action runs once the dialog is modal, and ShowModal returns only when that
        // action ends it.
        whenModal<qelContextDialog>(std::move(closing));
        const int code = dialog->ShowModal();
        // Ending the modal loop does not destroy the dialog, so it is destroyed here and the
        // pending events are pumped.
        dialog->Destroy();
        pumpEvents();
        return code;
    }
    static int pressOk(qelContextDialog* dialog)
    {
        return finish(dialog, [](qelContextDialog* shown) { click(shown, wxID_OK); });
    }
    // The close box.
    static int closeBox(qelContextDialog* dialog)
    {
        // Closing a modal dialog ends it with wxID_CANCEL, as the tests that use this expect.
        return finish(dialog, [](qelContextDialog* shown) { shown->Close(); });
    }

    // Every preset lives in the test's own scratch directory.
    std::string presetPath(const std::string& name) const { return scratch.file(name); }

    // Holds the queued answers and records each prompt asked and each error shown.
    ScriptedPrompts prompts;
    ScratchDirectory scratch;
    wxFrame* frame = nullptr;
};

TEST_F(ContextDialog, ANewDialogOnAnEmptyContextAcceptsAnEmptyContext)
{
    qelContextDialog* dialog = open();
    // A fresh dialog shows empty one-column lists, a blank text, the recursive box on and AUTO
    // among five compilers, and OK on it accepts an empty context.
    EXPECT_EQ(dialog->GetTitle(), "Context settings");
    for (int id : {qelContextDialog::ID_INCLUDE_LIST, qelContextDialog::ID_DEFINE_LIST}) {
        EXPECT_EQ(list(dialog, id)->GetItemCount(), 0);
        EXPECT_EQ(list(dialog, id)->GetColumnCount(), 1);
    }
    EXPECT_EQ(arguments(dialog)->GetValue(), "");
    EXPECT_TRUE(recursive(dialog)->GetValue());
    EXPECT_EQ(compiler(dialog)->GetValue(), "AUTO");
    EXPECT_EQ(compiler(dialog)->GetCount(), 5u);
    EXPECT_EQ(pressOk(dialog), wxID_OK);
    expectContext(*qelContextDialog::getContext(), qelParseContext());
}

TEST_F(ContextDialog, OkPutsTheOptionWordsInFrontOfTheArgumentsText)
{
    // Each case runs in a dialog of its own, so no option carries over from one case to the next.
    for (const ArgumentsCase& c : argumentsCases()) {
        SCOPED_TRACE(c.compiler + " [" + c.text + "]");
        qelContextDialog* dialog = open();
        setRecursive(dialog, c.recursive);
        choose(dialog, c.compiler);
        type(dialog, c.text);
        EXPECT_EQ(pressOk(dialog), wxID_OK);
        expectContext(*qelContextDialog::getContext(), makeContext({}, {}, c.arguments));
    }
}

TEST_F(ContextDialog, TheOptionsComeBackAtTheNextOpeningAndNeverIntoTheText)
{
    qelContextDialog* dialog = open();
    setRecursive(dialog, false);
    choose(dialog, "MSVC80");
    type(dialog, "-O2");
    EXPECT_EQ(pressOk(dialog), wxID_OK);
    // With the recursive box off, OK adds -fxmllocalscope; with any compiler but AUTO, it adds
    // --gcc-compiler and its name; each word comes after one blank, and the text follows them.
    const qelParseContext expected =
        makeContext({}, {}, " -fxmllocalscope --gcc-compiler MSVC80 -O2");
    expectContext(*qelContextDialog::getContext(), expected);

    // Confirming again and again neither moves the words into the text nor doubles them.
    for (int round = 0; round < 2; ++round) {
        dialog = open();
        // The options come back as the box and the choice, while the text holds only what was
        // typed.
        EXPECT_FALSE(recursive(dialog)->GetValue());
        EXPECT_EQ(compiler(dialog)->GetValue(), "MSVC80");
        EXPECT_EQ(arguments(dialog)->GetValue(), "-O2");
        EXPECT_EQ(pressOk(dialog), wxID_OK);
        expectContext(*qelContextDialog::getContext(), expected);
    }

    // Back to the defaults, and they stay too.
    dialog = open();
    setRecursive(dialog, true);
    choose(dialog, "AUTO");
    EXPECT_EQ(pressOk(dialog), wxID_OK);
    // The default options add no words, so only the blank and the text remain.
    expectContext(*qelContextDialog::getContext(), makeContext({}, {}, " -O2"));
    dialog = open();
    EXPECT_TRUE(recursive(dialog)->GetValue());
    EXPECT_EQ(compiler(dialog)->GetValue(), "AUTO");
    dialog->Destroy();
}

TEST_F(ContextDialog, NewEntriesGoOnTopAndReachTheContextInListOrder)
{
    // Each added entry goes on top of its list, so the lists and the context hold them in reverse
    // order of adding.
    qelContextDialog* dialog = open();
    addInclude(dialog, "/usr/include/a");
    addInclude(dialog, "/usr/include/b");
    addDefine(dialog, "ONE");
    addDefine(dialog, "-DTWO=2"); // kept as typed, -D and all
    addDefine(dialog, " three "); // not trimmed
    EXPECT_EQ(entries(dialog, qelContextDialog::ID_INCLUDE_LIST),
              (Strings{"/usr/include/b", "/usr/include/a"}));
    // Two directory prompts, then three define prompts; the third prompt asked is the first for a
    // define.
    ASSERT_EQ(prompts.asked.size(), 5u);
    EXPECT_EQ(prompts.asked[0].title, "Select a directory");
    EXPECT_EQ(prompts.asked[2].title, "Enter define (excluding the \"-D\")");
    EXPECT_EQ(pressOk(dialog), wxID_OK);
    const qelParseContext expected =
        makeContext({"/usr/include/b", "/usr/include/a"}, {" three ", "-DTWO=2", "ONE"}, "");
    expectContext(*qelContextDialog::getContext(), expected);

    // Shown in the same order at the next opening, and kept by OK without changes.
    for (int round = 0; round < 2; ++round) {
        dialog = open();
        EXPECT_EQ(entries(dialog, qelContextDialog::ID_INCLUDE_LIST), expected.includes);
        EXPECT_EQ(entries(dialog, qelContextDialog::ID_DEFINE_LIST), expected.defines);
        EXPECT_EQ(pressOk(dialog), wxID_OK);
        expectContext(*qelContextDialog::getContext(), expected);
    }
}

TEST_F(ContextDialog, CancelledOrEmptyAnswersAndRemoveWithoutSelectionChangeNothing)
{
    // Answers queued with false as their third argument stand for a prompt the user cancelled.
    qelContextDialog* dialog = open();
    addDefine(dialog, "KEEP");
    prompts.answer("/ignored", 0, false); // a cancelled directory chooser
    click(dialog, qelContextDialog::ID_ADD_INCLUDE);
    addInclude(dialog, "");
    prompts.answer("IGNORED", 0, false); // a cancelled text entry
    click(dialog, qelContextDialog::ID_ADD_DEFINE);
    addDefine(dialog, "");
    // The remove buttons with no row selected leave both lists alone.
    click(dialog, qelContextDialog::ID_REMOVE_DEFINE);
    click(dialog, qelContextDialog::ID_REMOVE_INCLUDE);
    EXPECT_EQ(entries(dialog, qelContextDialog::ID_INCLUDE_LIST), Strings{});
    EXPECT_EQ(entries(dialog, qelContextDialog::ID_DEFINE_LIST), Strings{"KEEP"});
    dialog->Destroy();
}

TEST_F(ContextDialog, RemoveDeletesTheSelectedEntryOfItsOwnList)
{
    // The dialog opens with these entries because it reads acceptedForm.
    qelParseContext start = makeContext({"i1", "i2"}, {"A", "B", "C"}, "");
    qelContextDialog::acceptedForm().entries = start;
    qelContextDialog* dialog = open();
    // Row 1 is B, so A and C remain; row 0 of the includes is i1.
    select(dialog, qelContextDialog::ID_DEFINE_LIST, 1);
    click(dialog, qelContextDialog::ID_REMOVE_DEFINE);
    EXPECT_EQ(entries(dialog, qelContextDialog::ID_DEFINE_LIST), (Strings{"A", "C"}));
    EXPECT_EQ(entries(dialog, qelContextDialog::ID_INCLUDE_LIST), start.includes);
    select(dialog, qelContextDialog::ID_INCLUDE_LIST, 0);
    click(dialog, qelContextDialog::ID_REMOVE_INCLUDE);
    EXPECT_EQ(pressOk(dialog), wxID_OK);
    expectContext(*qelContextDialog::getContext(), makeContext({"i2"}, {"A", "C"}, ""));
}

TEST_F(ContextDialog, AnEntryEditedInPlaceKeepsItsNewText)
{
    qelContextDialog::acceptedForm().entries = makeContext({"/old"}, {}, "");
    qelContextDialog* dialog = open();
    wxListCtrl* includes = list(dialog, qelContextDialog::ID_INCLUDE_LIST);
    // EditLabel opens the in-place editor on row 0 and answers it, or null when none opened.
    wxTextCtrl* editor = includes->EditLabel(0);
    ASSERT_NE(editor, nullptr);
    editor->SetValue("/new");
    wxKeyEvent enter(wxEVT_CHAR);
    enter.m_keyCode = WXK_RETURN;
    enter.SetEventObject(editor);
    // The Enter key ends the edit and keeps the new text; the pump lets the end of the edit reach
    // the list before OK reads it.
    editor->ProcessWindowEvent(enter);
    pumpEvents();
    EXPECT_EQ(pressOk(dialog), wxID_OK);
    expectContext(*qelContextDialog::getContext(), makeContext({"/new"}, {}, ""));
}

TEST_F(ContextDialog, ItsButtonsNeverReachTheMainWindowsCommandsOfTheSameNumbers)
{
    std::vector<int> heard;
    // An unhandled command event travels up through the parents, so the owner frame records any
    // button event that reaches it.
    frame->Bind(wxEVT_BUTTON, [&heard](wxCommandEvent& event) { heard.push_back(event.GetId()); });
    qelContextDialog* dialog = open();
    // Tries each number from the first to the last of the dialog's button numbers, clicking only
    // those that name a button.
    for (int id = qelContextDialog::ID_LOAD_PRESET; id <= qelContextDialog::ID_REMOVE_DEFINE;
         ++id) {
        if (dialog->FindWindow(id) && dynamic_cast<wxButton*>(dialog->FindWindow(id)))
            click(dialog, id); // every prompt is cancelled
    }
    // Four buttons open a prompt: load, save, add include and add define; no answer is queued, so
    // each is cancelled.
    EXPECT_EQ(prompts.asked.size(), 4u);
    EXPECT_EQ(heard, std::vector<int>{});
    EXPECT_EQ(pressOk(dialog), wxID_OK);
    EXPECT_EQ(heard, std::vector<int>{});
}

TEST_F(ContextDialog, ListColumnsSpanTheListsAfterAResize)
{
    // A define of 300 characters makes its column wider than the list.
    qelContextDialog::acceptedForm().entries = makeContext({"/i"}, {std::string(300, 'D')}, "");
    qelContextDialog* dialog = openToUse();
    wxListCtrl* includes = list(dialog, qelContextDialog::ID_INCLUDE_LIST);
    wxListCtrl* defines = list(dialog, qelContextDialog::ID_DEFINE_LIST);
    dialog->SetSize(700, 500);
    // Once the toolkit has laid the dialog out in its new size.
    EXPECT_TRUE(pumpUntil([includes] { return includes->GetClientSize().x > 600; }));
    pumpEvents();
    EXPECT_GE(includes->GetColumnWidth(0), includes->GetClientSize().x);
    // A long entry keeps its whole width.
    EXPECT_GT(defines->GetColumnWidth(0), includes->GetColumnWidth(0));
    dialog->Destroy();
}

TEST_F(ContextDialog, ClosingIsACancelThatChangesNothing)
{
    qelContextDialog* dialog = open();
    addInclude(dialog, "/kept");
    type(dialog, "-O1");
    EXPECT_EQ(pressOk(dialog), wxID_OK);
    // What the last OK accepted, which every way of closing must leave as it is.
    const qelParseContext before = *qelContextDialog::getContext();

    struct Case
    {
        const char* name;
        std::function<void(qelContextDialog*)> closing;
    };
    const Case cases[] = {
        {"close box", [](qelContextDialog* shown) { shown->Close(); }},
        // Esc does not press OK (the only button); the dialog stays until it is closed.
        {"Esc, then the close box",
         [](qelContextDialog* shown) {
             // Where a key pressed in the dialog goes first. Keys are not sent through the
             // display: other window tests share it.
             wxKeyEvent escape(wxEVT_CHAR_HOOK);
             // Sent to the dialog itself as a key hook event, the first place a key pressed in it
             // reaches.
             escape.m_keyCode = WXK_ESCAPE;
             escape.SetEventObject(shown);
             shown->ProcessWindowEvent(escape);
             pumpEvents();
             // Still modal after Esc, so Close is what ends it.
             EXPECT_TRUE(shown->IsModal());
             shown->Close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog = open();
        addInclude(dialog, "/dropped");
        addDefine(dialog, "DROPPED");
        // Every control is changed before closing, so that any of them kept would show below.
        setRecursive(dialog, false);
        choose(dialog, "MSVC60");
        type(dialog, "-O3");
        EXPECT_EQ(finish(dialog, c.closing), wxID_CANCEL);
        expectContext(*qelContextDialog::getContext(), before);

        // The next opening shows what the last OK accepted.
        dialog = open();
        EXPECT_EQ(entries(dialog, qelContextDialog::ID_INCLUDE_LIST), Strings{"/kept"});
        EXPECT_EQ(entries(dialog, qelContextDialog::ID_DEFINE_LIST), Strings{});
        EXPECT_EQ(arguments(dialog)->GetValue(), "-O1");
        EXPECT_TRUE(recursive(dialog)->GetValue());
        EXPECT_EQ(compiler(dialog)->GetValue(), "AUTO");
        dialog->Destroy();
    }
}

TEST_F(ContextDialog, ASavedPresetReloadsToTheSameDialog)
{
    // Every character that XML escapes, and a path that is not ASCII.
    const qelParseContext entries =
        makeContext({"/a&b/<c>", "/tmp/\xC3\xA4"}, {"Q='x'", "R=\"y\""}, " -DX=\"a&b\" '<q>'");
    qelContextDialog::acceptedForm().entries = entries;
    qelContextDialog* dialog = open();
    // The options are no part of a preset.
    setRecursive(dialog, false);
    choose(dialog, "MSVC80");
    const std::string path = presetPath("r\xC3\xA9glages.context");
    prompts.answer(path);
    click(dialog, qelContextDialog::ID_SAVE_PRESET);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, "Save context preset");
    EXPECT_EQ(prompts.asked[0].wildcard, "Context files (*.context)|*.context");
    // The save prompt asks before overwriting, and the open prompt below only takes a file that
    // exists.
    EXPECT_EQ(prompts.asked[0].style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_TRUE(prompts.errors.empty());
    // Escaped exactly once.
    EXPECT_EQ(readWholeFile(path),
              "<?xml version=\"1.0\" ?>\n"
              "<context_preset>\n"
              "  <include value=\"/a&amp;b/&lt;c&gt;\" />\n"
              "  <include value=\"/tmp/\xC3\xA4\" />\n"
              "  <define value=\"Q=&apos;x&apos;\" />\n"
              "  <define value=\"R=&quot;y&quot;\" />\n"
              "  <additional value=\"  -DX=&quot;a&amp;b&quot; &apos;&lt;q&gt;&apos;\" />\n"
              "</context_preset>\n");
    // Saving changes nothing outside the dialog.
    EXPECT_EQ(closeBox(dialog), wxID_CANCEL);
    // The context stays empty because no OK has happened in this test.
    expectContext(*qelContextDialog::getContext(), qelParseContext());

    // Cleared so that whatever the dialog shows next can only come from the loaded preset.
    qelContextDialog::acceptedForm() = qelContextForm();
    dialog = open();
    prompts.answer(path);
    click(dialog, qelContextDialog::ID_LOAD_PRESET);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].title, "Open context preset");
    EXPECT_EQ(prompts.asked[1].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // The arguments text shows with the blank that the preset holds in front of it.
    const std::string shown = " " + entries.additional;
    // readForm answers what the controls hold without accepting it.
    const qelContextForm loaded = dialog->readForm();
    expectContext(loaded.entries, makeContext(entries.includes, entries.defines, shown));
    // The options keep the defaults of a fresh dialog, since a preset holds none.
    EXPECT_TRUE(loaded.recursive);
    EXPECT_EQ(loaded.compiler, "AUTO");
    EXPECT_EQ(arguments(dialog)->GetValue(), wxString::FromUTF8(shown.c_str()));
    EXPECT_EQ(pressOk(dialog), wxID_OK);
    // Loading shows both blanks, and OK puts one more in front: three in all.
    expectContext(*qelContextDialog::getContext(),
                  makeContext(entries.includes, entries.defines, " " + shown));
}

// Names and arguments that are not UTF-8 (a directory picked in the chooser, entries and
// arguments of an accepted context) reach the context byte for byte, the arguments through
// the toolkit's own text field. A preset saves and loads under such a name.
TEST_F(ContextDialog, BytesThatAreNotUtf8ReachTheContextUnchanged)
{
    // The \xE9 and \xFF bytes are not valid UTF-8 alone.
    const qelParseContext accepted =
        makeContext({"/opt/\xE9t\xE9"}, {"NAME=\xE9"}, "-I/tmp/caf\xE9 -DX=\xFF");
    qelContextDialog::acceptedForm().entries = accepted;
    qelContextDialog* dialog = open();
    const std::string picked = "/usr/include/caf\xE9";
    addInclude(dialog, picked);
    EXPECT_EQ(pressOk(dialog), wxID_OK);
    // The picked directory goes on top of the accepted one, and OK puts its blank in front of the
    // arguments.
    expectContext(
        *qelContextDialog::getContext(),
        makeContext({picked, accepted.includes[0]}, accepted.defines, " " + accepted.additional));

    const qelParseContext saved = makeContext({"/usr/include/kept"}, {"K=1"}, "-O2");
    qelContextDialog::acceptedForm().entries = saved;
    dialog = open();
    // A preset file name that is not valid UTF-8 either.
    const std::string preset = presetPath("r\xE9glages.context");
    prompts.answer(preset);
    click(dialog, qelContextDialog::ID_SAVE_PRESET);
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_TRUE(fileExists(preset));
    dialog->Destroy();
    // Emptied so that the entries shown after loading can only come from the file.
    qelContextDialog::acceptedForm().entries = qelParseContext();
    dialog = open();
    prompts.answer(preset);
    click(dialog, qelContextDialog::ID_LOAD_PRESET);
    // A saved preset holds the arguments after their one leading blank and shows it again.
    expectContext(dialog->readForm().entries,
                  makeContext(saved.includes, saved.defines, " " + saved.additional));
    dialog->Destroy();
}

TEST_F(ContextDialog, LoadingReplacesTheEntriesAndKeepsTheOptions)
{
    const std::string first = presetPath("first.context");
    const std::string second = presetPath("second.context");
    writeWholeFile(first, "<?xml version=\"1.0\" ?>\n<context_preset>\n"
                          "  <include value=\"one\" />\n  <include value=\"two\" />\n"
                          "  <define value=\"D1\" />\n  <additional value=\"-first\" />\n"
                          "</context_preset>\n");
    writeWholeFile(second, "<?xml version=\"1.0\" ?>\n<context_preset>\n"
                           "  <include value=\"three\" />\n  <additional value=\"-second\" />\n"
                           "</context_preset>\n");
    qelContextDialog* dialog = open();
    addDefine(dialog, "TYPED");
    setRecursive(dialog, false);
    choose(dialog, "MSVC71");
    // The second load replaces all that the first one and the typing put in the lists and the
    // text.
    for (const std::string& path : {first, second}) {
        prompts.answer(path);
        click(dialog, qelContextDialog::ID_LOAD_PRESET);
    }
    EXPECT_EQ(entries(dialog, qelContextDialog::ID_INCLUDE_LIST), Strings{"three"});
    EXPECT_EQ(entries(dialog, qelContextDialog::ID_DEFINE_LIST), Strings{});
    EXPECT_EQ(list(dialog, qelContextDialog::ID_INCLUDE_LIST)->GetColumnCount(), 1);
    EXPECT_EQ(list(dialog, qelContextDialog::ID_DEFINE_LIST)->GetColumnCount(), 1);
    EXPECT_EQ(arguments(dialog)->GetValue(), "-second");
    // The options stay as set, since neither preset holds any.
    EXPECT_FALSE(recursive(dialog)->GetValue());
    EXPECT_EQ(compiler(dialog)->GetValue(), "MSVC71");
    // Loading does not touch the context: only OK does.
    expectContext(*qelContextDialog::getContext(), qelParseContext());
    EXPECT_EQ(pressOk(dialog), wxID_OK);
    // The option words, then the text of the second preset.
    expectContext(*qelContextDialog::getContext(),
                  makeContext({"three"}, {}, " -fxmllocalscope --gcc-compiler MSVC71 -second"));
}

TEST_F(ContextDialog, AFailedOrCancelledLoadLeavesTheDialogAsItWas)
{
    const std::string broken = presetPath("broken.context");
    // Well-formed XML with an element that no preset has.
    writeWholeFile(broken, "<?xml version=\"1.0\" ?>\n<context_preset>\n"
                           "  <include value=\"half\" />\n  <bogus />\n</context_preset>\n");
    qelContextDialog::acceptedForm().entries = makeContext({"i"}, {"d"}, "-a");
    qelContextDialog* dialog = open();
    prompts.answer(broken);
    click(dialog, qelContextDialog::ID_LOAD_PRESET);
    // Loading such a file shows no error and leaves the dialog's entries as they were.
    EXPECT_TRUE(prompts.errors.empty()) << "a file that is no preset";
    // A file that cannot be opened says the system's reason.
    const std::string missing = presetPath("missing.context");
    prompts.answer(missing);
    click(dialog, qelContextDialog::ID_LOAD_PRESET);
    ASSERT_EQ(prompts.errors.size(), 1u);
    // The reason after the colon is the system's text for the failed open.
    EXPECT_EQ(prompts.errors[0].message,
              "cannot read the context preset \"" + missing + "\": No such file or directory");
    // A cancelled load neither changes the entries nor shows another error.
    prompts.answer(broken, 0, false);
    click(dialog, qelContextDialog::ID_LOAD_PRESET);
    expectContext(dialog->readForm().entries, makeContext({"i"}, {"d"}, "-a"));
    EXPECT_EQ(prompts.errors.size(), 1u);
    dialog->Destroy();
}

// A preset that is refused unread, or is no XML, says why, and leaves the dialog as it was: a
// FIFO would block the window forever, a huge preset freeze it.
TEST_F(ContextDialog, ARefusedPresetSaysWhyWhenItsLoadButtonIsClicked)
{
    const std::string fifo = presetPath("fifo.context");
    // Opening a FIFO for reading waits for a writer, so the dialog must refuse it before reading.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = presetPath("large.context");
    // The value alone is 1 << 20 = 1048576 bytes, so the whole file is over the limit that the
    // reason names.
    writeWholeFile(large, "<?xml version=\"1.0\" ?>\n<context_preset>\n  <additional value=\"" +
                              std::string(1 << 20, 'x') + "\" />\n</context_preset>\n");
    const std::string truncated = presetPath("truncated.context");
    // The attribute value is never closed, so the XML parser fails and its line and column reach
    // the message.
    writeWholeFile(truncated, "<?xml version=\"1.0\" ?>\n<context_preset>\n  <include value=\"a");
    const struct
    {
        std::string path;
        std::string reason;
    } cases[] = {{fifo, "not a regular file"},
                 {large, "larger than 1048576 bytes"},
                 {truncated, "line 3, column 20: AttValue: ' expected"}};
    qelContextDialog::acceptedForm().entries = makeContext({"i"}, {"d"}, "-a");
    qelContextDialog* dialog = open();
    wxWindow* load = dialog->FindWindow(qelContextDialog::ID_LOAD_PRESET);
    ASSERT_NE(load, nullptr);
    RealInput input;
    // The pointer is moved over the load button once; each click below happens where it rests.
    input.hover(load);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        prompts.answer(c.path);
        // The click arrives through the display, so the test waits for one error more than before
        // it.
        const size_t shown = prompts.errors.size();
        input.click();
        ASSERT_TRUE(pumpUntil([this, shown] { return prompts.errors.size() > shown; }));
        EXPECT_EQ(prompts.errors.back().message,
                  "cannot read the context preset \"" + c.path + "\": " + c.reason);
        expectContext(dialog->readForm().entries, makeContext({"i"}, {"d"}, "-a"));
    }
    dialog->Destroy();
}

TEST_F(ContextDialog, AFailedSaveIsReportedAndACancelledOneWritesNothing)
{
    qelContextDialog* dialog = open();
    addInclude(dialog, "/inc");

    prompts.answer(presetPath("cancelled.context"), 0, false);
    click(dialog, qelContextDialog::ID_SAVE_PRESET);
    // A cancelled save prompt writes no file and shows no error.
    EXPECT_FALSE(fileExists(presetPath("cancelled.context")));
    EXPECT_TRUE(prompts.errors.empty());

    // The directory does not exist, so opening the file for writing fails with the system's
    // reason.
    const std::string unwritable = presetPath("no-such-directory/p.context");
    prompts.answer(unwritable);
    click(dialog, qelContextDialog::ID_SAVE_PRESET);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0].title, "error");
    EXPECT_EQ(prompts.errors[0].message,
              "cannot write the context preset \"" + unwritable + "\": No such file or directory");

    // A text that XML cannot hold is refused before anything is written.
    type(dialog, "-DBELL=\a");
    const std::string refused = presetPath("refused.context");
    prompts.answer(refused);
    click(dialog, qelContextDialog::ID_SAVE_PRESET);
    EXPECT_EQ(prompts.errors.size(), 2u);
    // Refused before the file is opened, so it is not created.
    EXPECT_FALSE(fileExists(refused));
    dialog->Destroy();
}

// The dialog worked through the display: the pointer clicks the controls where the screen
// shows them, and the keys go to the control that has the focus.
class ContextDialogByHand : public ContextDialog
{
protected:
    void SetUp() override
    {
        ContextDialog::SetUp();
        // Made once the toolkit runs, so that they drive the display through XTest.
        simulator = std::make_unique<wxUIActionSimulator>();
        // Moves the real pointer, so the clicks below reach the controls through the display.
        input = std::make_unique<RealInput>();
    }

    // A click in the middle of the control, once the toolkit has seen the pointer arrive.
    void clickOn(wxWindow* control)
    {
        // A missing control stops the test here rather than in the input code.
        ASSERT_NE(control, nullptr);
        input->hover(control);
        input->click();
    }

    // Types the text at the end of the arguments text, where a click into it and Ctrl+End put
    // the caret; answers what the field shows then.
    std::string typeAtTheEnd(qelContextDialog* dialog, const char* text)
    {
        wxTextCtrl* field = arguments(dialog);
        clickOn(field);
        // Keys go to the focused window, so typing waits until the field has the focus.
        EXPECT_TRUE(pumpUntil([field] { return wxWindow::FindFocus() == field; }));
        // Ctrl+End puts the caret after the last character, even in a text that fills the field.
        simulator->Char(WXK_END, wxMOD_CONTROL);
        pumpEvents();
        // Computed before the keys are sent, from what the field holds now.
        const wxString expected = field->GetValue() + wxString::FromUTF8(text);
        simulator->Text(text);
        // Typed keys arrive through the display later, so the test waits until the field shows all
        // of them.
        EXPECT_TRUE(pumpUntil([field, &expected] { return field->GetValue() == expected; }))
            << "the field ends in \"" << field->GetValue().Right(20) << "\"";
        return field->GetValue().utf8_string();
    }

    std::unique_ptr<wxUIActionSimulator> simulator;
    std::unique_ptr<RealInput> input;
};

// Long texts compared without printing them whole.
::testing::AssertionResult sameText(const std::string& seen, const std::string& wanted)
{
    // Equal texts pass without printing anything.
    if (seen == wanted)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "a text of " << seen.size() << " bytes, not " << wanted.size() << ", ending in \""
           << seen.substr(seen.size() - std::min<size_t>(seen.size(), 20)) << "\"";
}

// A one-line GTK text field holds 65,534 characters and cuts the rest without a word.
TEST_F(ContextDialogByHand, ArgumentsLongerThanAOneLineFieldHoldsAreKeptWhole)
{
    // The value is 8 + 70000 = 70008 characters, more than the 65534 that the comment above names.
    const std::string value = " -DLONG=" + std::string(70000, 'x');
    const std::string preset = presetPath("long.context");
    writeWholeFile(preset, "<?xml version=\"1.0\" ?>\n<context_preset>\n  <additional value=\"" +
                               value + "\" />\n</context_preset>\n");
    qelContextDialog* dialog = openToUse();
    prompts.answer(preset);
    clickOn(dialog->FindWindow(qelContextDialog::ID_LOAD_PRESET));
    // The whole value reaches the field through loading.
    EXPECT_TRUE(sameText(arguments(dialog)->GetValue().utf8_string(), value));

    // Typed at the end, so only the last characters of the field change.
    const std::string typed = typeAtTheEnd(dialog, " -g");
    EXPECT_TRUE(sameText(typed, value + " -g"));
    saveScreenshot(dialog, "contextdialog");
    // Saved again, the preset keeps all of it; the parse gets all of it.
    const std::string again = presetPath("again.context");
    prompts.answer(again);
    clickOn(dialog->FindWindow(qelContextDialog::ID_SAVE_PRESET));
    qelContextPreset saved;
    // The file is read back through the preset loader, which answers false when it fails.
    ASSERT_TRUE(saved.load(again.c_str()));
    // The file holds the text after the one blank that saving puts in front.
    EXPECT_TRUE(sameText(saved.getContext().additional, " " + typed));
    clickOn(dialog->FindWindow(wxID_OK));
    // OK puts a blank in front of the text as well.
    EXPECT_TRUE(sameText(qelContextDialog::getContext()->additional, " " + typed));
    EXPECT_TRUE(prompts.errors.empty());
    dialog->Destroy();
}

// Stored presets hold the arguments text after one blank, escaped once, and a loaded preset
// shows it with that blank.
TEST_F(ContextDialogByHand, APresetHoldsTheArgumentsAfterOneBlankAndShowsThemWithIt)
{
    qelContextDialog* dialog = openToUse();
    // Typed into an empty field, the text holds exactly what was typed.
    EXPECT_EQ(typeAtTheEnd(dialog, "-DX=\"y\""), "-DX=\"y\"");
    const std::string first = presetPath("first.context");
    prompts.answer(first);
    clickOn(dialog->FindWindow(qelContextDialog::ID_SAVE_PRESET));
    EXPECT_EQ(readWholeFile(first), "<?xml version=\"1.0\" ?>\n<context_preset>\n"
                                    "  <additional value=\" -DX=&quot;y&quot;\" />\n"
                                    "</context_preset>\n");

    prompts.answer(first);
    clickOn(dialog->FindWindow(qelContextDialog::ID_LOAD_PRESET));
    // The loaded text shows the blank that the file holds in front of it.
    EXPECT_EQ(arguments(dialog)->GetValue(), " -DX=\"y\"");
    const std::string second = presetPath("second.context");
    prompts.answer(second);
    clickOn(dialog->FindWindow(qelContextDialog::ID_SAVE_PRESET));
    // Saved again, the text already begins with a blank, so the file holds two.
    EXPECT_NE(readWholeFile(second).find("<additional value=\"  -DX=&quot;y&quot;\" />"),
              std::string::npos)
        << readWholeFile(second);
    dialog->Destroy();
}

} // namespace

#include "gui/drawnframe.h"
#include "gui/mainwindow.h"
#include "gui/mainwindowfixture.h"
#include "gui/openedfile.h"
#include "gui/realinput.h"
#include "gui/scriptedprompts.h"

#include "applicationdata.h"
#include "column.h"
#include "gui/colorprofileview.h"
#include "gui/textcodeview.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/slider.h>

#include <memory>
#include <string>

namespace {

// The main window as the program opens it, with two columns, driven by a user's keys: the
// canvas has the keyboard focus from the start, and the pointer rests over the window.
class Shortcuts : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        first = std::make_unique<OpenedFile>(data(), scratch.file("a.cpp"), tallSourceText());
        second = std::make_unique<OpenedFile>(data(), scratch.file("b.cpp"), tallSourceText());
        ASSERT_TRUE(pumpUntil([this] { return window->canvas->isGLInitialised(); }));
        pumpEvents();
        input = std::make_unique<RealInput>();
    }

    void TearDown() override
    {
        input.reset();
        MainWindowTest::TearDown();
    }

    // A point in the text area of a column.
    wxPoint inColumn(int column) const
    {
        const int width = window->canvas->getColumnWidth();
        return wxPoint(column * width + width / 2, window->canvas->GetClientSize().y / 2);
    }

    // Presses the key with the pointer over the column, which the canvas's keys act on.
    void pressOverColumn(int column, int key, int modifiers = wxMOD_NONE)
    {
        input->moveTo(window->canvas, inColumn(column));
        input->press(key, modifiers);
    }

    int offset(int column)
    {
        return data().columnControl.getColumn(static_cast<unsigned>(column))->verticalOffset;
    }

    ScriptedPrompts prompts; // every question is cancelled
    std::unique_ptr<OpenedFile> first;
    std::unique_ptr<OpenedFile> second;
    std::unique_ptr<RealInput> input;
};

// The menus' shortcuts, pressed while the canvas has the focus as it has from the start,
// reach the commands of their items; the canvas keeps the focus.
TEST_F(Shortcuts, MenuShortcutsReachTheirCommandsFromTheCanvas)
{
    ASSERT_EQ(wxWindow::FindFocus(), window->canvas);
    const struct
    {
        const char* name;
        int key;
        const char* question; // the chooser the command opens
    } asking[] = {
        {"Ctrl+O", 'o', "Open source file"},
        {"Ctrl+L", 'l', "Open pre-parsed file"},
        {"Ctrl+S", 's', "Save visualization"},
    };
    for (const auto& shortcut : asking) {
        SCOPED_TRACE(shortcut.name);
        const size_t asked = prompts.asked.size();
        pressOverColumn(0, shortcut.key, wxMOD_CONTROL);
        ASSERT_TRUE(pumpUntil([&] { return prompts.asked.size() == asked + 1; }));
        EXPECT_EQ(prompts.asked.back().title, shortcut.question);
        EXPECT_EQ(wxWindow::FindFocus(), window->canvas);
    }

    // A click on a column's header selects its file; Ctrl+F4 closes the selected files.
    input->click(window->canvas, wxPoint(inColumn(0).x, 10));
    ASSERT_TRUE(pumpUntil([this] { return data().selection.getFileCount() == 1; }));
    pressOverColumn(1, WXK_F4, wxMOD_CONTROL);
    ASSERT_TRUE(pumpUntil([this] { return data().columnControl.getColumnCount() == 1; }));
    EXPECT_EQ(data().columnControl.getColumn(0)->fileNode, second->file);
    EXPECT_EQ(data().selection.getFileCount(), 0);
}

TEST_F(Shortcuts, AltF4EndsTheProgram)
{
    ASSERT_EQ(wxWindow::FindFocus(), window->canvas);
    pressOverColumn(0, WXK_F4, wxMOD_ALT);
    EXPECT_TRUE(pumpUntil([] { return wxTopLevelWindows.empty(); }));
    EXPECT_EQ(qelMainWindow::instance, nullptr);
}

// The canvas's own keys still scroll the column under the pointer, also after a click has
// selected a construct (which turns the notebook to the log), and Escape empties the selection;
// the other column stays.
TEST_F(Shortcuts, CanvasKeysStillScrollTheColumnUnderThePointer)
{
    // The class on the first line of the second file.
    const int header = appVarTable.getInt("visColumnHeaderHeight");
    input->click(window->canvas, wxPoint(inColumn(1).x - inColumn(0).x + 3, header + 5));
    ASSERT_TRUE(pumpUntil([this] { return data().selection.getSyntaxNodeCount() == 1; }));
    pumpEvents();

    const int line = window->canvas->getColumnFont().getHeight();
    const int page = window->canvas->getTextAreaHeight() - line;
    const struct
    {
        const char* name;
        int key;
        int moved; // pixels, down the text
    } keys[] = {
        {"Page Down", WXK_PAGEDOWN, page},
        {"Down", WXK_DOWN, line},
        {"Up", WXK_UP, -line},
        {"Page Up", WXK_PAGEUP, -page},
    };
    int expected = 0;
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        expected += key.moved;
        pressOverColumn(1, key.key);
        EXPECT_TRUE(pumpUntil([&] { return offset(1) == expected; }))
            << "at " << offset(1) << " instead of " << expected;
        EXPECT_EQ(offset(0), 0);
    }
    pressOverColumn(0, WXK_ESCAPE);
    EXPECT_TRUE(pumpUntil([this] { return data().selection.getSyntaxNodeCount() == 0; }));
}

// Home and End, alone, with Ctrl or on the keypad, are none of the canvas's keys: they move no
// column and no scroll bar, and the canvas's picture stays as it was. A shortcut pressed after them
// shows that they have been handled.
TEST_F(Shortcuts, HomeAndEndLeaveTheCanvasAsItWas)
{
    const int page =
        window->canvas->getTextAreaHeight() - window->canvas->getColumnFont().getHeight();
    pressOverColumn(1, WXK_PAGEDOWN);
    ASSERT_TRUE(pumpUntil([&] { return offset(1) == page; }));
    pumpEvents();
    const std::vector<unsigned char> picture = drawnFrame(window->canvas);
    const int vertical = window->canvas->GetScrollPos(wxVERTICAL);
    const struct
    {
        const char* name;
        KeyPress key;
    } keys[] = {{"Home", {WXK_HOME, wxMOD_NONE}},
                {"End", {WXK_END, wxMOD_NONE}},
                {"Ctrl+Home", {WXK_HOME, wxMOD_CONTROL}},
                {"Ctrl+End", {WXK_END, wxMOD_CONTROL}},
                {"Home on the keypad", {WXK_NUMPAD_HOME, wxMOD_NONE}},
                {"End on the keypad", {WXK_NUMPAD_END, wxMOD_NONE}}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        pressOverColumn(1, key.key.key, key.key.modifiers);
        const size_t asked = prompts.asked.size();
        input->press('o', wxMOD_CONTROL);
        ASSERT_TRUE(pumpUntil([&] { return prompts.asked.size() == asked + 1; }));
        pumpEvents();
        EXPECT_EQ(offset(0), 0);
        EXPECT_EQ(offset(1), page);
        EXPECT_EQ(window->canvas->GetScrollPos(wxVERTICAL), vertical);
        EXPECT_EQ(window->canvas->GetScrollPos(wxHORIZONTAL), 0);
        EXPECT_TRUE(drawnFrame(window->canvas) == picture) << "the picture changed";
    }
}

// Wherever else the focus is, a shortcut reaches its command too.
TEST_F(Shortcuts, MenuShortcutsReachTheirCommandsWhateverHasTheFocus)
{
    wxWindow* const focused[] = {window->colorTree, window->textAlphaSlider, window->codeView};
    for (wxWindow* target : focused) {
        SCOPED_TRACE(target->GetClassInfo()->GetClassName());
        target->SetFocus();
        ASSERT_TRUE(pumpUntil([target] { return wxWindow::FindFocus() == target; }));
        const size_t asked = prompts.asked.size();
        pressOverColumn(0, 'o', wxMOD_CONTROL);
        ASSERT_TRUE(pumpUntil([&] { return prompts.asked.size() == asked + 1; }));
        EXPECT_EQ(prompts.asked.back().title, "Open source file");
    }
}

} // namespace

// The main window's view commands: the View toggles, the cursor tools, reset, and the two
// child frames that the settings and file-list tools open.
#include "applicationdata.h"
#include "gui/filewindow.h"
#include "gui/mainwindow.h"
#include "gui/mainwindowfixture.h"
#include "gui/outputtabview.h"
#include "gui/openedfile.h"
#include "gui/scriptedprompts.h"
#include "gui/settingswindow.h"
#include "textbuffer.h"
#include "pipeline/scratchdirectory.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

namespace {

class ViewCommands : public MainWindowTest
{
protected:
    // The menu command with the id, as a check item with the state sends it.
    void command(int id, bool checked = false)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetInt(checked);
        window->ProcessWindowEvent(event);
        pumpEvents();
    }

    // A click on a tool: GTK turns a check tool over first, then the tool bar reports it.
    void clickTool(int id)
    {
        wxToolBar* bar = window->GetToolBar();
        bool state = bar->GetToolState(id);
        if (bar->FindById(id)->CanBeToggled()) {
            state = !state;
            bar->ToggleTool(id, state);
        }
        bar->OnLeftClick(id, state);
        pumpEvents();
    }

    // The cursor tools that are on, as their labels.
    std::string cursorToolsOn() const
    {
        std::string on;
        for (int id : {ID_CURSOR_NORMAL, ID_CURSOR_SPOTLIGHT, ID_CURSOR_SYNTACTIC})
            if (window->GetToolBar()->GetToolState(id))
                on += (on.empty() ? "" : " ") +
                      window->GetToolBar()->FindById(id)->GetLabel().ToStdString();
        return on;
    }
};

TEST_F(ViewCommands, CodeViewToggleSplitsAndUnsplitsTheCanvasAndNotebook)
{
    command(ID_VIEW_CODE, false);
    EXPECT_FALSE(appVarTable.getBool("uiDisplayCode"));
    EXPECT_FALSE(window->innerSplitter->IsSplit());
    EXPECT_EQ(window->innerSplitter->GetWindow1(), window->canvas);
    command(ID_VIEW_CODE, true);
    EXPECT_TRUE(appVarTable.getBool("uiDisplayCode"));
    EXPECT_TRUE(window->innerSplitter->IsSplit());
    EXPECT_EQ(window->innerSplitter->GetWindow2(), window->notebook);
}

TEST_F(ViewCommands, OptionsPanelToggleHidesItAndShowsItAgainAtItsLastWidth)
{
    // The width that the sash was last dragged to, wider than the panel needs.
    const int width = window->outerSplitter->GetSashPosition() + 40;
    appVarTable.setInt("uiDisplayOptionsPanelHeight", width);
    command(ID_VIEW_OPTIONS, false);
    EXPECT_FALSE(appVarTable.getBool("uiDisplayOptionsPanel"));
    EXPECT_FALSE(window->outerSplitter->IsSplit());
    EXPECT_EQ(window->outerSplitter->GetWindow1(), window->innerSplitter);
    EXPECT_FALSE(window->optionsPanel->IsShown());
    EXPECT_TRUE(window->innerSplitter->IsShown());
    EXPECT_TRUE(window->canvas->IsShownOnScreen());

    command(ID_VIEW_OPTIONS, true);
    EXPECT_TRUE(appVarTable.getBool("uiDisplayOptionsPanel"));
    EXPECT_TRUE(window->outerSplitter->IsSplit());
    EXPECT_EQ(window->outerSplitter->GetWindow1(), window->optionsPanel);
    EXPECT_EQ(window->outerSplitter->GetWindow2(), window->innerSplitter);
    EXPECT_EQ(window->outerSplitter->GetSashPosition(), width);
    EXPECT_TRUE(window->optionsPanel->IsShown());
}

TEST_F(ViewCommands, ColumnLayoutToggleSetsItsVariable)
{
    for (bool on : {true, false}) {
        command(ID_VIEW_COLUMN_LAYOUT, on);
        EXPECT_EQ(appVarTable.getBool("uiDisplayColumnLayout"), on);
    }
}

// Exactly one cursor tool is on after any clicks; clicking the one that is on keeps it on.
TEST_F(ViewCommands, OneCursorToolAtATime)
{
    const struct
    {
        const char* name;
        std::vector<int> clicks;
        const char* on;
        int mode;
    } cases[] = {
        {"at start", {}, "Select", 0},
        {"Spot", {ID_CURSOR_SPOTLIGHT}, "Spot", 1},
        {"Spot twice", {ID_CURSOR_SPOTLIGHT, ID_CURSOR_SPOTLIGHT}, "Spot", 1},
        {"Select while on", {ID_CURSOR_NORMAL}, "Select", 0},
        {"Spot then Layer", {ID_CURSOR_SPOTLIGHT, ID_CURSOR_SYNTACTIC}, "Layer", 2},
        {"Layer then Select", {ID_CURSOR_SYNTACTIC, ID_CURSOR_NORMAL}, "Select", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clickTool(ID_CURSOR_NORMAL); // back to the start, whatever was on
        for (int id : c.clicks)
            clickTool(id);
        EXPECT_EQ(cursorToolsOn(), c.on);
        EXPECT_EQ(appVarTable.getInt("appCursorMode"), c.mode);
        // The options panel shows the spotlight's settings in its mode only.
        EXPECT_EQ(window->cursorSizerAttached, c.mode == 1);
        EXPECT_EQ(window->cursorBox->IsShown(), c.mode == 1);
    }
}

TEST_F(ViewCommands, ResetPutsEveryColumnAtItsTopAndTheZoomAtTen)
{
    std::string text;
    for (int line = 0; line < 300; ++line)
        text += "int line" + std::to_string(line) + ";\n";
    OpenedFile first(data(), scratch.file("first.cpp"), text);
    OpenedFile second(data(), scratch.file("second.cpp"), text);
    qelGLTextDisplay* canvas = window->canvas;
    ASSERT_TRUE(pumpUntil([canvas] { return canvas->isGLInitialised(); }));
    canvas->zoom(4);
    for (int i = 0; i < 2; ++i)
        canvas->scrollColumn(canvas->getColumn(i), 200 * (i + 1));
    pumpEvents();
    ASSERT_EQ(appVarTable.getInt("appColumnZoom"), 14);
    ASSERT_GT(canvas->getColumn(1)->verticalOffset, 0);

    command(ID_RESET_VISUALIZATION);
    EXPECT_EQ(appVarTable.getInt("appColumnZoom"), 10);
    EXPECT_EQ(canvas->getColumnFont().getHeight(), 10);
    EXPECT_EQ(window->columnZoomSlider->GetValue(), 10);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(canvas->getColumn(i)->verticalOffset, 0) << i;
    EXPECT_EQ(canvas->GetScrollPos(wxVERTICAL), 0);
}

// The settings window and the browser, each as the command opens it.
struct ChildFrame
{
    const char* name;
    int command;
    wxFrame* (*instance)();
    const char* title;
};

void PrintTo(const ChildFrame& frame, std::ostream* out)
{
    *out << frame.name;
}

const ChildFrame childFrames[] = {
    {"Settings", ID_SETTINGS, [] { return static_cast<wxFrame*>(qelSettingsWindow::instance); },
     "Preferences"},
    {"FileList", ID_FILE_LIST, [] { return static_cast<wxFrame*>(qelFileWindow::instance); },
     "Include file(s)"},
};

class ChildFrames : public ViewCommands, public ::testing::WithParamInterface<ChildFrame>
{
};

TEST_P(ChildFrames, CommandOpensOneAndRaisesItAgain)
{
    command(GetParam().command);
    wxFrame* frame = GetParam().instance();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), GetParam().title);
    EXPECT_EQ(frame->GetParent(), window);
    EXPECT_TRUE(pumpUntil([frame] { return onScreen(frame); }));
    frame->Hide();
    command(GetParam().command);
    EXPECT_EQ(GetParam().instance(), frame);
    EXPECT_TRUE(frame->IsShown());
    int frames = 0;
    for (wxWindow* top : wxTopLevelWindows)
        frames += top->GetLabel() == GetParam().title;
    EXPECT_EQ(frames, 1);
}

// The frames number their controls as the main window numbers its commands: none of their
// command events may reach the main window's handlers.
TEST_P(ChildFrames, CommandsInsideDoNotReachTheMainWindow)
{
    ScriptedPrompts prompts;
    command(GetParam().command);
    wxWindow* inside = GetParam().instance()->GetChildren().front();
    for (int id : {ID_OPEN_VISUALIZATION, ID_SAVE_VISUALIZATION, ID_OPEN_SOURCE}) {
        wxCommandEvent event(wxEVT_MENU, id);
        inside->ProcessWindowEvent(event);
    }
    pumpEvents();
    EXPECT_TRUE(prompts.asked.empty()) << prompts.asked.front().title;
}

// Destroyed with the main window, a frame leaves no pointer behind; the models notify on
// without reaching it (the sanitizers watch).
TEST_P(ChildFrames, GoWithTheMainWindow)
{
    OpenedFile shown(data(), scratch.file("shown.cpp"), "int shown;\n");
    command(GetParam().command);
    ASSERT_NE(GetParam().instance(), nullptr);
    window->Close();
    window = nullptr;
    EXPECT_TRUE(pumpUntil([] { return wxTopLevelWindows.empty(); }));
    EXPECT_EQ(GetParam().instance(), nullptr);
    OpenedFile later(data(), scratch.file("later.cpp"), "int later;\n");
    data().columnSelection.column = 0;
    data().columnSelection.setChanged();
    data().columnSelection.notify();
    data().columnControl.removeColumn(0);
    pumpEvents();
}

INSTANTIATE_TEST_SUITE_P(Cases, ChildFrames, ::testing::ValuesIn(childFrames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewCommands, SettingsListTheNineVisibleVariables)
{
    command(ID_SETTINGS);
    auto* list = static_cast<wxListBox*>(
        wxWindow::FindWindowById(qelSettingsWindow::ID_VARIABLES, qelSettingsWindow::instance));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 9u);
}

// A parsed file whose header has syntax of its own, with only the main file shown.
TEST_F(ViewCommands, DisplayInTheBrowserOpensAColumnOnTheCanvas)
{
    OpenedFile opened(data(), scratch.file("main.cpp"), "#include \"util.h\"\nint m;\n",
                      scratch.file("util.h"), "int u;\n");
    xml_file_node_s* header = opened.header;
    command(ID_FILE_LIST);
    qelFileWindow* browser = qelFileWindow::instance;
    ASSERT_TRUE(browser->selectFile(header));
    auto* display =
        static_cast<wxButton*>(wxWindow::FindWindowById(qelFileWindow::ID_DISPLAY, browser));
    wxCommandEvent click(wxEVT_BUTTON, qelFileWindow::ID_DISPLAY);
    click.SetEventObject(display);
    display->ProcessWindowEvent(click);
    pumpEvents();
    ASSERT_EQ(data().columnControl.getColumnCount(), 2);
    const qelColumn* column = window->canvas->getColumn(1);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->fileNode, header);
    EXPECT_STREQ(column->textBuffer->getLine(0), "int u;");

    // The new column rebuilt the browser with nothing selected; the main window selects the
    // main file of a column's unit in it.
    auto* tree =
        static_cast<wxTreeCtrl*>(wxWindow::FindWindowById(qelFileWindow::ID_TREE, browser));
    auto selectedFile = [tree]() -> const xml_file_node_s* {
        const wxTreeItemId item = tree->GetSelection();
        if (!item.IsOk() || !tree->IsSelected(item))
            return nullptr;
        const auto* entry = static_cast<wxIncludeTreeItemData*>(tree->GetItemData(item));
        return entry ? entry->fileNode : nullptr; // the hidden root has no data
    };
    EXPECT_EQ(selectedFile(), nullptr);
    window->selectColumnFile(1);
    EXPECT_EQ(selectedFile(), opened.file);
    window->selectColumnFile(2); // no such column
    EXPECT_EQ(selectedFile(), opened.file);
}

TEST_F(ViewCommands, SoleColumnOfAFile)
{
    OpenedFile first(data(), scratch.file("first.cpp"), "int f;\n");
    OpenedFile second(data(), scratch.file("second.cpp"), "int s;\n");
    EXPECT_TRUE(window->isSoleColumnOfFile(first.file, 0));
    EXPECT_FALSE(window->isSoleColumnOfFile(first.file, 1));
    EXPECT_TRUE(window->isSoleColumnOfFile(second.file, 1));
    EXPECT_TRUE(window->isSoleColumnOfFile(nullptr, 0));
}

} // namespace

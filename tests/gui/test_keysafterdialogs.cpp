// Where the keyboard is after a chooser, a dialog or a child window of the main window has
// come and gone, all through a user's real pointer and keys: with the canvas as before, so
// that its keys scroll the column under the pointer without a click; elsewhere when the user
// had put the focus elsewhere.
#include "gui/contextdialog.h"
#include "gui/dialoganswers.h"
#include "gui/errordialog.h"
#include "gui/filewindow.h"
#include "gui/mainwindow.h"
#include "gui/mainwindowfixture.h"
#include "gui/openedfile.h"
#include "gui/realinput.h"
#include "gui/settingswindow.h"
#include "gui/textoutputview.h"
#include "gui/toolbarpoint.h"

#include "applicationdata.h"
#include "column.h"
#include "gui/colorprofileview.h"
#include "outputtext.h"
#include "pipeline/frontendrunner.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/button.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <cctype>
#include <iterator>
#include <memory>
#include <string>

// What a window manager does when a window's close box is clicked.
extern "C" void gtk_window_close(void* window);

namespace {

// The index of the chooser's filters that shows structure files.
const int xmlFilter = 1;

wxPoint middleOf(const wxWindow* control)
{
    return wxPoint(control->GetSize().x / 2, control->GetSize().y / 2);
}

bool isContextDialog(wxDialog* dialog)
{
    return dynamic_cast<qelContextDialog*>(dialog) != nullptr;
}

bool isErrorDialog(wxDialog* dialog)
{
    return dynamic_cast<qelErrorDialog*>(dialog) != nullptr;
}

// The main window as the program opens it, with one column of a long file, the canvas with
// the keyboard as at the start, and on disk what the user opens: a source file, its structure
// file, a visualisation naming that, and a visualisation and a colour profile that do not
// parse.
class KeysAfterDialogs : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        resetContext();
        setFrontEndProgram(RAVO_GCCFE);
        shown = std::make_unique<OpenedFile>(data(), scratch.file("shown.cpp"), tallSourceText());
        writeWholeFile(source, tallSourceText());
        writeWholeFile(structure, "<?xml version=\"1.0\" ?>\n<gccxml_struct version=\"x\">"
                                  "<include_tree><file id=\"1\" name=\"" +
                                      source +
                                      "\" />"
                                      "</include_tree><syntax_tree>"
                                      "<simple_declaration loc=\"1:1:1:10\" />"
                                      "</syntax_tree></gccxml_struct>\n");
        writeWholeFile(list, "tuple { \"opened.xml\", \"\" }\n"); // beside the list
        writeWholeFile(brokenList, "tuple { \"a.xml\", b.source }\n");
        writeWholeFile(brokenProfile, "node { 01, { 1, 2, 3 } }\n");
        ASSERT_TRUE(pumpUntil([this] { return window->canvas->isGLInitialised(); }));
        pumpEvents();
        ASSERT_EQ(wxWindow::FindFocus(), window->canvas);
        input = std::make_unique<RealInput>();
        user = std::make_unique<wxUIActionSimulator>();
    }

    void TearDown() override
    {
        user.reset();
        input.reset();
        setFrontEndProgram("gccfe");
        MainWindowTest::TearDown();
        resetContext();
    }

    static void resetContext()
    {
        qelContextDialog::acceptedForm() = qelContextForm();
        *qelContextDialog::getContext() = qelParseContext();
    }

    // A point in the text area of the first column.
    wxPoint inFirstColumn() const
    {
        return wxPoint(window->canvas->getColumnWidth() / 2, window->canvas->GetClientSize().y / 2);
    }

    int firstOffset() { return data().columnControl.getColumn(0)->verticalOffset; }

    // The key with the pointer over the first column, where it came without a click.
    void pressOverColumn(int key, int modifiers = wxMOD_NONE)
    {
        input->moveTo(window->canvas, inFirstColumn());
        input->press(key, modifiers);
    }

    // Page Down with the pointer over the first column: whether it scrolled the column a page.
    bool pageDownScrolls()
    {
        const int page =
            window->canvas->getTextAreaHeight() - window->canvas->getColumnFont().getHeight();
        const int before = firstOffset();
        pressOverColumn(WXK_PAGEDOWN);
        pumpUntil([&] { return firstOffset() == before + page; }, 1000);
        return firstOffset() == before + page;
    }

public:
    using Flow = void (KeysAfterDialogs::*)();

    static std::string logText()
    {
        std::string text;
        for (const std::string& line : outputText.getLines())
            text += line;
        return text;
    }

    // The flows, each from its first key or click until its window or dialog has gone and
    // what it opens is open.
    void openStructureFileWithCtrlL()
    {
        Picker pick(structure, 'o', *user, xmlFilter);
        pressOverColumn('l', wxMOD_CONTROL);
        EXPECT_TRUE(pumpUntil([&] { return pick.pressed; }, 10000));
        expectSecondColumn(5000);
    }

    void openSourceWithCtrlO()
    {
        Picker pick(source, 'o', *user);
        DialogKey ok(isContextDialog, {'o', wxMOD_ALT}, *user);
        pressOverColumn('o', wxMOD_CONTROL);
        EXPECT_TRUE(pumpUntil([&] { return ok.ended; }, 20000));
        expectSecondColumn(60000); // the front end parses first
    }

    void openVisualizationFromFileMenu()
    {
        Picker pick(list, 'o', *user);
        // Each key once its menu is open: the File menu, then its Open submenu.
        int menusOpen = 0;
        const auto opened = [&menusOpen](wxMenuEvent& event) {
            ++menusOpen;
            event.Skip();
        };
        window->Bind(wxEVT_MENU_OPEN, opened);
        pressOverColumn('f', wxMOD_ALT);
        EXPECT_TRUE(pumpUntil([&] { return menusOpen == 1; }));
        input->press('o');
        EXPECT_TRUE(pumpUntil([&] { return menusOpen == 2; }));
        input->press('v');
        window->Unbind(wxEVT_MENU_OPEN, opened);
        EXPECT_TRUE(pumpUntil([&] { return pick.pressed; }, 10000));
        expectSecondColumn(5000);
    }

    void closeErrorOfAListThatDoesNotParse()
    {
        Picker pick(brokenList, 'o', *user);
        DialogKey enter(isErrorDialog, {WXK_RETURN, wxMOD_NONE}, *user);
        pressOverColumn('l', wxMOD_CONTROL);
        EXPECT_TRUE(pumpUntil([&] { return enter.ended; }, 20000));
    }

    void closeErrorOfAProfileThatDoesNotParse()
    {
        Picker pick(brokenProfile, 'o', *user);
        DialogKey enter(isErrorDialog, {WXK_RETURN, wxMOD_NONE}, *user);
        input->click(window->loadButton, middleOf(window->loadButton));
        EXPECT_TRUE(pumpUntil([&] { return enter.ended; }, 20000));
    }

    void closeIncludeBrowserWithItsButton()
    {
        clickTool(ID_FILE_LIST);
        ASSERT_TRUE(
            pumpUntil([] { return qelFileWindow::instance && onScreen(qelFileWindow::instance); }));
        pumpEvents();
        auto* close = wxWindow::FindWindowById(qelFileWindow::ID_CLOSE, qelFileWindow::instance);
        input->click(close, middleOf(close));
        EXPECT_TRUE(pumpUntil([] { return !qelFileWindow::instance; }));
        pumpEvents();
    }

    void closeSettingsWithItsCloseBox()
    {
        clickTool(ID_SETTINGS);
        ASSERT_TRUE(pumpUntil(
            [] { return qelSettingsWindow::instance && onScreen(qelSettingsWindow::instance); }));
        pumpEvents();
        gtk_window_close(qelSettingsWindow::instance->GetHandle());
        EXPECT_TRUE(pumpUntil([] { return !qelSettingsWindow::instance; }));
        pumpEvents();
    }

protected:
    void clickTool(int id)
    {
        wxToolBar* bar = window->GetToolBar();
        const wxPoint point = toolPoint(bar, id);
        ASSERT_NE(point, wxPoint(-1, -1));
        input->click(bar, point);
    }

    void expectSecondColumn(int milliseconds)
    {
        EXPECT_TRUE(
            pumpUntil([this] { return data().columnControl.getColumnCount() == 2; }, milliseconds))
            << logText();
        EXPECT_TRUE(pumpUntil([] { return !appVarTable.getBool("appReadThreadRunning"); }));
        pumpEvents();
    }

    std::unique_ptr<OpenedFile> shown;
    const std::string source = scratch.file("opened.cpp");
    const std::string structure = scratch.file("opened.xml");
    const std::string list = scratch.file("opened.vis");
    const std::string brokenList = scratch.file("broken.vis");
    const std::string brokenProfile = scratch.file("broken.prf");
    std::unique_ptr<RealInput> input;
    std::unique_ptr<wxUIActionSimulator> user;
};

const struct
{
    const char* name;
    KeysAfterDialogs::Flow flow;
} canvasFlows[] = {
    {"Ctrl+L, a structure file", &KeysAfterDialogs::openStructureFileWithCtrlL},
    {"Ctrl+O, a source file, the context dialog, the parse",
     &KeysAfterDialogs::openSourceWithCtrlO},
    {"File > Open > Visualization, a visualisation",
     &KeysAfterDialogs::openVisualizationFromFileMenu},
    {"Ctrl+L, the error dialog of a list that does not parse",
     &KeysAfterDialogs::closeErrorOfAListThatDoesNotParse},
    {"the include browser closed by its button",
     &KeysAfterDialogs::closeIncludeBrowserWithItsButton},
    {"the settings window closed by its close box",
     &KeysAfterDialogs::closeSettingsWithItsCloseBox},
};

class CanvasKeepsTheKeys : public KeysAfterDialogs, public ::testing::WithParamInterface<size_t>
{
};

// The canvas has the keys from the start; whatever came and went, Page Down with the pointer
// over a column scrolls it, with no click on the canvas first.
TEST_P(CanvasKeepsTheKeys, PageDownScrollsTheColumnUnderThePointerAfterwards)
{
    const auto& c = canvasFlows[GetParam()];
    (this->*c.flow)();
    EXPECT_TRUE(pageDownScrolls()) << "at " << firstOffset();
    EXPECT_EQ(wxWindow::FindFocus(), window->canvas);
}

INSTANTIATE_TEST_SUITE_P(Flows, CanvasKeepsTheKeys,
                         ::testing::Range<size_t>(0, std::size(canvasFlows)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (const char* c = canvasFlows[info.param].name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// Where the user had clicked before (the output log, the options panel), the focus stays:
// the canvas does not take it back, and its keys do not scroll.
TEST_F(KeysAfterDialogs, TheFocusStaysWhereTheUserPutIt)
{
    outputText.append("a line that brings the log to the front\n");
    pumpEvents();
    const struct
    {
        const char* name;
        wxWindow* clicked; // before the flow, or by it
        Flow flow;
    } cases[] = {
        {"the output log, Ctrl+L", window->outputView,
         &KeysAfterDialogs::openStructureFileWithCtrlL},
        {"the colour tree, File > Open > Visualization", window->colorTree,
         &KeysAfterDialogs::openVisualizationFromFileMenu},
        {"the output log, the include browser", window->outputView,
         &KeysAfterDialogs::closeIncludeBrowserWithItsButton},
        {"the colour profile's Load button, its error dialog", window->loadButton,
         &KeysAfterDialogs::closeErrorOfAProfileThatDoesNotParse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.clicked != window->loadButton) { // a click there is the flow
            input->click(c.clicked, wxPoint(c.clicked->GetSize().x / 2, 5));
            ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == c.clicked; }));
        }
        (this->*c.flow)();
        EXPECT_FALSE(pageDownScrolls());
        EXPECT_EQ(wxWindow::FindFocus(), c.clicked);
        // The next case opens its own second column.
        while (data().columnControl.getColumnCount() > 1)
            data().columnControl.removeColumn(1);
    }
}

} // namespace

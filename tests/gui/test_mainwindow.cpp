/*
 * Checks the program's main frame through wxWidgets and GoogleTest. The tests cover its window
 * tree, menus and toolbar, the routing of its static event table, how its splitters hold the code
 * panel's height through resizes and toggles, and how ending the frame stops running workers. Most
 * tests use the fixture's `window`. The table tests read the frame's static event table through a
 * derived struct. One list of routes, commandRoutes, drives both the lookup test and the test that
 * sends each command to the frame. Tests that end the frame wait with windowGone until the toolkit
 * holds no top-level window, then clear `window`.
 */
#include "gui/mainwindow.h"
#include "formats/structurereader.h"
#include "gui/mainwindowfixture.h"
#include "gui/outputtabview.h"
#include "gui/realinput.h"
#include "gui/scriptedprompts.h"
#include "gui/selfenabling.h"
#include "gui/statusbarview.h"
#include "gui/textcodeview.h"
#include "gui/textoutputview.h"
#include "outputtext.h"
#include "pipeline/frontendrunner.h"
#include "pipeline/longstructurefile.h"
#include "pipeline/parsethread.h"
#include "syntaxdata.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"
#include "workerlocks.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// True once the toolkit's list of top-level windows is empty. This is how a test sees that a
// closed frame was really destroyed, not only queued for deletion at idle time.
bool windowGone()
{
    return wxTopLevelWindows.empty();
}

TEST_F(MainWindowTest, IsTheOneMainWindowWithItsWindowTree)
{
    // The static instance pointer must be this very window. The column control and color profile
    // pointers must point at the fixture's own objects, compared by address.
    EXPECT_EQ(qelMainWindow::instance, window);
    EXPECT_EQ(window->GetName(), "frame");
    EXPECT_EQ(window->columnControl, &data().columnControl);
    EXPECT_EQ(window->colorProfile, &data().colorProfile);

    wxSplitterWindow* outer = window->outerSplitter;
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetId(), ID_SPLITTER_OPTIONS);
    EXPECT_EQ(outer->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(outer->GetWindow1(), window->optionsPanel);
    EXPECT_EQ(outer->GetWindow2(), window->innerSplitter);
    // The outer sash starts at the stored integer variable, and its panes cannot shrink below 150.
    EXPECT_EQ(outer->GetSashPosition(), appVarTable.getInt("uiDisplayOptionsPanelHeight"));
    EXPECT_EQ(outer->GetMinimumPaneSize(), 150);
    EXPECT_EQ(window->optionsPanel->GetName(), "panel");

    wxSplitterWindow* inner = window->innerSplitter;
    EXPECT_EQ(inner->GetId(), ID_SPLITTER_CODE);
    EXPECT_EQ(inner->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(inner->GetWindow1(), window->canvas);
    EXPECT_EQ(inner->GetWindow2(), window->notebook);
    EXPECT_EQ(inner->GetMinimumPaneSize(), 50);
    EXPECT_EQ(window->canvas->GetId(), ID_VIEW_CODE);
    EXPECT_EQ(window->canvas->GetName(), "GLCanvas");
    // The canvas must take every key and carry both scroll bars; the failing style value is
    // streamed so a failure names the flag.
    for (long style : {long(wxWANTS_CHARS), long(wxHSCROLL), long(wxVSCROLL)})
        EXPECT_TRUE(window->canvas->HasFlag(style)) << style;
    EXPECT_EQ(window->notebook->GetName(), "notebook");

    EXPECT_TRUE(window->codeView->IsMultiLine());
    EXPECT_FALSE(window->codeView->IsEditable());
    EXPECT_TRUE(window->outputView->IsMultiLine());
    EXPECT_FALSE(window->outputView->IsEditable());
    // The keyboard goes to the canvas; a display shared with other tests may keep the
    // window from becoming active, and then no window of it has the focus.
    if (window->IsActive()) {
        EXPECT_EQ(wxWindow::FindFocus(), window->canvas);
    }
}

// The File menu, its Open submenu and the View menu, top to bottom.
TEST_F(MainWindowTest, MenusHoldTheirItemsInOrder)
{
    // One expected menu entry. A row whose id is wxID_SEPARATOR is only checked for being a
    // separator. A row whose id is wxID_ANY must be a submenu, and its id is not compared.
    struct Row
    {
        int id; // wxID_SEPARATOR for a separator, wxID_ANY for the Open submenu
        const char* label;
        const char* help;
        bool checkable;
        bool checked;
        bool enabled;
        // True when the item is expected to be a qelCommandEnabler, which expectMenu tests with a
        // dynamic_cast on the menu item.
        bool selfEnabling;
    };
    const Row openRows[] = {
        {ID_OPEN_VISUALIZATION, "&Visualization\tCtrl+L", "Open pre-parsed visualization",
         false, false, true, true},
        {ID_OPEN_SOURCE, "&Source\tCtrl+O", "Open source file for parsing/visualization", false,
         false, true, true},
    };
    // The fields after the id are never compared for a separator, since expectMenu moves on right
    // after the IsSeparator check.
    const Row separator = {wxID_SEPARATOR, "", "", false, false, true, false};
    // Save and Close start disabled and must be self-enabling items. Exit and the Open submenu are
    // plain items that start enabled.
    const Row fileRows[] = {
        {wxID_ANY, "&Open", "", false, false, true, false},
        separator,
        {ID_SAVE_VISUALIZATION, "&Save\tCtrl+S", "Saves the current visualization", false,
         false, false, true},
        separator,
        {ID_CLOSE_FILES, "&Close\tCtrl+F4", "Closes current selected file(s)", false, false,
         false, true},
        separator,
        {wxID_EXIT, "E&xit\tAlt+F4", "Closes the application", false, false, true, false},
    };
    // Both View items are check items that start checked, which matches the fixture's layout
    // variables; the parameterised test below covers the unchecked case.
    const Row viewRows[] = {
        {ID_VIEW_CODE, "Sourcecode/Output view", "Toggles the sourcecode/output view display",
         true, true, true, false},
        {ID_VIEW_OPTIONS, "Options panel", "Toggles the option panel", true, true, true, false},
    };
    // Compares a menu item by item against count rows. An ASSERT inside the lambda returns only
    // from the lambda, so a wrong count stops the check of that one menu while the other menus are
    // still checked.
    auto expectMenu = [](const wxMenu* menu, const Row* rows, size_t count, const char* name) {
        const wxMenuItemList& items = menu->GetMenuItems();
        ASSERT_EQ(items.size(), count) << name;
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            const Row& row = rows[i];
            SCOPED_TRACE(std::string(name) + " item " + std::to_string(i++));
            EXPECT_EQ(item->IsSeparator(), row.id == wxID_SEPARATOR);
            if (row.id == wxID_SEPARATOR)
                continue;
            EXPECT_EQ(item->IsSubMenu(), row.id == wxID_ANY);
            if (row.id != wxID_ANY) {
                EXPECT_EQ(item->GetId(), row.id);
            }
            EXPECT_EQ(item->GetItemLabel(), row.label);
            // The text after the tab is the item's keyboard accelerator.
            const wxString accelerator = wxString(row.label).AfterFirst('\t');
            // GetAccel hands back a new entry or null, owned by the caller, hence the unique_ptr.
            // For "&Save\tCtrl+S" the expected text is "Ctrl+S". For "&Open", which has no tab,
            // AfterFirst gives an empty string, which must equal the empty string used when there
            // is no entry.
            std::unique_ptr<wxAcceleratorEntry> entry(item->GetAccel());
            EXPECT_EQ(entry ? entry->ToRawString() : wxString(), accelerator);
            EXPECT_EQ(item->GetHelp(), row.help);
            EXPECT_EQ(item->IsCheckable(), row.checkable);
            if (row.checkable) {
                EXPECT_EQ(item->IsChecked(), row.checked);
            }
            EXPECT_EQ(item->IsEnabled(), row.enabled);
            EXPECT_EQ(dynamic_cast<const qelCommandEnabler*>(item) != nullptr, row.selfEnabling);
        }
    };

    wxMenuBar* bar = window->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&View");
    EXPECT_EQ(bar->GetMenu(0), window->fileMenu);
    expectMenu(bar->GetMenu(0), fileRows, std::size(fileRows), "File");
    // The Open submenu is the first File item, so it is taken from the head of that menu's item
    // list.
    const wxMenuItem* open = bar->GetMenu(0)->GetMenuItems().GetFirst()->GetData();
    ASSERT_NE(open->GetSubMenu(), nullptr);
    expectMenu(open->GetSubMenu(), openRows, std::size(openRows), "Open");
    expectMenu(bar->GetMenu(1), viewRows, std::size(viewRows), "View");
}

// Parameterised on one bool that sets both display variables. It derives from ToolkitTest rather
// than the window fixture, so each case builds its own window after the variables are set.
class LayoutVariables : public ToolkitTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(LayoutVariables, SetTheViewChecksAndTheCodePanel)
{
    const bool on = GetParam();
    appVarTable.setBool("uiDisplayCode", on);
    appVarTable.setBool("uiDisplayOptionsPanel", on);
    // The window is created only after both variables are written, so the checks cover what
    // construction does with them.
    qelMainWindow* window = newMainWindow();
    EXPECT_EQ(window->GetMenuBar()->IsChecked(ID_VIEW_CODE), on);
    EXPECT_EQ(window->GetMenuBar()->IsChecked(ID_VIEW_OPTIONS), on);
    // Without the code panel the canvas is alone in the inner splitter.
    EXPECT_EQ(window->innerSplitter->IsSplit(), on);
    EXPECT_EQ(window->innerSplitter->GetWindow1(), window->canvas);
    // The start-up layout always shows the options panel.
    EXPECT_TRUE(window->outerSplitter->IsSplit());
}

// Names the two cases On and Off instead of by index.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutVariables, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(MainWindowTest, ToolBarHoldsItsToolsInOrder)
{
    struct Row
    {
        // As in the menu rows, a separator row is checked only for being a separator.
        int id; // wxID_SEPARATOR for a separator
        wxItemKind kind;
        const char* label;
        const char* shortHelp;
        bool toggled;
        bool enabled;
    };
    const Row separator = {wxID_SEPARATOR, wxITEM_SEPARATOR, "", "", false, true};
    // The three cursor tools are check items, and only Select starts toggled. Save is the only
    // disabled tool. The list has 15 entries: 6 separators and 9 tools.
    const Row rows[] = {
        separator,
        {ID_OPEN_VISUALIZATION, wxITEM_NORMAL, "Open visualization",
         "Open pre-parsed visualization file", false, true},
        {ID_OPEN_SOURCE, wxITEM_NORMAL, "Open source", "Open source file", false, true},
        separator,
        {ID_SAVE_VISUALIZATION, wxITEM_NORMAL, "Save visualization",
         "Save current visualization", false, false},
        separator,
        {ID_CURSOR_NORMAL, wxITEM_CHECK, "Select", "Normal cursor", true, true},
        {ID_CURSOR_SPOTLIGHT, wxITEM_CHECK, "Spot", "Spotlight cursor", false, true},
        {ID_CURSOR_SYNTACTIC, wxITEM_CHECK, "Layer", "Syntactic focus cursor", false, true},
        separator,
        {ID_FILE_LIST, wxITEM_NORMAL, "File list", "File list", false, true},
        separator,
        {ID_SETTINGS, wxITEM_NORMAL, "Settings", "Settings", false, true},
        separator,
        {ID_RESET_VISUALIZATION, wxITEM_NORMAL, "Reset visualization",
         "Reset zoom level and align to top", false, true},
    };
    wxToolBar* bar = window->GetToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetName(), "toolbar");
    EXPECT_TRUE(bar->HasFlag(wxTB_HORIZONTAL));
    EXPECT_TRUE(bar->HasFlag(wxTB_FLAT));
    EXPECT_EQ(bar->GetToolBitmapSize(), wxSize(24, 24));
    // Checked with ASSERT because the loop below indexes tools by position up to the row count.
    ASSERT_EQ(bar->GetToolsCount(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        SCOPED_TRACE("tool " + std::to_string(i));
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->IsSeparator(), row.id == wxID_SEPARATOR);
        if (row.id == wxID_SEPARATOR)
            continue;
        EXPECT_EQ(tool->GetId(), row.id);
        EXPECT_EQ(tool->GetKind(), row.kind);
        EXPECT_EQ(tool->GetLabel(), row.label);
        EXPECT_EQ(tool->GetShortHelp(), row.shortHelp);
        EXPECT_EQ(tool->GetLongHelp(), "");
        EXPECT_EQ(tool->IsToggled(), row.toggled);
        EXPECT_EQ(tool->IsEnabled(), row.enabled);
        // Every tool bitmap must match the 24 by 24 tool size set on the bar.
        EXPECT_EQ(tool->GetNormalBitmap().GetSize(), wxSize(24, 24));
    }
}

// Reads the main window's static event table.
struct EventTableOf : qelMainWindow
{
    // Gives read access to the frame's static event table. The struct is never instantiated; only
    // its static member is read.
    static const wxEventTable& table() { return sm_eventTable; }
};

// The handler that the frame's own table gives for the event, as the toolkit looks it up:
// the first entry of the type whose id or id range holds the id.
wxObjectEventFunction handlerFor(wxEventType type, int id)
{
    // The table ends at an entry without a function. Entries are scanned in order and the first
    // match wins, so an earlier broad entry would shadow a later narrow one. An entry with id
    // wxID_ANY matches every id of its type, which is how the scroll entries below match the
    // arbitrary 12345.
    for (const wxEventTableEntry* entry = EventTableOf::table().entries; entry->m_fn; ++entry) {
        if (entry->m_eventType != type)
            continue;
        // If m_lastId is wxID_ANY, the entry holds the single id m_id. Otherwise it holds the
        // closed range from m_id to m_lastId, so a range of 6000 to 6005 would match 6003 but not
        // 6006.
        const bool matches = entry->m_id == wxID_ANY ||
                             (entry->m_lastId == wxID_ANY ? id == entry->m_id
                                                          : id >= entry->m_id &&
                                                                id <= entry->m_lastId);
        if (matches)
            return entry->m_fn->GetEvtMethod();
    }
    return nullptr;
}

// One expected binding: an event type and id, and the member function the frame's table must yield
// for them.
struct Route
{
    wxEventType type;
    int id;
    wxObjectEventFunction handler;
};

// Each command route is both looked up in the table and sent through the window. A route added
// here is therefore checked both ways. The three cursor tools share onCursorTool, and each cursor
// size control has a spin route and a text route.
std::vector<Route> commandRoutes()
{
    using W = qelMainWindow;
    return {
        {wxEVT_MENU, wxID_EXIT, wxCommandEventHandler(W::onExit)},
        {wxEVT_MENU, ID_VIEW_CODE, wxCommandEventHandler(W::onToggleCodeView)},
        {wxEVT_MENU, ID_VIEW_OPTIONS, wxCommandEventHandler(W::onToggleOptionsPanel)},
        {wxEVT_MENU, ID_VIEW_COLUMN_LAYOUT, wxCommandEventHandler(W::onToggleColumnLayout)},
        {wxEVT_MENU, ID_OPEN_SOURCE, wxCommandEventHandler(W::onOpenSource)},
        {wxEVT_MENU, ID_OPEN_VISUALIZATION, wxCommandEventHandler(W::onOpenVisualization)},
        {wxEVT_MENU, ID_SAVE_VISUALIZATION, wxCommandEventHandler(W::onSaveVisualization)},
        {wxEVT_MENU, ID_CLOSE_FILES, wxCommandEventHandler(W::onCloseFiles)},
        {wxEVT_MENU, ID_CURSOR_NORMAL, wxCommandEventHandler(W::onCursorTool)},
        {wxEVT_MENU, ID_CURSOR_SPOTLIGHT, wxCommandEventHandler(W::onCursorTool)},
        {wxEVT_MENU, ID_CURSOR_SYNTACTIC, wxCommandEventHandler(W::onCursorTool)},
        {wxEVT_MENU, ID_RESET_VISUALIZATION, wxCommandEventHandler(W::onResetVisualization)},
        {wxEVT_MENU, ID_FILE_LIST, wxCommandEventHandler(W::onFileList)},
        {wxEVT_MENU, ID_SETTINGS, wxCommandEventHandler(W::onSettings)},
        {wxEVT_SPINCTRL, ID_CURSOR_WIDTH, wxSpinEventHandler(W::onCursorSizeSpin)},
        {wxEVT_SPINCTRL, ID_CURSOR_HEIGHT, wxSpinEventHandler(W::onCursorSizeSpin)},
        {wxEVT_TEXT, ID_CURSOR_WIDTH, wxCommandEventHandler(W::onCursorSizeText)},
        {wxEVT_TEXT, ID_CURSOR_HEIGHT, wxCommandEventHandler(W::onCursorSizeText)},
        {wxEVT_TREE_SEL_CHANGED, ID_COLOR_TREE, wxTreeEventHandler(W::onColorTreeSelChanged)},
        {wxEVT_COMBOBOX, ID_CURSOR_UNITS, wxCommandEventHandler(W::onOptionCombo)},
        {wxEVT_COMBOBOX, ID_SPARE_COMBO, wxCommandEventHandler(W::onOptionCombo)},
        {wxEVT_COMBOBOX, ID_PROFILE_FUNCTION, wxCommandEventHandler(W::onOptionCombo)},
        {wxEVT_CHECKBOX, ID_CATEGORY_VISIBLE, wxCommandEventHandler(W::onVisibleCheckbox)},
        {wxEVT_BUTTON, ID_PROFILE_LOAD, wxCommandEventHandler(W::onColorProfileButton)},
        {wxEVT_BUTTON, ID_PROFILE_SAVE, wxCommandEventHandler(W::onColorProfileButton)},
        {wxEVT_SPLITTER_SASH_POS_CHANGED, ID_SPLITTER_CODE,
         wxSplitterEventHandler(W::onSplitterSashChanged)},
        {wxEVT_SPLITTER_SASH_POS_CHANGED, ID_SPLITTER_OPTIONS,
         wxSplitterEventHandler(W::onSplitterSashChanged)},
        {wxEVT_THREAD, ID_PARSE_THREAD, wxThreadEventHandler(W::onParseThreadEvent)},
        {wxEVT_THREAD, ID_READ_THREAD, wxThreadEventHandler(W::onReadThreadEvent)},
    };
}

TEST(MainWindowEventTable, RoutesEveryIdToItsHandler)
{
    // Handlers are compared as member function pointers, so a route with the right id but the
    // wrong method fails.
    for (const Route& route : commandRoutes())
        EXPECT_TRUE(handlerFor(route.type, route.id) == route.handler)
            << "event type " << route.type << " id " << route.id;
    // Scroll events of any slider, whatever its id; the frame's own close and size events.
    using W = qelMainWindow;
    // Every scroll type with any id, 12345 included, must reach onOptionSlider, so these entries
    // must accept any id.
    for (wxEventType type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
          wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
          wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        for (int id : {int(ID_TEXT_ALPHA), int(ID_COLUMN_ZOOM), int(ID_CURSOR_WIDTH), 12345})
            EXPECT_TRUE(handlerFor(type, id) == wxScrollEventHandler(W::onOptionSlider))
                << "scroll type " << type << " id " << id;
    EXPECT_TRUE(handlerFor(wxEVT_CLOSE_WINDOW, 1) == wxCloseEventHandler(W::onClose));
    EXPECT_TRUE(handlerFor(wxEVT_SIZE, 1) == wxSizeEventHandler(W::onSize));
    // Nothing is bound to 6010, and the workers' ids are no menu commands.
    for (int id : {6010, int(ID_PARSE_THREAD), int(ID_READ_THREAD)})
        EXPECT_TRUE(handlerFor(wxEVT_MENU, id) == nullptr) << id;
}

// Every command of the table, sent from where its control sits (the options panel's controls
// are children of the panel, the splitters send their own), is consumed by the frame:
// nothing goes on to the application.
TEST_F(MainWindowTest, CommandsSentToTheFrameAreHandled)
{
    ScriptedPrompts prompts; // every question is cancelled
    for (const Route& route : commandRoutes()) {
        if (route.id == wxID_EXIT)
            continue; // ends the window; below
        std::unique_ptr<wxEvent> event;
        // Controls of the options panel sit on the panel, so their events start there and must
        // propagate up to the frame. Menu and thread events start at the frame itself.
        wxWindow* source = window->optionsPanel;
        if (route.type == wxEVT_THREAD) {
            auto* thread = new wxThreadEvent(wxEVT_THREAD, route.id);
            thread->SetInt(-1); // a code that means nothing
            event.reset(thread);
            source = window;
        } else if (route.type == wxEVT_MENU) {
            event = std::make_unique<wxCommandEvent>(route.type, route.id);
            source = window;
        } else if (route.type == wxEVT_SPINCTRL) {
            event = std::make_unique<wxSpinEvent>(route.type, route.id);
        } else if (route.type == wxEVT_TREE_SEL_CHANGED) {
            event = std::make_unique<wxTreeEvent>(route.type, route.id);
        } else if (route.type == wxEVT_SPLITTER_SASH_POS_CHANGED) {
            // The splitter event carries its splitter, so the source is chosen first and the event
            // is sent from that same splitter.
            source = route.id == ID_SPLITTER_CODE ? window->innerSplitter : window->outerSplitter;
            event = std::make_unique<wxSplitterEvent>(
                route.type, static_cast<wxSplitterWindow*>(source));
        } else {
            event = std::make_unique<wxCommandEvent>(route.type, route.id);
        }
        // ProcessWindowEvent returns true only if some handler consumed the event without skipping
        // it, so a missing route or a skipping handler fails here.
        EXPECT_TRUE(source->ProcessWindowEvent(*event))
            << "event type " << route.type << " id " << route.id;
    }
    // A slider scroll, here the alpha slider at 45, must also be consumed when it starts at the
    // panel.
    wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, ID_TEXT_ALPHA, 45);
    EXPECT_TRUE(window->optionsPanel->ProcessWindowEvent(scroll));
    // The table test shows 6010 has no menu binding, so this command must come back unprocessed.
    wxCommandEvent unbound(wxEVT_MENU, 6010);
    EXPECT_FALSE(window->ProcessWindowEvent(unbound));
}

// A click on a tool reaches the frame as a menu command with the tool's id.
TEST_F(MainWindowTest, ToolClicksReachTheFrameWithTheirIds)
{
    ScriptedPrompts prompts;
    std::vector<int> reached;
    // A handler bound at run time is tried before the static table. This one records each id and
    // skips, so the frame's own command still runs.
    window->Bind(wxEVT_TOOL, [&reached](wxCommandEvent& event) {
        reached.push_back(event.GetId());
        event.Skip(); // on to the frame's table
    });
    wxToolBar* bar = window->GetToolBar();
    std::vector<int> clicked;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
        wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        // Separators and disabled tools (only Save here) are skipped, which leaves 8 of the 15
        // positions.
        if (tool->IsSeparator() || !tool->IsEnabled())
            continue;
        clicked.push_back(tool->GetId());
        bar->OnLeftClick(tool->GetId(), true);
    }
    pumpEvents();
    // The ids must arrive once each and in click order. Eight is the 9 tools minus the disabled
    // Save.
    EXPECT_EQ(reached, clicked);
    EXPECT_EQ(clicked.size(), 8u);
}

// The canvas's popup menus reuse the frame's ids from 5999 on; their commands stay with the
// canvas, while the same ids from another window of the frame reach the frame.
TEST_F(MainWindowTest, CanvasCommandsDoNotReachTheFrame)
{
    std::vector<int> reached;
    // This handler does not skip, so the frame's own handlers never run for these commands.
    window->Bind(wxEVT_MENU, [&reached](wxCommandEvent& event) { reached.push_back(event.GetId()); });
    // Every integer from ID_VIEW_CODE through ID_COLOR_TREE is tried, whether or not the frame
    // binds it. Each event is marked as coming from the canvas and sent there.
    for (int id = ID_VIEW_CODE; id <= ID_COLOR_TREE; ++id) {
        wxCommandEvent popup(wxEVT_MENU, id);
        popup.SetEventObject(window->canvas);
        window->canvas->ProcessWindowEvent(popup);
    }
    // The streamed message is built only when the check fails, that is when reached has an
    // element, so front() is never read on an empty vector.
    EXPECT_TRUE(reached.empty()) << reached.size() << " reached the frame, the first "
                                 << reached.front();
    // The same command sent from the code view, another child of the frame, must arrive. This
    // shows the canvas holds back its own commands, rather than the frame ignoring these ids.
    wxCommandEvent command(wxEVT_MENU, ID_VIEW_CODE);
    window->codeView->ProcessWindowEvent(command);
    EXPECT_EQ(reached, std::vector<int>{ID_VIEW_CODE});
}

TEST_F(MainWindowTest, ExitClosesTheWindowCanvasFirst)
{
    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    window->ProcessWindowEvent(exit);
    // The canvas goes at once; the frame at the next idle time.
    EXPECT_EQ(window->canvas, nullptr);
    // The frame sits in wxPendingDelete until idle processing destroys it. Only after pumpUntil
    // sees it gone is the instance pointer expected to be null.
    EXPECT_TRUE(wxPendingDelete.Member(window));
    EXPECT_TRUE(pumpUntil([] { return windowGone(); }));
    EXPECT_EQ(qelMainWindow::instance, nullptr);
}

TEST_F(MainWindowTest, CloseBoxClosesTheWindowCanvasFirst)
{
    // Close returns true when no handler vetoed the close, and the canvas must already be gone
    // when it returns.
    EXPECT_TRUE(window->Close());
    EXPECT_EQ(window->canvas, nullptr);
    EXPECT_TRUE(pumpUntil([] { return windowGone(); }));
}

TEST_F(MainWindowTest, ResizingKeepsTheCodePanelsHeight)
{
    const int height = appVarTable.getInt("uiDisplayCodeHeight");
    ASSERT_TRUE(window->innerSplitter->IsSplit());
    EXPECT_EQ(codePanelHeight(window), height);
    const int notebookHeight = window->notebook->GetSize().GetHeight();
    int canvasHeight = window->canvas->GetSize().GetHeight();
    // Heights 950, 500 and 800 each differ from the one before, so the canvas must change size at
    // every step while the notebook keeps its height.
    for (const wxSize& size : {wxSize(1000, 950), wxSize(700, 500), wxSize(800, 800)}) {
        resizeMainWindow(window, size);
        EXPECT_EQ(codePanelHeight(window), height) << size.x << "x" << size.y;
        EXPECT_EQ(window->notebook->GetSize().GetHeight(), notebookHeight)
            << size.x << "x" << size.y;
        // The canvas takes up the difference.
        EXPECT_NE(window->canvas->GetSize().GetHeight(), canvasHeight) << size.x << "x" << size.y;
        canvasHeight = window->canvas->GetSize().GetHeight();
    }
}

// A window squeezed smaller than its panes need keeps each pane at least as large as GTK can
// lay it out; back at its size it shows the notebook as before, also after the code view is
// turned off and on, since the splitters' own moves of their sashes store no height.
TEST_F(MainWindowTest, SqueezingTheWindowKeepsTheCodePanelsHeight)
{
    wxSplitterWindow* inner = window->innerSplitter;
    const int height = appVarTable.getInt("uiDisplayCodeHeight");
    const int sash = inner->GetSashPosition();
    const wxSize notebookSize = window->notebook->GetSize();
    ASSERT_EQ(codePanelHeight(window), height);

    // At 200 by 150 the code panel must drop below the stored height. The notebook still keeps at
    // least its minimum size, and the canvas keeps at least the splitter's minimum pane size.
    resizeMainWindow(window, wxSize(200, 150));
    const wxSize least = window->notebook->GetMinSize();
    EXPECT_LT(codePanelHeight(window), height) << "the notebook was not squeezed";
    EXPECT_GE(window->notebook->GetSize().GetWidth(), least.GetWidth());
    EXPECT_GE(window->notebook->GetSize().GetHeight(), least.GetHeight());
    EXPECT_GE(window->canvas->GetSize().GetHeight(), inner->GetMinimumPaneSize());

    resizeMainWindow(window, wxSize(800, 800));
    // Grown back, the stored height must be unchanged. The forced sash move while squeezed must
    // not be written back as a new height.
    EXPECT_EQ(appVarTable.getInt("uiDisplayCodeHeight"), height);
    EXPECT_EQ(codePanelHeight(window), height);
    EXPECT_EQ(inner->GetSashPosition(), sash);
    EXPECT_EQ(window->notebook->GetSize(), notebookSize);

    // View > Sourcecode/Output view, off and on, from the keyboard.
    RealInput input;
    // The click focuses the canvas. Alt+V then opens the View menu and Return picks its first
    // item, the code view toggle.
    input.click(window->canvas, wxPoint(20, 20));
    for (bool shown : {false, true}) {
        input.press('V', wxMOD_ALT);
        input.press(WXK_RETURN);
        // Each toggle is waited for, since the simulated keys are handled only as the event loop
        // runs.
        ASSERT_TRUE(pumpUntil([inner, shown] { return inner->IsSplit() == shown; })) << shown;
    }
    pumpEvents();
    EXPECT_EQ(codePanelHeight(window), height);
    EXPECT_EQ(inner->GetSashPosition(), sash);
}

TEST_F(MainWindowTest, ShowingTheCodePanelAgainRestoresTheStoredHeight)
{
    // With the variable cleared, showCodePanel unsplits the inner splitter and leaves the canvas
    // as its only window, still shown.
    appVarTable.setBool("uiDisplayCode", false);
    window->showCodePanel();
    pumpEvents();
    EXPECT_FALSE(window->innerSplitter->IsSplit());
    EXPECT_EQ(window->innerSplitter->GetWindow1(), window->canvas);
    EXPECT_TRUE(window->canvas->IsShown());
    // Hidden, a resize moves no sash.
    const int sash = window->innerSplitter->GetSashPosition();
    resizeMainWindow(window, wxSize(900, 700));
    EXPECT_EQ(window->innerSplitter->GetSashPosition(), sash);

    // The stored height is changed while the panel is hidden. Showing the panel again must apply
    // this 160, not the height it had before it was hidden.
    appVarTable.setInt("uiDisplayCodeHeight", 160);
    appVarTable.setBool("uiDisplayCode", true);
    window->showCodePanel();
    pumpEvents();
    EXPECT_TRUE(window->innerSplitter->IsSplit());
    EXPECT_TRUE(window->notebook->IsShown());
    EXPECT_EQ(codePanelHeight(window), 160);
}

TEST_F(MainWindowTest, CodePanelHeightOfZeroNeverPutsTheSashInTheMiddle)
{
    // A sash of 0 would mean "half"; the notebook keeps its least size instead, no less than
    // the minimum pane size.
    const int smallest = std::max(window->innerSplitter->GetMinimumPaneSize(),
                                  window->notebook->GetMinSize().GetHeight()) +
                         window->innerSplitter->GetSashSize();
    // Zero and a negative height must both clamp to the same least size. The following resizes to
    // 700 and 660 pixels high check that the clamp also holds after a later layout.
    for (int height : {0, -40}) {
        appVarTable.setInt("uiDisplayCodeHeight", height);
        window->showCodePanel();
        pumpEvents();
        EXPECT_EQ(codePanelHeight(window), smallest) << height;
        resizeMainWindow(window, wxSize(800, 700 + height));
        EXPECT_EQ(codePanelHeight(window), smallest) << height;
    }
}

TEST_F(MainWindowTest, ShowRecursiveHidesAndShowsTheWholeSubtree)
{
    wxPanel* panel = window->optionsPanel;
    // The panel and spin control become a child and a grandchild of the options panel, so hiding
    // and showing must reach two levels down; the window tree destroys them with the frame.
    auto* group = new wxPanel(panel);
    auto* control = new wxSpinCtrl(group);
    window->showRecursive(panel, false);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(group->IsShown());
    EXPECT_FALSE(control->IsShown());
    window->showRecursive(panel, true);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(group->IsShown());
    EXPECT_TRUE(control->IsShown());
}

// Closing or destroying the window while the front end runs stops the front end and the
// worker before the window goes, so that no notification reaches a destroyed window (the
// sanitizers watch).
TEST_F(MainWindowTest, EndingTheWindowDuringAParseStopsTheWorkerFirst)
{
    // Both endings run in turn. The first pass leaves window null, so the second pass builds and
    // shows a fresh window.
    const struct
    {
        const char* how;
        void (*end)(qelMainWindow*);
    } ways[] = {
        {"close", [](qelMainWindow* w) { w->Close(); }},
        {"destroy", [](qelMainWindow* w) { w->Destroy(); }},
    };
    // The script writes its pid to a file and renames it to started, so the pid is complete by the
    // time started exists. It then execs sleep, so that pid stays the front end's until it is
    // stopped.
    setFrontEndProgram(
        scratch.writeScript("slow-gccfe", "echo $$ > pid\nmv pid started\nexec sleep 600\n"));
    qelParseContext context;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        if (!window) {
            window = newMainWindow();
            window->Show();
            pumpEvents();
        }
        // The marker from the earlier pass is removed, so the wait below sees only the new front
        // end.
        std::remove("started");
        auto* parse = new qelParseThread(window, &context, "x.cpp");
        // Run must succeed before the marker is awaited, or the polling loop below would never
        // end.
        ASSERT_EQ(parse->Run(), wxTHREAD_NO_ERROR);
        while (!fileExists("started"))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const pid_t frontEnd = std::stoi(readWholeFile("started"));
        pumpEvents(); // the first notifications arrive
        way.end(window);
        window = nullptr;
        EXPECT_TRUE(pumpUntil([] { return windowGone(); }));
        // kill with signal 0 sends nothing and only tests whether the process exists, so a nonzero
        // result means the front end had ended by the time the window was gone.
        EXPECT_NE(kill(frontEnd, 0), 0) << "the front end still runs";
    }
    // After both passes any remaining workers are stopped, and the front end program is set back
    // for later tests.
    qelWorkerThread::stopAll();
    setFrontEndProgram("gccfe");
}

// The canvas keeps only the keys it uses: GTK offers a key to the menus' shortcuts only
// after the focused window has passed it on.
TEST_F(MainWindowTest, MenuShortcutsWorkWhileTheCanvasHasTheFocus)
{
    ScriptedPrompts prompts;
    wxUIActionSimulator simulator;
    simulator.MouseMove(window->canvas->GetScreenRect().GetPosition() + wxPoint(20, 20));
    window->canvas->SetFocus();
    // Focus is waited for, because SetFocus takes effect through the event loop.
    ASSERT_TRUE(pumpUntil([this] { return window->canvas->HasFocus(); }));
    // Ctrl+L is the accelerator of Open > Visualization. ScriptedPrompts records each question, so
    // the first recorded title shows that the command ran.
    simulator.Char('L', wxMOD_CONTROL);
    ASSERT_TRUE(pumpUntil([&prompts] { return !prompts.asked.empty(); }));
    EXPECT_EQ(prompts.asked[0].title, "Open pre-parsed file");
}

// Exit by its key while a long structure file is read ends the read where it stands: the
// window goes without waiting for the rest of the file, whose record never arrives.
TEST_F(MainWindowTest, ExitDuringAReadEndsTheRead)
{
    const std::string path = writeLongStructureFile(scratch.file("long.xml"), 2000000);
    ASSERT_TRUE(window->startReading(path, {qelStructureSource{path}}));
    // The log shows a percentage once the reader is inside the file.
    ASSERT_TRUE(pumpUntil(
        [] {
            const std::vector<std::string> lines = outputText.getLines();
            // The wait ends when the last log line holds a percentage. The second argument gives
            // pumpUntil a longer limit for this wait.
            return !lines.empty() && lines.back().find("%\n") != std::string::npos;
        },
        60000));
    wxUIActionSimulator simulator;
    simulator.MouseMove(window->canvas->GetScreenRect().GetPosition() + wxPoint(20, 20));
    window->canvas->SetFocus();
    ASSERT_TRUE(pumpUntil([this] { return window->canvas->HasFocus(); }));
    // Alt+F4 is the accelerator of File > Exit.
    simulator.Char(WXK_F4, wxMOD_ALT);
    EXPECT_TRUE(pumpUntil([] { return windowGone(); }));
    // The frame is destroyed by now, so the pointer is cleared before anything else can use it.
    window = nullptr;
    wxMutexLocker lock(readLock);
    // The queue is popped while readLock is held. A null result means no finished record was
    // queued, so the read ended before the end of the file. Deleting a null record does nothing.
    qelSyntaxData* record = data().readQueue.pop();
    EXPECT_EQ(record, nullptr) << "the whole file was read";
    delete record;
}

} // namespace

/*
 * Exercises the canvas's right-click menus on a scene with two columns, scene.cpp and util.h. The
 * fixture opens both columns, watches the output log and the published column click, and records
 * which main-window command ids reach the frame. Each parameterised case preselects nodes or files
 * through member pointers into SceneUnit and sets the id the menu seam will return (-1 closes the
 * menu without a choice). It then right-clicks and compares the menu lines, the log, the selection
 * and the columns left shown. PrintTo names each case, so PrintToStringParamName gives readable
 * test names.
 */
#include "gui/canvasscene.h"
#include "model/observercount.h"

#include "applicationdata.h"
#include "blocktree.h"
#include "outputtext.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"
#include "vis/glvisualizer.h"

#include <wx/frame.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Lines;

// Columns of scene.cpp and util.h; an empty log; the frame records every command id of the
// main window's range that reaches it.
class CanvasMenus : public CanvasSceneTest
{
protected:
    // The base SetUp must run before open(). The log is cleared before logged is attached, so the
    // clear is not counted and getLines() holds only what the test itself writes.
    void SetUp() override
    {
        CanvasSceneTest::SetUp();
        open({unit->main, unit->util});
        outputText.clear();
        outputText.attach(&logged);
        data().columnSelection.attach(&clicks);
        // Ids 5999 to 6034 cover every menu id these tests use. Any of them that reaches frameGot
        // has left the canvas instead of being handled there.
        frame->Bind(
            wxEVT_MENU, [this](wxCommandEvent& event) { frameGot.push_back(event.GetId()); }, 5999,
            6034);
    }

    void TearDown() override
    {
        // Detaches both observers before the base teardown, so outputText and the column selection
        // keep no pointer to members of a fixture that is about to be destroyed.
        outputText.detach(&logged);
        data().columnSelection.detach(&clicks);
        CanvasSceneTest::TearDown();
    }

    // Toggles rather than sets, so naming an entry that is already selected removes it. Files are
    // toggled before nodes.
    void select(const std::vector<xml_file_node_s * SceneUnit::*>& files,
                const std::vector<xml_node_s * SceneUnit::*>& nodes)
    {
        for (auto file : files)
            data().selection.toggleFile(unit->*file);
        for (auto node : nodes)
            data().selection.toggleSyntaxNode(unit->*node);
    }

    // Copies the selection in its own order, so comparisons against members() also check that
    // order.
    std::vector<const xml_file_node_s*> selectedFiles()
    {
        std::vector<const xml_file_node_s*> files;
        for (int i = 0; i < data().selection.getFileCount(); ++i)
            files.push_back(data().selection.getFile(i));
        return files;
    }

    std::vector<const xml_node_s*> selectedNodes()
    {
        std::vector<const xml_node_s*> nodes;
        for (int i = 0; i < data().selection.getSyntaxNodeCount(); ++i)
            nodes.push_back(data().selection.getSyntaxNode(i));
        return nodes;
    }

    // One entry per column, left to right. A column closed by the menu drops out of this list.
    std::vector<const xml_file_node_s*> shownFiles()
    {
        std::vector<const xml_file_node_s*> files;
        for (int i = 0; i < data().columnControl.getColumnCount(); ++i)
            files.push_back(data().columnControl.getColumn(static_cast<unsigned>(i))->fileNode);
        return files;
    }

    // Resolves member pointers against the current unit, keeping their order, so that expected
    // values are built the same way as selectedFiles(), selectedNodes() and shownFiles().
    template <typename Node>
    std::vector<const Node*> members(const std::vector<Node * SceneUnit::*>& names)
    {
        std::vector<const Node*> nodes;
        for (auto name : names)
            nodes.push_back(unit->*name);
        return nodes;
    }

    // Counts notifications from outputText. A query that writes several lines must still notify
    // only once.
    ObserverCount logged;
    ObserverCount clicks;
    std::vector<int> frameGot;
};

struct QueryMenuCase
{
    const char* name;
    std::vector<xml_node_s * SceneUnit::*> selected;
    int line; // clicked in column 0 at this line, character 2
    // The id the menu seam hands back as the user's choice. -1 stands for closing the menu without
    // choosing.
    int answer;
    Lines menu; // empty: no menu shown
    Lines log;
    // The whole node selection expected after the query, in order. A query replaces the previous
    // selection rather than adding to it.
    std::vector<xml_node_s * SceneUnit::*> selectedAfter;
    std::vector<xml_file_node_s * SceneUnit::*> filesAfter;
};

void PrintTo(const QueryMenuCase& c, std::ostream* out)
{
    *out << c.name;
}

class QueryMenu : public CanvasMenus, public ::testing::WithParamInterface<QueryMenuCase>
{
};

TEST_P(QueryMenu, OffersTheQueriesThatApplyAndRunsTheChosenOne)
{
    const QueryMenuCase& c = GetParam();
    select({}, c.selected);
    seams.answer = c.answer;
    const wxPoint at = textPoint(0, c.line, 2);
    rightClick(at);

    // With no menu expected, nothing may be shown at all. Otherwise exactly one menu must appear,
    // placed at the click point.
    if (c.menu.empty()) {
        EXPECT_TRUE(seams.shown.empty());
    } else {
        ASSERT_EQ(seams.shown.size(), 1u);
        EXPECT_EQ(seams.shown[0].lines, c.menu);
        EXPECT_EQ(seams.shown[0].x, at.x);
        EXPECT_EQ(seams.shown[0].y, at.y);
    }
    EXPECT_EQ(outputText.getLines(), c.log);
    EXPECT_EQ(logged.count(), c.log.empty() ? 0 : 1); // all of a query's lines at once
    EXPECT_EQ(selectedNodes(), members(c.selectedAfter));
    EXPECT_EQ(selectedFiles(), members(c.filesAfter));
    // The chosen command is handled inside the canvas and must never propagate up to the main
    // window.
    EXPECT_TRUE(frameGot.empty());
    // The click is published after the menu, with the block under the pointer.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(data().columnSelection.column, 0);
    EXPECT_FALSE(data().columnSelection.wholeColumn);
    EXPECT_EQ(data().columnSelection.block, canvas->getBlockAt(0, c.line, 2));
}

// The first line is the menu title. Each later line is a command id followed by its label.
const Lines CLASS_MENU{"class Queries", "6002 public members", "6003 protected members",
                       "6004 private members"};
const Lines NO_QUERIES{"there are no queries available for the current selection\n"};

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryMenu,
    ::testing::Values(QueryMenuCase{"ClassBlockPublic",
                                    {},
                                    2,
                                    6002,
                                    CLASS_MENU,
                                    {"Query result: selected 1 public members in 1 class\n"},
                                    {&SceneUnit::area},
                                    {}},
                      QueryMenuCase{"ClassBlockProtectedFindsNone",
                                    {},
                                    2,
                                    6003,
                                    CLASS_MENU,
                                    {"Query result: selected 0 protected members in 1 class\n"},
                                    {},
                                    {}},
                      QueryMenuCase{"ClosedWithoutAChoice", {}, 2, -1, CLASS_MENU, {}, {}, {}},
                      QueryMenuCase{"SelectedClassOverTheStatement",
                                    {&SceneUnit::shape},
                                    11,
                                    6004,
                                    {"Selection Queries", "6002 public members",
                                     "6003 protected members", "6004 private members"},
                                    {"Query result: selected 1 private members in 1 class\n"},
                                    {&SceneUnit::size},
                                    {}},
                      QueryMenuCase{"IncludeDirective",
                                    {},
                                    0,
                                    6002,
                                    {"quoted Queries", "6002 open include file(s)"},
                                    {"Query result: selected 1 file\n"},
                                    {},
                                    {&SceneUnit::util}},
                      QueryMenuCase{"StatementHasNoQueries", {}, 11, 6002, {}, NO_QUERIES, {}, {}},
                      QueryMenuCase{"NothingUnderThePointer", {}, 1, 6002, {}, {}, {}, {}}),
    ::testing::PrintToStringParamName());

struct ColumnMenuCase
{
    const char* name;
    std::vector<xml_file_node_s * SceneUnit::*> selected;
    int header; // the column whose header is clicked
    int answer;
    Lines menu;
    Lines log;
    std::vector<xml_file_node_s * SceneUnit::*> shownAfter;
    std::vector<xml_file_node_s * SceneUnit::*> filesAfter;
    // False when the chosen command closes every column, since no column remains to report.
    bool clickPublished; // only while a column is left under the pointer
};

void PrintTo(const ColumnMenuCase& c, std::ostream* out)
{
    *out << c.name;
}

class ColumnMenu : public CanvasMenus, public ::testing::WithParamInterface<ColumnMenuCase>
{
};

TEST_P(ColumnMenu, ClosesColumnsAndOffersTheQueries)
{
    const ColumnMenuCase& c = GetParam();
    select(c.selected, {});
    seams.answer = c.answer;
    rightClick(headerPoint(c.header));

    ASSERT_EQ(seams.shown.size(), 1u);
    EXPECT_EQ(seams.shown[0].lines, c.menu);
    // The seam must confirm that the returned answer was processed, including the close commands,
    // which leave no log.
    EXPECT_TRUE(seams.answerHandled);
    EXPECT_EQ(outputText.getLines(), c.log);
    EXPECT_EQ(shownFiles(), members(c.shownAfter));
    EXPECT_EQ(selectedFiles(), members(c.filesAfter));
    EXPECT_TRUE(frameGot.empty());
    EXPECT_EQ(clicks.count(), c.clickPublished ? 1 : 0);
    if (c.clickPublished) {
        EXPECT_TRUE(data().columnSelection.wholeColumn);
        EXPECT_LT(data().columnSelection.column, data().columnControl.getColumnCount());
    }
    // Draws once with whatever columns remain, including none after Close all, so the renderer
    // must cope with the reduced column list.
    canvas->renderNow();
}

// "Close selected" appears only while files are selected. A line starting with ">" opens a submenu
// whose items follow, indented by two spaces.
const Lines FILES_SELECTED_MENU{"Column options",
                                "5999 Close",
                                "6001 Close selected",
                                "6000 Close all",
                                "> Queries: Selection Queries",
                                "  6002 open all include files"};
const Lines UNSELECTED_MENU{"Column options", "5999 Close", "6000 Close all", "> Queries: Queries",
                            "  6002 open all include files"};

// CloseTheColumnUnderThePointer closes column 0 (main) and leaves util. CloseSelected, clicked on
// main's header, closes the selected util and empties the selection. TwoSelectedFiles runs the
// include query, which narrows the selection from both files to util alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnMenu,
    ::testing::Values(
        ColumnMenuCase{"TwoSelectedFiles",
                       {&SceneUnit::main, &SceneUnit::util},
                       0,
                       6002,
                       FILES_SELECTED_MENU,
                       {"Query result: selected 1 file\n"},
                       {&SceneUnit::main, &SceneUnit::util},
                       {&SceneUnit::util},
                       true},
        // util.h's column asks about the main file of its translation unit.
        ColumnMenuCase{"AnIncludedFilesColumnAsksAboutItsUnit",
                       {},
                       1,
                       6002,
                       UNSELECTED_MENU,
                       {"Query result: selected 1 file\n"},
                       {&SceneUnit::main, &SceneUnit::util},
                       {&SceneUnit::util},
                       true},
        ColumnMenuCase{"CloseTheColumnUnderThePointer",
                       {&SceneUnit::util},
                       0,
                       5999,
                       FILES_SELECTED_MENU,
                       {},
                       {&SceneUnit::util},
                       {&SceneUnit::util},
                       true},
        ColumnMenuCase{"CloseSelected",
                       {&SceneUnit::util},
                       0,
                       6001,
                       FILES_SELECTED_MENU,
                       {},
                       {&SceneUnit::main},
                       {},
                       true},
        ColumnMenuCase{
            "CloseAll", {&SceneUnit::main}, 1, 6000, FILES_SELECTED_MENU, {}, {}, {}, false}),
    ::testing::PrintToStringParamName());

// A command of the canvas's numbers with no menu open changes nothing, and still never
// reaches the main window.
TEST_F(CanvasMenus, CommandsWithoutAnOpenMenuDoNothing)
{
    select({}, {&SceneUnit::shape});
    // Each event goes to the canvas's handler first. An id the canvas takes as its own is consumed
    // there, and only the remaining ids propagate to the frame's binding.
    for (int id : {6002, 6006, 6007, 5999}) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(canvas);
        canvas->ProcessWindowEvent(event);
    }
    // The selected shape survives, both columns stay open and nothing is logged, so none of the
    // consumed ids acted without a menu.
    EXPECT_EQ(selectedNodes(), std::vector<const xml_node_s*>{unit->shape});
    EXPECT_EQ(data().columnControl.getColumnCount(), 2);
    EXPECT_TRUE(outputText.getLines().empty());
    EXPECT_EQ(frameGot, std::vector<int>{6007}); // not the canvas's: it goes up as usual
}

// In the syntactic-focus cursor the renderer draws the block under the pointer; closing that
// block's column through the menu leaves no pointer into it for the next frame (checked
// under AddressSanitizer).
TEST_F(CanvasMenus, ClosingTheColumnUnderThePointerInFocusModeLeavesAFrameThatDraws)
{
    // A real renderer replaces the test visualizer, so the fixture's probe pointer is cleared and
    // no later step touches it.
    canvas->setVisualizer(new qelGLVisualizer(canvas), true);
    probe = nullptr;
    appVarTable.setInt("appCursorMode", 2);
    const wxPoint overTwice = textPoint(1, 0, 2);
    // Hovering over twice in util's column makes the focus-mode renderer draw that block in the
    // next frame.
    mouse(wxEVT_MOTION, overTwice);
    ASSERT_NE(data().mouseViewData.block, nullptr);
    ASSERT_EQ(data().mouseViewData.block->node, unit->twice);
    canvas->renderNow();

    // 5999 on header 1 closes util, the column that owns the hovered block.
    seams.answer = 5999;
    rightClick(headerPoint(1));
    EXPECT_EQ(shownFiles(), std::vector<const xml_file_node_s*>{unit->main});
    const qelBlock* block = data().mouseViewData.block;
    // After the close, the pointer record may hold no block or a block of the remaining column,
    // but never one from the closed tree. It must also point at column 0's text buffer.
    EXPECT_TRUE(!block || data().columnControl.getColumn(0)->blockTree->owns(block));
    EXPECT_EQ(data().mouseViewData.textBuffer, data().columnControl.getColumn(0)->textBuffer);
    // Drawing and pumping afterwards exercises the frame that would read a stale block. frameGot
    // stays empty because Close was handled by the canvas.
    canvas->renderNow();
    pumpEvents();
    EXPECT_TRUE(frameGot.empty());
}

} // namespace

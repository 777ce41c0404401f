#include "gui/mainwindow.h"
#include "gui/mainwindowfixture.h"
#include "model/observercount.h"
#include "model/parsedunit.h"
#include "model/selecting.h"

#include "applicationdata.h"
#include "blocktree.h"
#include "vis/gltextdisplay.h"

#include <wx/menu.h>

#include <functional>

namespace {

using Files = std::vector<const xml_file_node_s*>;
using Nodes = std::vector<const xml_node_s*>;

// Notes, at each notification of the column control, what the selection still held.
struct ColumnsHeard : qelIObserver
{
    void update(qelIObservable*, void*) override
    {
        selectedThen.push_back(selection->getFileCount() + selection->getSyntaxNodeCount());
    }
    const qelSelection* selection = nullptr;
    std::vector<int> selectedThen;
};

// The main window with two parsed units in the store and a column for each main file; every
// view of the window watches, as when a user closes columns. A selected file with syntax gets
// a column of its own, but a's header empty.h has none: selected, it stays without a column.
class ClosingColumns : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        data().syntaxDataControl.addData(a.record);
        data().syntaxDataControl.addData(b.record);
        ASSERT_NE(data().columnControl.addColumn(a.record, a.main), nullptr);
        ASSERT_NE(data().columnControl.addColumn(b.record, b.main), nullptr);
        pumpEvents();
        columnsHeard.selection = &data().selection;
        data().columnControl.attach(&columnsHeard);
        data().selection.attach(&selectionHeard);
    }
    void TearDown() override
    {
        data().columnControl.detach(&columnsHeard);
        data().selection.detach(&selectionHeard);
        MainWindowTest::TearDown();
    }

    // Selects in one change, then forgets what was heard so far.
    void select(const Files& files, const Nodes& nodes)
    {
        toggleInOneChange(data().selection, files, nodes);
        selectionHeard.sources.clear();
        columnsHeard.selectedThen.clear();
    }

    // a's parsed file has gone with its only column, and all of it left the selection in one
    // change together with a's column: b's column and b's node are left.
    void expectOnlyBLeft()
    {
        EXPECT_EQ(shownFiles(), Files{b.main});
        EXPECT_TRUE(selectedFiles().empty());
        EXPECT_EQ(selectedNodes(), Nodes{b.shape});
        EXPECT_EQ(selectionHeard.count(), 1);
        EXPECT_EQ(columnsHeard.selectedThen.size(), 1u);
        EXPECT_EQ(data().syntaxDataControl.getCount(), 1);
    }

    Files shownFiles()
    {
        Files files;
        for (int i = 0; i < data().columnControl.getColumnCount(); ++i)
            files.push_back(data().columnControl.getColumn(static_cast<unsigned>(i))->fileNode);
        return files;
    }
    Files selectedFiles()
    {
        Files files;
        for (int i = 0; i < data().selection.getFileCount(); ++i)
            files.push_back(data().selection.getFile(i));
        return files;
    }
    Nodes selectedNodes()
    {
        Nodes nodes;
        for (int i = 0; i < data().selection.getSyntaxNodeCount(); ++i)
            nodes.push_back(data().selection.getSyntaxNode(i));
        return nodes;
    }

    ParsedUnit a;
    ParsedUnit b;
    ColumnsHeard columnsHeard;
    ObserverCount selectionHeard;
};

// The File menu's Close: the selected main file's column closes, its parsed file goes with
// every node of it (util.h's too, which has no column), the header without a column is
// deselected, and b's node, whose file is not selected, stays.
TEST_F(ClosingColumns, CloseClosesTheSelectedFilesAndDeselectsTheirNodes)
{
    select({a.main, a.empty}, {a.area, a.twice, b.shape});
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(ID_CLOSE_FILES));
    wxCommandEvent close(wxEVT_MENU, ID_CLOSE_FILES);
    window->ProcessWindowEvent(close);

    expectOnlyBLeft();
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(ID_CLOSE_FILES));
    pumpEvents(); // the views draw what is left
}

// Closing a's only column drops a's parsed file, and its selected header with it, in one
// selection change; closing a column of nothing selected leaves the selection unheard.
TEST_F(ClosingColumns, CloseColumnDeselectsWhatGoesWithItsParsedFile)
{
    select({a.empty}, {b.shape});
    window->closeColumn(0);
    expectOnlyBLeft();

    for (int index : {1, 5, -1}) {
        window->closeColumn(index);
        EXPECT_EQ(shownFiles(), Files{b.main}) << index;
    }
    EXPECT_EQ(columnsHeard.selectedThen.size(), 1u);

    window->closeColumn(0);
    EXPECT_TRUE(shownFiles().empty());
    EXPECT_TRUE(selectedNodes().empty());
    EXPECT_EQ(selectionHeard.count(), 2);
    EXPECT_EQ(columnsHeard.selectedThen.size(), 2u);
    EXPECT_EQ(data().syntaxDataControl.getCount(), 0);
    pumpEvents();
}

TEST_F(ClosingColumns, CloseColumnOfAnUnselectedFileKeepsTheSelectionUnheard)
{
    data().columnControl.addColumn(a.record, a.util);
    select({}, {b.shape});
    window->closeColumn(0);
    EXPECT_EQ(shownFiles(), (Files{b.main, a.util}));
    EXPECT_EQ(selectedNodes(), Nodes{b.shape});
    EXPECT_EQ(selectionHeard.count(), 0);
    EXPECT_EQ(columnsHeard.selectedThen.size(), 1u);
}

// The selection is empty before any parsed file goes; with nothing open, closing all still
// clears the selection.
TEST_F(ClosingColumns, CloseAllEmptiesTheSelectionFirst)
{
    select({a.empty, b.main}, {a.area, a.twice});
    window->closeAllColumns();
    EXPECT_TRUE(shownFiles().empty());
    EXPECT_EQ(selectionHeard.count(), 1);
    EXPECT_EQ(columnsHeard.selectedThen, std::vector<int>{0});
    EXPECT_EQ(data().syntaxDataControl.getCount(), 0);
    pumpEvents();

    ParsedUnit loose; // a parsed file without a column
    data().syntaxDataControl.addData(loose.record);
    select({loose.empty}, {loose.shape});
    window->closeAllColumns();
    EXPECT_TRUE(selectedFiles().empty());
    EXPECT_TRUE(selectedNodes().empty());
    EXPECT_EQ(selectionHeard.count(), 1);
    EXPECT_TRUE(columnsHeard.selectedThen.empty());
}

struct CloseCommand
{
    const char* name;
    std::function<void(qelMainWindow*)> run;
};

void PrintTo(const CloseCommand& c, std::ostream* out)
{
    *out << c.name;
}

class EveryClose : public ClosingColumns, public ::testing::WithParamInterface<CloseCommand>
{
};

// The pointer rests on a member of a's column and the user has clicked there; a's main
// file and its header without a column are selected. Whatever the close, the pointer record, the
// click record and the selection afterwards lie only in columns that are still open
// (AddressSanitizer watches the views that read them).
TEST_P(EveryClose, LeavesNothingPointingIntoAClosedParsedFile)
{
    qelGLTextDisplay* canvas = window->canvas;
    const qelColumn* aColumn = data().columnControl.getColumn(0);
    const qelMouseViewData& pointer = data().mouseViewData;
    const int x = canvas->getColumnWidth() / 4;
    int y = 0;
    for (; y < canvas->GetClientSize().y; ++y) {
        canvas->hitTestPointer(x, y);
        if (pointer.block && pointer.block->node == a.area)
            break;
    }
    ASSERT_NE(pointer.block, nullptr) << "no member under the pointer";
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent click(type);
        click.SetPosition(wxPoint(x, y));
        canvas->ProcessWindowEvent(click);
    }
    ASSERT_TRUE(aColumn->blockTree->owns(data().columnSelection.block));
    data().selection.toggleFile(a.main);
    data().selection.toggleFile(a.empty);
    pumpEvents();

    GetParam().run(window);
    pumpEvents();

    EXPECT_FALSE(data().columnControl.showsParsedFile(a.record));
    auto inOpenColumn = [this](const qelBlock* block, const qelTextBuffer* text) {
        for (int i = 0; i < data().columnControl.getColumnCount(); ++i) {
            const qelColumn* column = data().columnControl.getColumn(static_cast<unsigned>(i));
            if ((!block || column->blockTree->owns(block)) && (!text || column->textBuffer == text))
                return true;
        }
        return !block && !text;
    };
    EXPECT_TRUE(inOpenColumn(pointer.block, pointer.textBuffer));
    EXPECT_TRUE(inOpenColumn(data().columnSelection.block, nullptr));
    for (const xml_file_node_s* file : selectedFiles())
        EXPECT_TRUE(file == b.main || file == b.util);
    for (const xml_node_s* node : selectedNodes())
        EXPECT_TRUE(node->file == b.main || node->file == b.util);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EveryClose,
    ::testing::Values(CloseCommand{"SelectedFiles",
                                   [](qelMainWindow* w) { w->closeSelectedFiles(); }},
                      CloseCommand{"ItsColumn", [](qelMainWindow* w) { w->closeColumn(0); }},
                      CloseCommand{"All", [](qelMainWindow* w) { w->closeAllColumns(); }}),
    ::testing::PrintToStringParamName());

} // namespace

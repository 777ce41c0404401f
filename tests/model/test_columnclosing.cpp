#include "columnclosing.h"

#include "applicationdata.h"
#include "blocktree.h"
#include "categories.h"
#include "observercount.h"
#include "parsedunit.h"
#include "selecting.h"
#include "testtrees.h"
#include "textbuffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Notes, at each column-control notification, how many items the selection still held.
struct ColumnWatch : qelIObserver
{
    explicit ColumnWatch(const qelSelection& selection) : selection(selection) {}
    void update(qelIObservable*, void*) override
    {
        selectedAtNotification.push_back(selection.getFileCount() + selection.getSyntaxNodeCount());
    }
    int count() const { return static_cast<int>(selectedAtNotification.size()); }

    const qelSelection& selection;
    std::vector<int> selectedAtNotification;
};

// Two parsed translation units in the store; a.main, a.util and b.main shown in columns.
class ColumnClosingTest : public ::testing::Test
{
protected:
    ColumnClosingTest()
    {
        initCategories();
        data.syntaxDataControl.addData(a.record);
        data.syntaxDataControl.addData(b.record);
        columns.addColumn(a.record, a.main);
        columns.addColumn(a.record, a.util);
        columns.addColumn(b.record, b.main);
        columns.attach(&columnWatch);
        selection.attach(&selectionWatch);
    }

    void select(std::initializer_list<const xml_file_node_s*> files,
                std::initializer_list<const xml_node_s*> nodes)
    {
        toggleInOneChange(selection, files, nodes);
        selectionWatch.sources.clear();
        columnWatch.selectedAtNotification.clear();
    }

    std::vector<const xml_file_node_s*> shownFiles() const
    {
        std::vector<const xml_file_node_s*> files;
        for (int i = 0; i < columns.getColumnCount(); ++i)
            files.push_back(columns.getColumn(static_cast<unsigned>(i))->fileNode);
        return files;
    }

    qelApplicationData data;
    qelColumnControl& columns = data.columnControl;
    qelSelection& selection = data.selection;
    ParsedUnit a;
    ParsedUnit b;
    ColumnWatch columnWatch{data.selection};
    ObserverCount selectionWatch;
};

// Three files selected, two of them shown (b.empty has no column and no syntax, so nothing opens
// one): both columns close, all three files and their nodes leave the selection, and each model
// notifies once.
TEST_F(ColumnClosingTest, ClosingTheSelectedFilesClosesTheirColumnsAndDeselectsThem)
{
    select({a.main, b.main, b.empty}, {a.shape, b.twice});
    qelCloseSelectedFiles(selection, columns);

    EXPECT_EQ(shownFiles(), std::vector<const xml_file_node_s*>{a.util});
    EXPECT_EQ(selection.getFileCount(), 0);
    EXPECT_EQ(selection.getSyntaxNodeCount(), 0);
    EXPECT_EQ(selectionWatch.count(), 1);
    EXPECT_EQ(columnWatch.count(), 1);
    ASSERT_EQ(data.syntaxDataControl.getCount(), 1);
    EXPECT_EQ(data.syntaxDataControl.getData(0), a.record);
}

// a.main goes with the last column of a; the selected node of util.h (a file of a without a
// column) must leave the selection before a's trees are freed, in the same notification.
TEST_F(ColumnClosingTest, ANodeOfADroppedParsedFileLeavesWithTheSameNotification)
{
    columns.removeColumnOfFile(a.util);
    select({a.main}, {a.twice, b.shape});
    columnWatch.selectedAtNotification.clear();
    qelCloseSelectedFiles(selection, columns);

    EXPECT_EQ(shownFiles(), std::vector<const xml_file_node_s*>{b.main});
    ASSERT_EQ(selection.getSyntaxNodeCount(), 1);
    EXPECT_EQ(selection.getSyntaxNode(0), b.shape);
    EXPECT_EQ(selectionWatch.count(), 1);
    EXPECT_EQ(columnWatch.count(), 1);
    EXPECT_EQ(data.syntaxDataControl.getCount(), 1);
}

TEST_F(ColumnClosingTest, ClosingSelectedFilesWithNoneSelectedChangesNothing)
{
    select({}, {a.shape});
    qelCloseSelectedFiles(selection, columns);
    EXPECT_EQ(columns.getColumnCount(), 3);
    EXPECT_EQ(selection.getSyntaxNodeCount(), 1);
    EXPECT_EQ(selectionWatch.count(), 0);
    EXPECT_EQ(columnWatch.count(), 0);
}

struct CloseColumnCase
{
    const char* name;
    int index;
    std::vector<int> shownAfter; // indices into the columns before
    int selectionNotifications;
    int columnNotifications;
    bool mainStaysSelected; // a.main with its class
    bool bStaysSelected;    // b.empty and b.shape, unless b goes with its last column
};

void PrintTo(const CloseColumnCase& c, std::ostream* out)
{
    *out << c.name;
}

class CloseColumn : public ColumnClosingTest, public ::testing::WithParamInterface<CloseColumnCase>
{
};

// a.main is selected with its class, and b.empty, which has no column; a.util and b.main are
// not selected.
TEST_P(CloseColumn, ClosesOneColumnAndDeselectsOnlyItsFile)
{
    const CloseColumnCase& c = GetParam();
    std::vector<const xml_file_node_s*> before = shownFiles();
    select({a.main, b.empty}, {a.shape, b.shape});
    qelCloseColumn(selection, columns, c.index);

    std::vector<const xml_file_node_s*> expected;
    for (int i : c.shownAfter)
        expected.push_back(before[static_cast<size_t>(i)]);
    EXPECT_EQ(shownFiles(), expected);
    EXPECT_EQ(selectionWatch.count(), c.selectionNotifications);
    EXPECT_EQ(columnWatch.count(), c.columnNotifications);
    EXPECT_EQ(selection.containsFile(a.main), c.mainStaysSelected);
    EXPECT_EQ(selection.containsSyntaxNode(a.shape), c.mainStaysSelected);
    EXPECT_EQ(selection.containsFile(b.empty), c.bStaysSelected);
    EXPECT_EQ(selection.containsSyntaxNode(b.shape), c.bStaysSelected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloseColumn,
    ::testing::Values(CloseColumnCase{"SelectedFile", 0, {1, 2}, 1, 1, false, true},
                      CloseColumnCase{"FileNotSelected", 1, {0, 2}, 0, 1, true, true},
                      CloseColumnCase{"LastColumnOfAParsedFile", 2, {0, 1}, 1, 1, true, false},
                      CloseColumnCase{"PastTheLastColumn", 3, {0, 1, 2}, 0, 0, true, true},
                      CloseColumnCase{"FarPastTheLastColumn", 1000, {0, 1, 2}, 0, 0, true, true},
                      CloseColumnCase{"NegativeIndex", -1, {0, 1, 2}, 0, 0, true, true}),
    ::testing::PrintToStringParamName());

TEST_F(ColumnClosingTest, ClosingAllEmptiesTheSelectionBeforeTheParsedFilesGo)
{
    select({a.util, b.main}, {a.twice, b.shape});
    qelCloseAllColumns(selection, columns);

    EXPECT_EQ(columns.getColumnCount(), 0);
    EXPECT_EQ(data.syntaxDataControl.getCount(), 0);
    EXPECT_EQ(selection.getFileCount() + selection.getSyntaxNodeCount(), 0);
    EXPECT_EQ(selectionWatch.count(), 1);
    EXPECT_EQ(columnWatch.selectedAtNotification, std::vector<int>{0});
}

TEST_F(ColumnClosingTest, ClosingAllWithNoColumnStillClearsTheSelection)
{
    qelCloseAllColumns(selection, columns);
    TestTrees loose; // of no parsed file, so nothing reopens when it is selected
    select({}, {loose.node(nullptr, XML_STATEMENT, 1, 1, 1, 2)});

    qelCloseAllColumns(selection, columns);
    EXPECT_EQ(selection.getSyntaxNodeCount(), 0);
    EXPECT_EQ(selectionWatch.count(), 1);
    EXPECT_EQ(columnWatch.count(), 0);

    qelCloseAllColumns(selection, columns); // nothing selected, nothing open: nobody hears
    EXPECT_EQ(selectionWatch.count(), 1);
    EXPECT_EQ(columnWatch.count(), 0);
}

struct CloseCommand
{
    const char* name;
    std::function<void(qelSelection&, qelColumnControl&)> run;
};

void PrintTo(const CloseCommand& c, std::ostream* out)
{
    *out << c.name;
}

class EveryClose : public ColumnClosingTest, public ::testing::WithParamInterface<CloseCommand>
{
};

// The pointer and the click lie in a.main's column, whose parsed file goes with the close;
// afterwards every pointer of the records and every selected item can still be read
// (checked under AddressSanitizer).
TEST_P(EveryClose, LeavesNothingPointingIntoADroppedParsedFile)
{
    columns.removeColumnOfFile(a.util);
    qelColumn* shown = columns.getColumn(0);
    qelMouseViewData& pointer = data.mouseViewData;
    qelColumnSelection& click = data.columnSelection;
    pointer.textBuffer = shown->textBuffer;
    pointer.block = shown->blockTree->findBlock(6, 10);
    pointer.syntaxRoot = a.record->getSyntaxRoot();
    click.block = shown->blockTree->findBlock(3, 1);
    ASSERT_NE(pointer.block, nullptr);
    ASSERT_NE(click.block, nullptr);
    select({a.main, b.main}, {a.twice, a.area, b.shape});

    GetParam().run(selection, columns);

    EXPECT_LE(data.syntaxDataControl.getCount(), 1);
    EXPECT_FALSE(columns.showsParsedFile(a.record));
    EXPECT_EQ(pointer.textBuffer, nullptr);
    EXPECT_EQ(pointer.block, nullptr);
    EXPECT_EQ(pointer.syntaxRoot, nullptr);
    EXPECT_EQ(click.block, nullptr);
    // Whatever is still selected belongs to b, whose trees are alive.
    for (int i = 0; i < selection.getFileCount(); ++i)
        EXPECT_TRUE(selection.getFile(i) == b.main || selection.getFile(i) == b.util);
    for (int i = 0; i < selection.getSyntaxNodeCount(); ++i) {
        const xml_node_s* node = selection.getSyntaxNode(i);
        EXPECT_TRUE(node->file == b.main || node->file == b.util) << node->type;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryClose,
                         ::testing::Values(CloseCommand{"SelectedFiles", qelCloseSelectedFiles},
                                           CloseCommand{"FirstColumn",
                                                        [](qelSelection& s, qelColumnControl& c) {
                                                            qelCloseColumn(s, c, 0);
                                                        }},
                                           CloseCommand{"All", qelCloseAllColumns}),
                         ::testing::PrintToStringParamName());

} // namespace

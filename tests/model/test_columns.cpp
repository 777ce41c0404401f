/*
 * Checks the column control of qelApplicationData and how it works with the syntax data store, the
 * selection and the pointer and click records. Each test starts with two parsed units, a and b, in
 * the store and no column open, with ChangeLog attached to the column control. Each column
 * notification carries a qelChangeRecord of the parsed records added and removed since the last
 * one, and hold and release merge these into one notification. The store deletes a record when a
 * closed column was the last to show it, and that deletion drops the record's files and nodes from
 * the selection. Selecting a file opens its column, and closing a column clears the records that
 * pointed into it.
 */
#include "applicationdata.h"

#include "blocktree.h"
#include "categories.h"
#include "observercount.h"
#include "parsedunit.h"
#include "testtrees.h"
#include "textbuffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Keeps a copy of every change record it is notified with.
struct ChangeLog : qelIObserver
{
    // Copies the record, logging a null argument as a default record. onUpdate lets a test look at
    // the other models at the moment the column control notifies.
    void update(qelIObservable*, void* argument) override
    {
        const auto* change = static_cast<const qelChangeRecord*>(argument);
        changes.push_back(change ? *change : qelChangeRecord());
        if (onUpdate)
            onUpdate();
    }
    std::vector<qelChangeRecord> changes;
    std::function<void()> onUpdate;
};

class ColumnsTest : public ::testing::Test
{
protected:
    // Both records are in the store before any column opens, so tests can check when the store
    // deletes one.
    ColumnsTest()
    {
        initCategories();
        data.syntaxDataControl.addData(a.record);
        data.syntaxDataControl.addData(b.record);
        columns.attach(&log);
    }

    qelApplicationData data;
    qelColumnControl& columns = data.columnControl;
    qelSyntaxDataControl& store = data.syntaxDataControl;
    qelSelection& selection = data.selection;
    ParsedUnit a;
    ParsedUnit b;
    ChangeLog log;
};

TEST_F(ColumnsTest, AddingLoadsTheTextAndBuildsTheBlocks)
{
    qelColumn* column = columns.addColumn(a.record, a.main);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->parsedFile, a.record);
    EXPECT_EQ(column->fileNode, a.main);
    EXPECT_EQ(column->verticalOffset, 0);
    ASSERT_NE(column->textBuffer, nullptr);
    EXPECT_STREQ(column->textBuffer->getLine(2), "class Shape");
    qelBlock* found = column->blockTree->findBlock(6, 10);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->node, a.area);

    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].added, std::vector<qelSyntaxData*>{a.record});
    EXPECT_TRUE(log.changes[0].removed.empty());
    EXPECT_EQ(columns.getColumn(0), column);
}

TEST_F(ColumnsTest, AFileAlreadyShownIsNotOpenedTwice)
{
    qelColumn* first = columns.addColumn(a.record, a.main);
    // The column already showing this record and file is returned, with no notification. Columns
    // are matched by both record and file node, so b.main gets its own column.
    EXPECT_EQ(columns.addColumn(a.record, a.main), first);
    EXPECT_EQ(log.changes.size(), 1u);
    // The same file name in another parsed file is another file.
    EXPECT_NE(columns.addColumn(b.record, b.main), first);
    EXPECT_EQ(columns.getColumnCount(), 2);
    EXPECT_EQ(log.changes.size(), 2u);
}

TEST_F(ColumnsTest, AFileWhoseTextCannotBeLoadedOpensNoColumn)
{
    // a.empty has no loadable text; a null file or record is refused as well. None of these
    // notifies or marks the control changed.
    EXPECT_EQ(columns.addColumn(a.record, a.empty), nullptr);
    EXPECT_EQ(columns.addColumn(a.record, nullptr), nullptr);
    EXPECT_EQ(columns.addColumn(nullptr, a.main), nullptr);
    EXPECT_EQ(columns.getColumnCount(), 0);
    EXPECT_TRUE(log.changes.empty());
    EXPECT_FALSE(columns.hasChanged());
}

TEST_F(ColumnsTest, HeldChangesAreAnnouncedOnceWithTheWholeRecord)
{
    // While held, additions and removals pile up in one record, and release sends it once: a and b
    // added, a removed.
    columns.hold();
    columns.addColumn(a.record, a.main);
    columns.addColumn(b.record, b.util);
    columns.removeColumn(0);
    EXPECT_TRUE(log.changes.empty());
    columns.release();
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].added, (std::vector<qelSyntaxData*>{a.record, b.record}));
    EXPECT_EQ(log.changes[0].removed, std::vector<qelSyntaxData*>{a.record});

    // An empty hold and release sends nothing.
    columns.hold();
    columns.release();
    columns.removeColumn(1);
    EXPECT_EQ(log.changes.size(), 1u);
    columns.removeColumn(0); // the record starts empty after each notification
    ASSERT_EQ(log.changes.size(), 2u);
    EXPECT_TRUE(log.changes[1].added.empty());
    EXPECT_EQ(log.changes[1].removed, std::vector<qelSyntaxData*>{b.record});
}

// An index past the end removes nothing and sends nothing. After column 0 closes, the later
// columns move down by one. indexOf writes -1 when the file is not found, overwriting the caller's
// 7.
TEST_F(ColumnsTest, IndicesShiftWhenAColumnCloses)
{
    columns.addColumn(a.record, a.main);
    columns.addColumn(a.record, a.util);
    columns.addColumn(b.record, b.main);
    EXPECT_FALSE(columns.removeColumn(3));
    EXPECT_EQ(columns.getColumn(3), nullptr);
    EXPECT_EQ(log.changes.size(), 3u);

    EXPECT_TRUE(columns.removeColumn(0));
    EXPECT_EQ(columns.getColumn(0)->fileNode, a.util);
    EXPECT_EQ(columns.getColumn(1)->fileNode, b.main);
    int index = 7;
    EXPECT_TRUE(columns.indexOf(b.main, &index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(columns.indexOf(a.main, &index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(columns.removeColumnOfFile(a.main));
    EXPECT_TRUE(columns.removeColumnOfFile(a.util));
    EXPECT_EQ(columns.getColumnCount(), 1);
}

TEST_F(ColumnsTest, SyntaxRootsComeOncePerParsedFileInColumnOrder)
{
    columns.addColumn(a.record, a.main);
    columns.addColumn(b.record, b.main);
    columns.addColumn(a.record, a.util);
    // a shows in columns 0 and 2 but its root is listed once, in the place of its first column.
    EXPECT_EQ(columns.getSyntaxRoots(),
              (std::vector<xml_node_s*>{a.record->getSyntaxRoot(), b.record->getSyntaxRoot()}));
}

TEST_F(ColumnsTest, AParsedFileGoesWithItsLastColumn)
{
    columns.addColumn(a.record, a.main);
    columns.addColumn(a.record, a.util);
    columns.removeColumn(0);
    // Still 2, because a.util keeps a shown. The second removal deletes a, and getData past the
    // end gives nullptr.
    EXPECT_EQ(store.getCount(), 2);
    columns.removeColumn(0);
    ASSERT_EQ(store.getCount(), 1);
    EXPECT_EQ(store.getData(0), b.record);
    EXPECT_EQ(store.getData(1), nullptr);
}

TEST_F(ColumnsTest, ClosingSeveralColumnsOfTheSameParsedFilesDeletesEachOnce)
{
    columns.addColumn(a.record, a.main);
    columns.addColumn(b.record, b.main);
    columns.addColumn(a.record, a.util);
    columns.hold();
    while (columns.getColumnCount() > 0)
        columns.removeColumn(0);
    // While held, the store deletes nothing. The released record lists every closed column's
    // record in order, a twice, yet each record is deleted once. There are four notifications:
    // three openings and the released batch.
    EXPECT_EQ(store.getCount(), 2);
    columns.release();
    ASSERT_EQ(log.changes.size(), 4u);
    EXPECT_EQ(log.changes[3].removed, (std::vector<qelSyntaxData*>{a.record, b.record, a.record}));
    EXPECT_EQ(store.getCount(), 0);
}

// Only a notification from the column control itself, naming a record that no column still shows,
// deletes it. A null record, an empty record, a record sent by the selection, and one naming the
// still-shown a all leave both records in place.
TEST_F(ColumnsTest, OnlyClosedColumnsDeleteParsedFiles)
{
    columns.addColumn(a.record, a.main);
    EXPECT_EQ(store.getCount(), 2); // an added record without a column stays
    store.update(&columns, nullptr);
    qelChangeRecord none;
    store.update(&columns, &none);
    qelChangeRecord unrelated;
    unrelated.removed.push_back(a.record); // still shown
    store.update(&selection, &unrelated);  // not a column control
    store.update(&columns, &unrelated);
    EXPECT_EQ(store.getCount(), 2);
}

TEST_F(ColumnsTest, SelectingFilesOpensTheirColumnsInOneNotification)
{
    TestTrees unknown; // belongs to no parsed file
    xml_file_node_s* stray = unknown.include(unknown.includeRoot, "stray.h", 1, 2);
    unknown.node(nullptr, XML_STATEMENT, 1, 1, 1, 2, {}, stray);
    // A file that belongs to no parsed record, and one with no syntax constructs, open nothing.
    selection.toggleFile(stray);
    selection.toggleFile(a.empty); // no syntax constructs
    EXPECT_EQ(columns.getColumnCount(), 0);
    EXPECT_TRUE(log.changes.empty());

    // Two files selected under one hold open two columns, in selection order, with one column
    // notification.
    selection.hold();
    selection.toggleFile(a.util);
    selection.toggleFile(b.main);
    selection.release();
    ASSERT_EQ(columns.getColumnCount(), 2);
    EXPECT_EQ(columns.getColumn(0)->fileNode, a.util);
    EXPECT_EQ(columns.getColumn(1)->fileNode, b.main);
    EXPECT_EQ(log.changes.size(), 1u);

    selection.toggleFile(a.util); // deselecting closes nothing
    EXPECT_EQ(columns.getColumnCount(), 2);
    // findSyntaxData maps a file to the record it belongs to; an unknown file or a null file gives
    // nullptr.
    EXPECT_EQ(data.fileChangeControl.findSyntaxData(b.util), b.record);
    EXPECT_EQ(data.fileChangeControl.findSyntaxData(stray), nullptr);
    EXPECT_EQ(data.fileChangeControl.findSyntaxData(nullptr), nullptr);
}

TEST_F(ColumnsTest, AColumnClosedOtherwiseComesBackAtTheNextSelectionChange)
{
    // A column closed by removeColumnOfFile while its file stays selected reopens at the next
    // selection change, even one that touches only a syntax node, and it is appended after the
    // existing columns.
    columns.addColumn(a.record, a.main); // keeps the parsed file
    selection.toggleFile(a.util);
    columns.removeColumnOfFile(a.util);
    EXPECT_EQ(columns.getColumnCount(), 1);
    selection.toggleSyntaxNode(a.shape);
    ASSERT_EQ(columns.getColumnCount(), 2);
    EXPECT_EQ(columns.getColumn(1)->fileNode, a.util);
}

// The model's own controls hear of every change before any view does.
TEST_F(ColumnsTest, ViewsFindUnusedParsedFilesAlreadyDeleted)
{
    columns.addColumn(a.record, a.main);
    int countSeen = -1;
    // The store has already deleted a when the log hears of the close, so countSeen is 1.
    log.onUpdate = [&] { countSeen = store.getCount(); };
    columns.removeColumn(0);
    EXPECT_EQ(countSeen, 1);

    // The view was attached after the model's controls, yet b.util's column is already open when
    // it counts its one notification.
    ObserverCount view;
    selection.attach(&view);
    selection.toggleFile(b.util);
    EXPECT_EQ(columns.getColumnCount(), 1); // opened before the view was told
    EXPECT_EQ(view.count(), 1);
}

TEST_F(ColumnsTest, ADeletedParsedFileLeavesTheSelection)
{
    columns.addColumn(a.record, a.main);
    columns.addColumn(b.record, b.main);
    selection.toggleFile(a.empty); // selected, but shown by no column
    selection.toggleSyntaxNode(a.twice);
    selection.toggleSyntaxNode(b.shape);
    ObserverCount view;
    selection.attach(&view);

    // Closing a's only column deletes a. a.empty and a.twice leave the selection in a single
    // notification, and b.shape stays.
    columns.removeColumn(0);
    EXPECT_EQ(store.getCount(), 1);
    EXPECT_EQ(view.count(), 1);
    EXPECT_EQ(selection.getFileCount(), 0);
    ASSERT_EQ(selection.getSyntaxNodeCount(), 1);
    EXPECT_EQ(selection.getSyntaxNode(0), b.shape);
    // Reading every selected item touches no freed tree (checked under AddressSanitizer).
    EXPECT_EQ(selection.getSyntaxNode(0)->type, XML_SIMPLE_DECLARATION);
}

TEST_F(ColumnsTest, ClosingEveryColumnWithFilesSelectedReopensNone)
{
    columns.addColumn(a.record, a.main);
    columns.addColumn(b.record, b.main);
    selection.toggleFile(a.main);
    selection.toggleFile(b.util);
    selection.toggleFile(b.main);
    // Three columns, because selecting b.util opened one. Closing them all in one batch deletes
    // both records and empties the selected files, and no column comes back even though files were
    // selected.
    EXPECT_EQ(columns.getColumnCount(), 3);

    columns.hold();
    while (columns.getColumnCount() > 0)
        columns.removeColumn(0);
    columns.release();
    EXPECT_EQ(columns.getColumnCount(), 0);
    EXPECT_EQ(store.getCount(), 0);
    EXPECT_EQ(selection.getFileCount(), 0);
}

// Deleting b takes b.shape out of the selection; the file change control then reopens the
// still selected a.util, whose column closed in the same batch, from inside the notification.
TEST_F(ColumnsTest, AColumnReopenedWhileParsedFilesAreDroppedIsReportedOnce)
{
    columns.addColumn(a.record, a.main);
    columns.addColumn(a.record, a.util);
    columns.addColumn(b.record, b.main);
    selection.toggleFile(a.util);
    selection.toggleSyntaxNode(b.shape);
    log.changes.clear();

    columns.hold();
    columns.removeColumnOfFile(b.main);
    columns.removeColumnOfFile(a.util);
    columns.release(); // b is deleted once (checked under AddressSanitizer)

    // a.main's column stays open, so only b is deleted. a.util's column is reopened after a.main's
    // because a.util is still selected, while b.shape leaves with b.
    ASSERT_EQ(store.getCount(), 1);
    EXPECT_EQ(store.getData(0), a.record);
    ASSERT_EQ(columns.getColumnCount(), 2);
    EXPECT_EQ(columns.getColumn(1)->fileNode, a.util);
    EXPECT_EQ(selection.getFileCount(), 1);
    EXPECT_EQ(selection.getSyntaxNodeCount(), 0);
    // Every opening and closing reaches the views once: the nested notification first.
    ASSERT_EQ(log.changes.size(), 2u);
    EXPECT_TRUE(log.changes[0].removed.empty());
    EXPECT_EQ(log.changes[0].added, std::vector<qelSyntaxData*>{a.record});
    EXPECT_EQ(log.changes[1].removed, (std::vector<qelSyntaxData*>{b.record, a.record}));
    EXPECT_TRUE(log.changes[1].added.empty());
}

// Closing the selected files as one batch: the selection is released first, while the
// column control is still held.
TEST_F(ColumnsTest, ClosingTheSelectedFilesInOneBatchNotifiesEachModelOnce)
{
    columns.addColumn(a.record, a.main);
    columns.addColumn(a.record, a.util);
    columns.addColumn(b.record, b.main);
    selection.toggleFile(a.main);
    selection.toggleFile(b.main);
    selection.toggleSyntaxNode(a.shape);
    ObserverCount view;
    selection.attach(&view);
    log.changes.clear();

    // The columns are held before the selection and released after it, so the selection sends its
    // one notification while the column changes are still batched.
    columns.hold();
    selection.hold();
    // Each pass removes the file at index 0, the file's syntax nodes first and then the file
    // itself, so the loop ends once no file is selected.
    while (selection.getFileCount() > 0) {
        const xml_file_node_s* file = selection.getFile(0);
        selection.removeSyntaxNodesOfFile(file);
        selection.removeFile(file);
        columns.removeColumnOfFile(file);
    }
    selection.clearFiles();
    selection.release();
    columns.release();

    EXPECT_EQ(view.count(), 1);
    ASSERT_EQ(log.changes.size(), 1u);
    // Both records are listed as removed from columns, yet a stays in the store because a.util's
    // column still shows it.
    EXPECT_EQ(log.changes[0].removed, (std::vector<qelSyntaxData*>{a.record, b.record}));
    ASSERT_EQ(columns.getColumnCount(), 1);
    EXPECT_EQ(columns.getColumn(0)->fileNode, a.util);
    ASSERT_EQ(store.getCount(), 1);
    EXPECT_EQ(store.getData(0), a.record);
    EXPECT_EQ(selection.getSyntaxNodeCount(), 0);
}

TEST_F(ColumnsTest, TheRecordsKeepNoPointerIntoAClosedColumn)
{
    qelColumn* shown = columns.addColumn(a.record, a.main);
    qelColumn* other = columns.addColumn(b.record, b.main);
    qelMouseViewData& pointer = data.mouseViewData;
    qelColumnSelection& click = data.columnSelection;
    pointer.textBuffer = shown->textBuffer;
    pointer.block = shown->blockTree->findBlock(6, 10);
    pointer.syntaxRoot = a.record->getSyntaxRoot();
    pointer.inside = true;
    click.block = shown->blockTree->findBlock(3, 1);
    ASSERT_NE(pointer.block, nullptr);
    ASSERT_NE(click.block, nullptr);

    // Closing another column leaves the pointer and click records alone.
    columns.removeColumn(1); // another column: nothing changes
    EXPECT_EQ(pointer.textBuffer, shown->textBuffer);
    EXPECT_NE(click.block, nullptr);

    columns.removeColumn(0);
    // A view reads through whatever the records hold (checked under AddressSanitizer).
    if (pointer.block && click.block && pointer.textBuffer) {
        EXPECT_EQ(pointer.block->category + click.block->category +
                      pointer.textBuffer->getLineCount(),
                  -1);
    }
    // Closing the column they pointed into nulls the text buffer, block, syntax root and clicked
    // block, but leaves the inside flag unchanged.
    EXPECT_EQ(pointer.textBuffer, nullptr);
    EXPECT_EQ(pointer.block, nullptr);
    EXPECT_EQ(pointer.syntaxRoot, nullptr);
    EXPECT_TRUE(pointer.inside); // the canvas's business
    EXPECT_EQ(click.block, nullptr);
    (void)other;
}

TEST(ApplicationData, WiresItsControlsFirstAndFreesWhatIsLeft)
{
    initCategories();
    // The store ends up with three records: two added directly and one waiting in the read queue.
    // One column and one selected node are open when the object is deleted.
    auto* data = new qelApplicationData;
    ParsedUnit shown;
    ParsedUnit waiting;
    ParsedUnit stored;
    data->syntaxDataControl.addData(shown.record);
    data->syntaxDataControl.addData(stored.record);
    data->readQueue.push(waiting.record);
    data->columnControl.addColumn(shown.record, shown.main);
    data->selection.toggleSyntaxNode(shown.area);
    EXPECT_EQ(data->colorProfile.getCount(), 29);
    EXPECT_TRUE(data->parseStatus.empty());
    EXPECT_TRUE(data->errorLogLines.empty());
    EXPECT_FALSE(data->parseFailed);
    // The object is the global theAppData for the length of its deletion, and the previous value
    // is put back afterwards, so other tests find the global as it was.
    qelApplicationData* previous = theAppData;
    theAppData = data;
    delete data; // records, columns and the queue's record go (checked by LeakSanitizer)
    theAppData = previous;
}

} // namespace

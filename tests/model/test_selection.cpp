/*
 * Tests qelSelection, which keeps an ordered list of selected include-file nodes and one of syntax
 * nodes, and notifies attached observers when either list changes. ObserverCount records each
 * notification's source and argument. The fixture builds two include entries with the same file
 * name and a node in each, so tests can tell matching by node from matching by name. The cases fix
 * when a notification is sent: on every toggle, on a conditional removal only when something
 * changes, on assignment except to itself, and once at release for changes made while held. A copy
 * carries the held state but no observers.
 */
#include "selection.h"

#include "observercount.h"
#include "testtrees.h"

#include <gtest/gtest.h>

namespace {

class SelectionTest : public ::testing::Test
{
protected:
    SelectionTest()
    {
        header = trees.include(trees.includeRoot, "util.h", 2, 2);
        other = trees.include(trees.includeRoot, "util.h", 3, 3); // same name, other node
        // a and b are attached to no include entry; inHeader and inOther differ only in the file
        // node passed last.
        a = trees.node(nullptr, XML_STATEMENT, 5, 1, 5, 10);
        b = trees.node(nullptr, XML_STATEMENT, 6, 1, 6, 10);
        inHeader = trees.node(nullptr, XML_IDENTIFIER, 1, 1, 1, 3, {}, header);
        inOther = trees.node(nullptr, XML_IDENTIFIER, 1, 1, 1, 3, {}, other);
        selection.attach(&observer);
    }

    TestTrees trees;
    xml_file_node_s* header;
    xml_file_node_s* other;
    xml_node_s* a;
    xml_node_s* b;
    xml_node_s* inHeader;
    xml_node_s* inOther;
    qelSelection selection;
    ObserverCount observer;
};

// Toggling keeps insertion order, so toggling b and then a puts b at index 0. Any index out of
// range, negative included, gives null. Toggling a file twice adds it and removes it again. Each
// of the four toggles notifies, with the selection as source and a null argument.
TEST_F(SelectionTest, ToggleAddsInOrderAndRemovesAndAlwaysNotifies)
{
    selection.toggleSyntaxNode(b);
    selection.toggleSyntaxNode(a);
    ASSERT_EQ(selection.getSyntaxNodeCount(), 2);
    EXPECT_EQ(selection.getSyntaxNode(0), b);
    EXPECT_EQ(selection.getSyntaxNode(1), a);
    EXPECT_EQ(selection.getSyntaxNode(2), nullptr);
    EXPECT_EQ(selection.getSyntaxNode(-1), nullptr);

    selection.toggleFile(header);
    selection.toggleFile(header);
    EXPECT_EQ(selection.getFileCount(), 0);
    EXPECT_EQ(selection.getFile(0), nullptr);
    EXPECT_FALSE(selection.containsFile(header));
    EXPECT_EQ(observer.count(), 4);
    EXPECT_EQ(observer.sources[0], &selection);
    EXPECT_EQ(observer.arguments[0], nullptr);
}

// Removes and clears on an empty selection send nothing. Afterwards each call that changes a count
// sends one notification: toggle, toggle, removeFile and clearSyntaxNodes make 4, then toggle and
// clear make 6.
TEST_F(SelectionTest, ConditionalOperationsNotifyOnlyWhenACountChanges)
{
    selection.removeFile(header);
    selection.clear();
    selection.clearFiles();
    selection.clearSyntaxNodes();
    selection.removeSyntaxNodesOfFile(header);
    EXPECT_EQ(observer.count(), 0);

    selection.toggleFile(header);
    selection.toggleSyntaxNode(a);
    selection.removeFile(header);
    selection.clearSyntaxNodes();
    EXPECT_EQ(observer.count(), 4);

    selection.toggleSyntaxNode(a);
    selection.clear();
    EXPECT_EQ(observer.count(), 6);
    EXPECT_EQ(selection.getSyntaxNodeCount(), 0);
}

// Only inHeader leaves, although inOther's file has the same name, and the remaining nodes keep
// their order. The tests reset the count by clearing observer.sources.
TEST_F(SelectionTest, RemovingTheNodesOfAFileMatchesTheFileNodeNotItsName)
{
    selection.toggleSyntaxNode(inHeader);
    selection.toggleSyntaxNode(a);
    selection.toggleSyntaxNode(inOther);
    observer.sources.clear();

    selection.removeSyntaxNodesOfFile(header);
    EXPECT_EQ(observer.count(), 1);
    ASSERT_EQ(selection.getSyntaxNodeCount(), 2);
    EXPECT_EQ(selection.getSyntaxNode(0), a);
    EXPECT_EQ(selection.getSyntaxNode(1), inOther);
}

// Assigning an equal selection still notifies once. Self-assignment sends nothing and keeps the
// file.
TEST_F(SelectionTest, AssignmentNotifiesEvenWhenEqualButNotForItself)
{
    selection.toggleFile(header);
    qelSelection equal;
    equal.toggleFile(header);
    observer.sources.clear();

    selection = equal;
    EXPECT_EQ(observer.count(), 1);
    selection = *&selection;
    EXPECT_EQ(observer.count(), 1);
    EXPECT_EQ(selection.getFileCount(), 1);
}

// While held, changes are only noted: the toggle counts, the removal of a file that is not
// selected does not, and a second hold does not nest. One release therefore sends one
// notification. A hold followed by a release with no change between them sends none.
TEST_F(SelectionTest, HeldChangesAreAnnouncedOnceAtRelease)
{
    selection.hold();
    selection.toggleSyntaxNode(a);
    selection.removeFile(header); // not selected: no change
    selection.hold();             // no nesting count
    EXPECT_EQ(observer.count(), 0);
    selection.release();
    EXPECT_EQ(observer.count(), 1);

    selection.hold();
    selection.release();
    EXPECT_EQ(observer.count(), 1);
}

// The copy is constructed while the original is held. It starts with hasChanged false and has no
// observers, so its toggle, release and clear reach nobody. The original keeps its single syntax
// node.
TEST_F(SelectionTest, ACopyHasNoObserversAndLeavesTheOriginalAlone)
{
    selection.toggleFile(header);
    selection.toggleSyntaxNode(a);
    selection.hold();
    observer.sources.clear();

    qelSelection copy(selection);
    EXPECT_FALSE(copy.hasChanged());
    EXPECT_EQ(copy.getFile(0), header);
    EXPECT_EQ(copy.getSyntaxNode(0), a);
    copy.toggleSyntaxNode(b); // the copy is held too
    copy.release();
    copy.clear();
    EXPECT_EQ(observer.count(), 0);
    EXPECT_EQ(selection.getSyntaxNodeCount(), 1);
}

// removeTrees drops every file and syntax node that belongs to the given roots (header,
// trees.includeRoot, inOther and b) and keeps those of others, all with one notification. A second
// call finds nothing to drop and stays silent. Under hold the removal only sets hasChanged until
// release sends the notification.
TEST_F(SelectionTest, RemovingTreesTakesOutEveryItemOfThoseTreesWithOneNotification)
{
    TestTrees others("other.cpp");
    xml_node_s* foreign = others.node(nullptr, XML_STATEMENT, 1, 1, 1, 2);
    selection.toggleFile(header);
    selection.toggleFile(others.includeRoot);
    selection.toggleFile(trees.includeRoot);
    selection.toggleSyntaxNode(inOther);
    selection.toggleSyntaxNode(foreign);
    selection.toggleSyntaxNode(b);
    observer.sources.clear();

    selection.removeTrees({trees.includeRoot}, {trees.syntaxRoot});
    EXPECT_EQ(observer.count(), 1);
    ASSERT_EQ(selection.getFileCount(), 1);
    EXPECT_EQ(selection.getFile(0), others.includeRoot);
    ASSERT_EQ(selection.getSyntaxNodeCount(), 1);
    EXPECT_EQ(selection.getSyntaxNode(0), foreign);

    selection.removeTrees({trees.includeRoot}, {trees.syntaxRoot});
    EXPECT_EQ(observer.count(), 1);

    selection.hold();
    selection.removeTrees({others.includeRoot}, {others.syntaxRoot});
    EXPECT_EQ(observer.count(), 1);
    EXPECT_TRUE(selection.hasChanged());
    selection.release();
    EXPECT_EQ(observer.count(), 2);
}

// qelSyntaxSelection on its own: remove notifies only when the node was there, clear and toggle
// always notify, assign never does. That gives 4: clear, toggle, toggle, remove.
TEST(SubSelection, OwnNotificationsFollowTheTemplateRules)
{
    TestTrees trees;
    xml_node_s* node = trees.node(nullptr, XML_STATEMENT, 1, 1, 1, 2);
    qelSyntaxSelection nodes;
    ObserverCount observer;
    nodes.attach(&observer);

    nodes.remove(node); // absent: nothing
    nodes.clear();      // always
    nodes.toggle(node); // always
    qelSyntaxSelection other;
    nodes.assign(other); // never
    EXPECT_EQ(nodes.count(), 0);
    nodes.toggle(node);
    nodes.remove(node);
    EXPECT_EQ(observer.count(), 4);
    EXPECT_EQ(nodes.at(0), nullptr);
}

} // namespace

/*
 * Checks that the Open, Save and Close commands turn themselves on and off from the program's
 * state. The table test calls commandEnabled directly with a rule and a set of facts. The fixture
 * tests change the real state instead: a worker flag in appVarTable, an opened file, a removed
 * column or a selection toggle. They then read both the menu item and the toolbar tool. Each check
 * comes straight after the change with no event pumping, so enablement must follow within the same
 * call.
 */
#include "gui/commandrules.h"
#include "gui/mainwindow.h"
#include "gui/openedfile.h"
#include "gui/mainwindowfixture.h"
#include "vars/appvartable.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

// The rows show Open refused while either worker runs, even with columns and files present. Save
// stays enabled with both workers running as long as one column is open. Close follows only the
// last fact, the selected-file count.
TEST(CommandRules, FollowWorkersColumnsAndSelectedFiles)
{
    const struct
    {
        qelCommandRule rule;
        qelCommandFacts facts;
        bool enabled;
    } cases[] = {
        {qelCommandRule::Open, {false, false, 0, 0}, true},
        {qelCommandRule::Open, {true, false, 0, 0}, false},
        {qelCommandRule::Open, {false, true, 0, 0}, false},
        {qelCommandRule::Open, {true, true, 3, 3}, false},
        {qelCommandRule::Save, {false, false, 0, 5}, false},
        {qelCommandRule::Save, {true, true, 1, 0}, true},
        {qelCommandRule::Close, {false, false, 4, 0}, false},
        {qelCommandRule::Close, {false, false, 0, 1}, true},
    };
    for (const auto& c : cases) {
        // The rule is printed as an integer along with every fact, so a failing row can be told
        // apart from the others.
        EXPECT_EQ(commandEnabled(c.rule, c.facts), c.enabled)
            << static_cast<int>(c.rule) << " parse " << c.facts.parseRunning << " read "
            << c.facts.readRunning << " columns " << c.facts.columnCount << " files "
            << c.facts.selectedFiles;
    }
}

class SelfEnablingTest : public MainWindowTest
{
protected:
    // FindItem's result is used without a check, so the id must belong to an item in the menu bar.
    bool menuEnabled(int id) const { return window->GetMenuBar()->FindItem(id)->IsEnabled(); }
    bool toolEnabled(int id) const { return window->GetToolBar()->GetToolEnabled(id); }
};

// Open Source and Open Visualization are enabled only while neither flag is set. Which flag
// changed last does not matter, and setting a flag to the value it already holds leaves the state
// as it was.
TEST_F(SelfEnablingTest, OpenCommandsWaitForBothWorkers)
{
    const struct
    {
        const char* flag;
        bool value;
        bool openEnabled;
    } steps[] = {
        // A parse, then the read that it starts, then done.
        {"appParseThreadRunning", true, false},
        {"appParseThreadRunning", false, true},
        {"appReadThreadRunning", true, false},
        {"appReadThreadRunning", false, true},
        // Either flag still set keeps them disabled, whichever notified.
        {"appReadThreadRunning", true, false},
        {"appParseThreadRunning", true, false},
        {"appParseThreadRunning", false, false},
        {"appParseThreadRunning", false, false},
        {"appReadThreadRunning", false, true},
        // A repeated value notifies too and changes nothing.
        {"appReadThreadRunning", false, true},
    };
    int step = 0;
    for (const auto& s : steps) {
        // setBool must succeed for the flag to notify at all; the expectations after it depend on
        // that notification.
        ASSERT_TRUE(appVarTable.setBool(s.flag, s.value));
        for (int id : {ID_OPEN_SOURCE, ID_OPEN_VISUALIZATION}) {
            EXPECT_EQ(menuEnabled(id), s.openEnabled) << "step " << step << " menu " << id;
            EXPECT_EQ(toolEnabled(id), s.openEnabled) << "step " << step << " tool " << id;
        }
        ++step;
    }
}

// With no columns Save starts disabled. It stays enabled while one of the two columns remains and
// turns off only when the second removeColumn(0) leaves none.
TEST_F(SelfEnablingTest, SaveFollowsTheOpenColumns)
{
    ASSERT_FALSE(menuEnabled(ID_SAVE_VISUALIZATION));
    ASSERT_FALSE(toolEnabled(ID_SAVE_VISUALIZATION));
    OpenedFile first(data(), scratch.file("a.cpp"), "int a;\n");
    EXPECT_TRUE(menuEnabled(ID_SAVE_VISUALIZATION));
    EXPECT_TRUE(toolEnabled(ID_SAVE_VISUALIZATION));
    OpenedFile second(data(), scratch.file("b.cpp"), "int b;\n");
    ASSERT_TRUE(data().columnControl.removeColumn(0));
    EXPECT_TRUE(menuEnabled(ID_SAVE_VISUALIZATION));
    EXPECT_TRUE(toolEnabled(ID_SAVE_VISUALIZATION));
    ASSERT_TRUE(data().columnControl.removeColumn(0));
    EXPECT_FALSE(menuEnabled(ID_SAVE_VISUALIZATION));
    EXPECT_FALSE(toolEnabled(ID_SAVE_VISUALIZATION));
}

// Selecting a syntax node leaves Close disabled; only a selected file enables it. Toggling the
// same file a second time deselects it and disables Close again.
TEST_F(SelfEnablingTest, CloseFollowsTheSelectedFilesOnly)
{
    OpenedFile opened(data(), scratch.file("a.cpp"), "int a;\n");
    ASSERT_FALSE(menuEnabled(ID_CLOSE_FILES));
    data().selection.toggleSyntaxNode(opened.node);
    EXPECT_FALSE(menuEnabled(ID_CLOSE_FILES));
    data().selection.toggleFile(opened.file);
    EXPECT_TRUE(menuEnabled(ID_CLOSE_FILES));
    data().selection.toggleFile(opened.file);
    EXPECT_FALSE(menuEnabled(ID_CLOSE_FILES));
    // Enablement is the menu item's own: there is no Close tool.
    EXPECT_EQ(window->GetToolBar()->FindById(ID_CLOSE_FILES), nullptr);
}

} // namespace

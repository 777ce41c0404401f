/*
 * Tests the table of application variables that registerApplicationVariables fills: 32 entries,
 * sorted by name and found by index, each with a type, a default, a hidden flag and a description.
 * Getters and setters refuse unknown names and other types with fixed answers and without
 * notifying. Setters notify on every write, even of an equal value. A bare table keeps duplicate
 * names, pointers and nested vector tables until clear.
 */
#include "vars/appvartable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

namespace {

// Counts update calls only, to check whether and how often a variable notifies.
struct CountingObserver : qelIObserver
{
    void update(qelIObservable*, void*) override { ++calls; }
    int calls = 0;
};

class AppVarsTest : public ::testing::Test
{
protected:
    // Each test gets a fresh table, so values set in one test never reach another.
    void SetUp() override { registerApplicationVariables(table); }
    qelAppVarTable table;
};

TEST_F(AppVarsTest, ThirtyTwoVariablesSortedByName)
{
    ASSERT_EQ(table.size(), 32u);
    EXPECT_STREQ(table.at(0)->getName(), "appColumnWidth");
    EXPECT_STREQ(table.at(31)->getName(), "visTextAlpha");
    // at answers null one past the end rather than failing.
    EXPECT_EQ(table.at(32), nullptr);
    // Each name must compare strictly below the next, so the order is sorted with no repeated
    // name.
    for (unsigned i = 1; i < table.size(); ++i)
        EXPECT_LT(std::strcmp(table.at(i - 1)->getName(), table.at(i)->getName()), 0);
    // findIndex maps each name back to the position at() found it at.
    for (unsigned i = 0; i < table.size(); ++i)
        EXPECT_EQ(table.findIndex(table.at(i)->getName()), i);
}

struct VarCase
{
    const char* name;
    int type;
    // Held as double so that one field serves all three types: bools as 0 or 1, ints exactly,
    // floats compared after a cast to float.
    double value; // the default, as a bool, int or float by type
    bool hidden;
    const char* description;
};

TEST_F(AppVarsTest, TypesDefaultsHiddenFlagsAndDescriptions)
{
    using V = qelAppVar;
    const VarCase cases[] = {
        {"uiDisplayCode", V::BOOL, 1, true, "whether the small code-preview window is visible"},
        {"uiDisplayCodeHeight", V::INT, 110, true,
         "the height in pixels of the code-preview display window"},
        {"uiDisplayOptionsPanel", V::BOOL, 1, true, "whether the main option panel is visible"},
        {"uiDisplayOptionsPanelHeight", V::INT, 200, true,
         "the width in pixels of the main options panel"},
        {"visTextAlpha", V::FLOAT, 0.9, true, "alpha transparency of text"},
        {"visStrucAlpha", V::FLOAT, 0.0, true, "alpha transparency of global graphics"},
        {"visCushionBias", V::FLOAT, 0.12, true,
         "bias in luminance (the higher the brighter) of cushions"},
        {"visSLCursorMode", V::INT, 0, true,
         "the current cursormode; 0 = pixels, 1 = lines/columns"},
        {"visSLCursorWidth", V::INT, 800, true, "the width of the spotlight cursor"},
        {"visSLCursorHeight", V::INT, 400, true, "the height of the spotlight cursor"},
        {"visCushionBorderMode", V::INT, 1, true, ""},
        {"visCushionUniqueScaling", V::BOOL, 1, true, ""},
        {"visColumnHeaderHeight", V::INT, 30, false, "height of column headers in pixels"},
        {"visColumnHeaderFontHeight", V::INT, 16, false, "height of header-font"},
        {"visColumnBorderWidth", V::INT, 2, false,
         "separating border-width of columns in multi-column view in pixels"},
        {"visColumnMinWidth", V::INT, 50, false, "the minimum width of a column"},
        {"visColumnLayoutPreview", V::BOOL, 0, true, ""},
        {"uiDisplayColumnLayout", V::BOOL, 0, true, ""},
        {"uiDisplayFileList", V::BOOL, 0, true, ""},
        {"appReadThreadRunning", V::BOOL, 0, true, ""},
        {"appParseThreadRunning", V::BOOL, 0, true, ""},
        {"visCushionProfileFunc", V::INT, 2, true, ""},
        {"visProfileParam", V::INT, 25, true, ""},
        {"appStatusBarFullPath", V::BOOL, 1, false,
         "whether to display full path of filename in the status bar"},
        {"appSaveSourceCode", V::BOOL, 1, false,
         "whether to save sourcecode when saving visualization"},
        {"appVisMouseEnterFocus", V::BOOL, 0, false,
         "whether mouse-enter events at the visualization window cause the window to get the "
         "focus"},
        {"appVisKeyEventMouseColumn", V::BOOL, 1, false,
         "whether the key-events pg-up, pg-down, down and up are directed to the column under the "
         "mouse-cursor position (if not, they are directed to all columns)"},
        {"appOpenParseError", V::BOOL, 0, false,
         "whether incomplete visualization files from failed parse processes are opened"},
        {"appColumnWidth", V::INT, 100, true, "the column width factor"},
        {"appColumnZoom", V::INT, 10, true, "the column zoom factor"},
        {"appCursorMode", V::INT, 0, true, ""},
        {"appCursorColumnIndex", V::INT, -1, true, ""},
    };
    // 32 entries with distinct names, each found below, tie this list to the whole table.
    ASSERT_EQ(std::size(cases), size_t{32});
    for (const VarCase& c : cases) {
        qelAppVar* var = table.find(c.name);
        ASSERT_NE(var, nullptr) << c.name;
        EXPECT_EQ(var->getType(), c.type) << c.name;
        EXPECT_EQ(var->isHidden(), c.hidden) << c.name;
        EXPECT_STREQ(var->getDescription(), c.description) << c.name;
        // Reads through the getter of the variable's own type, since a getter of another type
        // answers its failure value.
        if (c.type == V::BOOL)
            EXPECT_EQ(table.getBool(c.name), c.value != 0) << c.name;
        else if (c.type == V::INT)
            EXPECT_EQ(table.getInt(c.name), static_cast<int>(c.value)) << c.name;
        else
            EXPECT_EQ(table.getFloat(c.name), static_cast<float>(c.value)) << c.name;
    }
    int visible = 0;
    for (unsigned i = 0; i < table.size(); ++i)
        visible += table.at(i)->isHidden() ? 0 : 1;
    // Nine entries in the list above have hidden false: the four column settings and the five app
    // options.
    EXPECT_EQ(visible, 9);
}

TEST_F(AppVarsTest, Defaults)
{
    EXPECT_TRUE(table.getBool("uiDisplayCode"));
    EXPECT_FALSE(table.getBool("appParseThreadRunning"));
    EXPECT_EQ(table.getInt("uiDisplayCodeHeight"), 110);
    EXPECT_EQ(table.getInt("appCursorColumnIndex"), -1);
    EXPECT_EQ(table.getInt("visCushionProfileFunc"), 2);
    // Exact float equality holds because the stored default and 0.9f are the same float.
    EXPECT_EQ(table.getFloat("visTextAlpha"), 0.9f);
    EXPECT_EQ(table.getFloat("visCushionBias"), 0.12f);
    EXPECT_EQ(table.getFloat("visStrucAlpha"), 0.0f);
}

TEST_F(AppVarsTest, UnknownNamesAndWrongTypesAreRefusedWithoutNotifying)
{
    // Failure answers: -1 for ints, true for bools, -1.0f for floats, null for pointers, and
    // size() for findIndex.
    EXPECT_EQ(table.getInt("noSuchVariable"), -1);
    EXPECT_TRUE(table.getBool("noSuchVariable"));
    EXPECT_EQ(table.getFloat("noSuchVariable"), -1.0f);
    EXPECT_EQ(table.getPointer("noSuchVariable"), nullptr);
    EXPECT_EQ(table.find("noSuchVariable"), nullptr);
    EXPECT_EQ(table.findIndex("noSuchVariable"), table.size());
    // A null name is treated like an unknown one.
    EXPECT_EQ(table.findIndex(nullptr), table.size());
    // A getter of another type answers its default instead of reading the value as its type.
    EXPECT_EQ(table.getInt("uiDisplayCode"), -1);
    // true here is the failure answer, not appCursorMode's default of 0.
    EXPECT_TRUE(table.getBool("appCursorMode"));
    EXPECT_EQ(table.getFloat("appColumnZoom"), -1.0f);
    EXPECT_EQ(table.getPointer("appColumnZoom"), nullptr);

    // The observer shows that refused setters notify nobody; it is detached before it goes out of
    // scope, since the table outlives it.
    CountingObserver observer;
    table.find("uiDisplayCode")->attach(&observer);
    EXPECT_FALSE(table.setInt("uiDisplayCode", 3));
    EXPECT_FALSE(table.setFloat("uiDisplayCode", 3));
    EXPECT_FALSE(table.setBool("noSuchVariable", false));
    EXPECT_FALSE(table.setPointer("uiDisplayCode", nullptr));
    EXPECT_EQ(observer.calls, 0);
    // The refused writes left the default true in place.
    EXPECT_TRUE(table.getBool("uiDisplayCode"));
    table.find("uiDisplayCode")->detach(&observer);
}

TEST_F(AppVarsTest, SettersNotifyAlsoOnEqualValues)
{
    CountingObserver observer;
    table.find("uiDisplayCode")->attach(&observer);
    // Writing true over a default of true still notifies, so the count is 1.
    EXPECT_TRUE(table.setBool("uiDisplayCode", true));
    EXPECT_EQ(observer.calls, 1);
    EXPECT_TRUE(table.setBool("uiDisplayCode", false));
    EXPECT_EQ(observer.calls, 2);
    EXPECT_FALSE(table.getBool("uiDisplayCode"));

    CountingObserver zoom;
    table.find("appColumnZoom")->attach(&zoom);
    // 10 equals the default and still notifies, while the write to visTextAlpha never reaches
    // zoom, which stays at 1.
    EXPECT_TRUE(table.setInt("appColumnZoom", 10));
    EXPECT_TRUE(table.setFloat("visTextAlpha", 0.5f));
    EXPECT_EQ(zoom.calls, 1);
    EXPECT_EQ(table.getFloat("visTextAlpha"), 0.5f);
    table.find("uiDisplayCode")->detach(&observer);
    table.find("appColumnZoom")->detach(&zoom);
}

TEST(AppVarTable, ClearDeletesEverythingAndPointersAndVectorsWork)
{
    qelAppVarTable table;
    table.addPointer("p", &table, nullptr, true);
    table.addVector("v", "nested", false);
    table.addInt("a", 1, nullptr, false);
    table.addInt("a", 2, nullptr, false);  // no test for an existing name: both are kept
    // Four entries, counting both "a".
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(table.getPointer("p"), &table);
    EXPECT_TRUE(table.setPointer("p", nullptr));
    EXPECT_EQ(table.getPointer("p"), nullptr);

    auto* vector = static_cast<qelAppVarVector*>(table.find("v"));
    ASSERT_EQ(vector->getType(), qelAppVar::VECTOR);
    // addTable answers the index of the new table: 0, then 1.
    EXPECT_EQ(vector->addTable(), 0u);
    EXPECT_EQ(vector->addTable(), 1u);
    vector->getTable(1)->addBool("inner", true, nullptr, false);
    // An index past the last table gives null.
    EXPECT_EQ(vector->getTable(2), nullptr);
    // Index 5 is out of range and removes nothing. Removing 0 then leaves the former table 1, with
    // its one variable, at index 0.
    vector->removeTable(5, true);
    vector->removeTable(0, true);
    EXPECT_EQ(vector->getTableCount(), 1u);
    EXPECT_EQ(vector->getTable(0)->size(), 1u);

    // clear empties the table, nested vector included, and after it find answers null for every
    // name.
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find("p"), nullptr);
}

} // namespace

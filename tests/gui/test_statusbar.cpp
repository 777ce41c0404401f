/*
 * Tests the status bar's text. describePointer turns a pointer record, an optional column and the
 * full-path flag into position, file and category strings. describeSelection writes the selection
 * counts with plurals. The fixture tests set data().mouseViewData, notify, and pump events. They
 * then read the main window's four fields: position, file and category from the pointer, and the
 * selection in field 3.
 */
#include "blocktree.h"
#include "categories.h"
#include "column.h"
#include "gui/mainwindow.h"
#include "gui/openedfile.h"
#include "gui/statusbarview.h"
#include "gui/statustext.h"
#include "gui/mainwindowfixture.h"
#include "trees/xmlrep.h"
#include "vars/appvartable.h"

#include <cstdlib>
#include <cstring>

namespace {

struct PointerCase
{
    const char* name;
    bool inside;
    bool hasColumn;
    const char* fileName; // null: the column's file node has no name
    bool fullPath;
    // Line and characterColumn are zero-based. The text shows each plus one, so 41 and 7 read
    // "line: 42, column: 8".
    int line;
    int characterColumn;
    // A category of -1 is the root block, which shows an empty category, as does -2.
    int category; // of the block under the pointer; -2: no block
    qelPointerStatus expected;
};

void PrintTo(const PointerCase& c, std::ostream* out)
{
    *out << c.name;
}

class PointerFields : public ::testing::TestWithParam<PointerCase>
{
};

TEST_P(PointerFields, FollowThePointerRecord)
{
    const PointerCase& c = GetParam();
    xml_file_node_s file{};
    // The node holds a strdup copy, which the test frees with std::free at its end.
    file.name = c.fileName ? strdup(c.fileName) : nullptr;
    qelColumn column(nullptr, nullptr, nullptr, &file);
    qelBlock block;
    block.category = c.category;
    qelMouseViewData record;
    record.inside = c.inside;
    record.line = c.line;
    record.characterColumn = c.characterColumn;
    record.block = c.category == -2 ? nullptr : &block;

    const qelPointerStatus status =
        describePointer(record, c.hasColumn ? &column : nullptr, c.fullPath);
    EXPECT_EQ(status.position, c.expected.position);
    EXPECT_EQ(status.file, c.expected.file);
    EXPECT_EQ(status.category, c.expected.category);
    std::free(file.name);
}

// An Outside record or a missing column gives all three fields empty. A file node without a name
// shows "unknown", and the base name is cut after a backslash as well as a slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerFields,
    ::testing::Values(
        PointerCase{"FullPath", true, true, "/src/lib/a.cpp", true, 41, 7, CATEGORY_CLASS,
                    {"line: 42, column: 8", "/src/lib/a.cpp", "class"}},
        PointerCase{"BaseName", true, true, "/src/lib/a.cpp", false, 41, 7, CATEGORY_CLASS,
                    {"line: 42, column: 8", "a.cpp", "class"}},
        PointerCase{"BackslashBaseName", true, true, "c:\\src\\b.h", false, 0, 0, -2,
                    {"line: 1, column: 1", "b.h", ""}},
        PointerCase{"NoFileName", true, true, nullptr, true, 3, 2, CATEGORY_MACRO_CALL,
                    {"line: 4, column: 3", "unknown", "macro call"}},
        // The header row and positions past the text are shown as they come.
        PointerCase{"HeaderRow", true, true, "a.cpp", true, -3, 120, -2,
                    {"line: -2, column: 121", "a.cpp", ""}},
        // The root block has no category.
        PointerCase{"RootBlock", true, true, "a.cpp", true, 9, 0, -1,
                    {"line: 10, column: 1", "a.cpp", ""}},
        PointerCase{"NonAsciiName", true, true, "/tmp/\xc3\xbc" "bung.cpp", false, 0, 0, -2,
                    {"line: 1, column: 1", "\xc3\xbc" "bung.cpp", ""}},
        PointerCase{"Outside", false, true, "a.cpp", true, 41, 7, CATEGORY_CLASS, {}},
        PointerCase{"NoColumn", true, false, "a.cpp", true, 41, 7, CATEGORY_CLASS, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a count of exactly 1 takes the singular; 0 is plural.
TEST(SelectionField, CountsWithTheirPlurals)
{
    const struct
    {
        int constructs;
        int files;
        const char* expected;
    } cases[] = {
        {0, 0, "selection: 0 constructs, 0 files"},
        {1, 2, "selection: 1 construct, 2 files"},
        {2, 1, "selection: 2 constructs, 1 file"},
        {1, 1, "selection: 1 construct, 1 file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describeSelection(c.constructs, c.files), c.expected);
}

class StatusBarTest : public MainWindowTest
{
protected:
    // Every pointer update targets column 0. The events are pumped because the status bar view
    // follows the record only at idle time.
    void point(int line, int characterColumn, bool inside, const qelBlock* block = nullptr)
    {
        qelMouseViewData& record = data().mouseViewData;
        record.inside = inside;
        record.column = 0;
        record.line = line;
        record.characterColumn = characterColumn;
        record.block = block;
        record.setChanged();
        record.notify();
        pumpEvents(); // the view follows at the idle time
    }

    wxString field(int index) const { return window->statusBar->GetStatusText(index); }
};

TEST_F(StatusBarTest, IsTheFramesFourFieldStatusBar)
{
    EXPECT_EQ(window->GetStatusBar(), window->statusBar);
    EXPECT_EQ(window->statusBar->GetFieldsCount(), 4);
    EXPECT_EQ(window->statusBar->GetName(), "statusBar");
}

// The non-ASCII path is compared through FromUTF8, which shows the bytes reached the toolkit as
// UTF-8. Turning appStatusBarFullPath off switches the file field to the base name. A record with
// no block empties the category.
TEST_F(StatusBarTest, ShowsThePositionFileAndCategoryUnderThePointer)
{
    // A non-ASCII directory name must survive the way into the toolkit.
    const std::string path = scratch.file("\xc3\xbc" "bung.cpp");
    OpenedFile opened(data(), path, "class A {};\nint b;\n");
    qelBlock block;
    block.category = CATEGORY_CLASS;

    point(41, 7, true, &block);
    EXPECT_EQ(field(0), "line: 42, column: 8");
    EXPECT_EQ(field(1), wxString::FromUTF8(path.c_str()));
    EXPECT_EQ(field(2), "class");

    appVarTable.setBool("appStatusBarFullPath", false);
    point(0, 0, true);
    EXPECT_EQ(field(0), "line: 1, column: 1");
    EXPECT_EQ(field(1), wxString::FromUTF8("\xc3\xbc" "bung.cpp"));
    EXPECT_EQ(field(2), "");
}

// Each kind of update rewrites only its own fields. The position from point(2, 3) is still "line:
// 3, column: 4" after a selection change, and the selection text survives pointer moves and
// leaving the canvas.
TEST_F(StatusBarTest, PointerAndSelectionEachRewriteOnlyTheirFields)
{
    OpenedFile opened(data(), scratch.file("a.cpp"), "int a;\n");
    data().selection.toggleSyntaxNode(opened.node);
    EXPECT_EQ(field(3), "selection: 1 construct, 0 files");
    point(2, 3, true);
    EXPECT_EQ(field(3), "selection: 1 construct, 0 files");

    data().selection.toggleFile(opened.file);
    EXPECT_EQ(field(3), "selection: 1 construct, 1 file");
    EXPECT_EQ(field(0), "line: 3, column: 4");

    // Leaving the canvas empties the pointer's fields only.
    point(2, 3, false);
    EXPECT_EQ(field(0), "");
    EXPECT_EQ(field(1), "");
    EXPECT_EQ(field(2), "");
    EXPECT_EQ(field(3), "selection: 1 construct, 1 file");
}

TEST_F(StatusBarTest, ClosingTheLastColumnEmptiesThePointersFields)
{
    OpenedFile opened(data(), scratch.file("a.cpp"), "int a;\n");
    point(0, 0, true);
    ASSERT_EQ(field(1), wxString(scratch.file("a.cpp")));
    // With the only column removed, the record still says inside, yet the fields empty as in the
    // NoColumn case.
    ASSERT_TRUE(data().columnControl.removeColumn(0));
    // The record still says inside, but there is no column any more.
    point(0, 0, true);
    EXPECT_EQ(field(0), "");
    EXPECT_EQ(field(1), "");
}

} // namespace

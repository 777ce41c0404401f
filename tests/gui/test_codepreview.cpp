/*
 * Tests the code preview in two layers. First comes the pure arithmetic: codePreviewRowHeight
 * turns a vertical resolution into a row height, and codePreviewRows lays out rows around the
 * pointer's line. Then comes the main window's text view, which follows the pointer record. The
 * view tests write mouseViewData by hand through point and let the idle time pass. They then
 * compare the view's text and styles with what the same arithmetic gives for the view's present
 * height and resolution, so they hold whatever size the window takes on screen.
 */
#include "column.h"
#include "gui/codepreviewrows.h"
#include "gui/mainwindow.h"
#include "gui/openedfile.h"
#include "gui/outputtabview.h"
#include "gui/textcodeview.h"
#include "gui/mainwindowfixture.h"
#include "textbuffer.h"
#include "vars/appvartable.h"

#include <wx/dcclient.h>
#include <wx/tokenzr.h>

namespace {

// Three steps show in the table. Below 72 a row is 6 high (71 and 0), from 72 to 143 it is 14, and
// from 144 on it is 22 (192 too). Each boundary is checked from both sides.
TEST(CodePreviewRowHeight, GrowsInSteps)
{
    const struct
    {
        int ppi;
        int height;
    } cases[] = {{96, 14}, {144, 22}, {72, 14}, {143, 14}, {71, 6}, {0, 6}, {192, 22}};
    for (const auto& c : cases)
        EXPECT_EQ(codePreviewRowHeight(c.ppi), c.height) << c.ppi;
}

// One layout: a preview clientHeight high at ppi, with the pointer on pointerLine of a file of
// lineCount lines. At 96 a row is 14 high, so 70 gives 5 rows, 56 gives 4, 42 gives 3 and 13 gives
// none.
struct RowsCase
{
    const char* name;
    int clientHeight;
    int ppi;
    int pointerLine;
    int lineCount;
    std::vector<int> lines; // -1 for an empty row
    int middle;             // the bold row; -1 when there are no rows
};

void PrintTo(const RowsCase& c, std::ostream* out)
{
    *out << c.name;
}

class CodePreviewRows : public ::testing::TestWithParam<RowsCase>
{
};

TEST_P(CodePreviewRows, CentreThePointersLine)
{
    const RowsCase& c = GetParam();
    const std::vector<qelCodePreviewRow> rows =
        codePreviewRows(c.clientHeight, c.ppi, c.pointerLine, c.lineCount);
    std::vector<int> lines;
    int middle = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        lines.push_back(rows[i].line);
        if (rows[i].pointer) {
            EXPECT_EQ(middle, -1) << "two bold rows";
            middle = static_cast<int>(i);
        }
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(middle, c.middle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePreviewRows,
    ::testing::Values(
        RowsCase{"FiveRowsInTheMiddle", 70, 96, 10, 100, {8, 9, 10, 11, 12}, 2},
        RowsCase{"FirstLineLeavesTwoEmptyRowsAbove", 70, 96, 0, 100, {-1, -1, 0, 1, 2}, 2},
        RowsCase{"LastLineLeavesEmptyRowsBelow", 70, 96, 99, 100, {97, 98, 99, -1, -1}, 2},
        RowsCase{"EvenCountTakesTheUpperMiddle", 56, 96, 5, 100, {4, 5, 6, 7}, 1},
        RowsCase{"HeaderRowShowsOnlyLinesBelow", 70, 96, -1, 100, {-1, -1, -1, 0, 1}, 2},
        RowsCase{"PastTheEndIsEmpty", 42, 96, 200, 3, {-1, -1, -1}, 1},
        RowsCase{"OneRow", 14, 96, 4, 10, {4}, 0},
        RowsCase{"HigherResolutionFewerRows", 70, 144, 10, 100, {9, 10, 11}, 1},
        RowsCase{"LowerThanOneRowIsEmpty", 13, 96, 4, 10, {}, -1},
        RowsCase{"NoHeight", 0, 96, 4, 10, {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

class CodePreviewTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        view = window->codeView;
    }

    // Writes the pointer record as hit testing would, always in column 0, then notifies and runs
    // the idle time, since the view only follows then.
    void point(int line, bool inside, const qelTextBuffer* text)
    {
        qelMouseViewData& record = data().mouseViewData;
        record.inside = inside;
        record.column = 0;
        record.line = line;
        record.textBuffer = text;
        record.setChanged();
        record.notify();
        pumpEvents(); // the view follows at the idle time
    }

    // The rows that the view should show now, by the pure arithmetic.
    std::vector<qelCodePreviewRow> expectedRows(int line, int lineCount)
    {
        // Height and vertical PPI are read from the view as it is now, so the expected rows match
        // whatever size the window got.
        wxClientDC dc(view);
        return codePreviewRows(view->GetClientSize().GetHeight(), dc.GetPPI().GetHeight(), line,
                               lineCount);
    }

    qelTextCodeView* view = nullptr;
};

TEST_F(CodePreviewTest, ShowsTheLinesAroundThePointerWithItsOwnLineBold)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line " + std::to_string(i) + "\n";
    OpenedFile opened(data(), scratch.file("a.cpp"), text);
    const qelTextBuffer* buffer = data().columnControl.getColumn(0)->textBuffer;

    point(20, true, buffer);
    const std::vector<qelCodePreviewRow> rows = expectedRows(20, 40);
    ASSERT_GE(rows.size(), 3u) << "the preview is too low to test";
    // wxTOKEN_RET_EMPTY_ALL keeps the empty rows that stand for missing lines, so each token lines
    // up with one row.
    const wxArrayString shown = wxStringTokenize(view->GetValue(), "\n", wxTOKEN_RET_EMPTY_ALL);
    ASSERT_EQ(shown.size(), rows.size());
    long position = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string line = rows[i].line >= 0 ? "line " + std::to_string(rows[i].line) : "";
        EXPECT_EQ(shown[i], line) << i;
        wxTextAttr style;
        // A row's style is read at its first character: the pointer's row must be bold black,
        // every other row grey (192, 192, 192). position advances by each row's length plus its
        // newline.
        ASSERT_TRUE(view->GetStyle(position, style)) << i;
        const bool bold = style.GetFontWeight() == wxFONTWEIGHT_BOLD;
        EXPECT_EQ(bold, rows[i].pointer) << i;
        EXPECT_EQ(style.GetTextColour(), rows[i].pointer ? *wxBLACK : wxColour(192, 192, 192))
            << i;
        position += static_cast<long>(shown[i].length()) + 1;
    }
}

// The rows fill the preview's height but ask none of it: the notebook around the preview needs
// no more room with rows than without, and a smaller window squeezes it without GTK finding
// it too small for the rows that it still shows.
TEST_F(CodePreviewTest, RowsAskTheNotebookForNoRoom)
{
    // A preview over 200 pixels high holds ten rows or more, enough that any height the rows asked
    // of the layout would show in the notebook's least size.
    appVarTable.setInt("uiDisplayCodeHeight", 300);
    window->showCodePanel();
    ASSERT_TRUE(pumpUntil([this] { return view->GetClientSize().GetHeight() > 200; }));
    const wxSize least = window->notebook->leastSize();
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "line " + std::to_string(i) + "\n";
    OpenedFile opened(data(), scratch.file("a.cpp"), text);
    point(30, true, data().columnControl.getColumn(0)->textBuffer);
    ASSERT_GE(expectedRows(30, 60).size(), 10u) << "the preview is too low to test";
    ASSERT_FALSE(view->IsEmpty());
    EXPECT_EQ(window->notebook->leastSize(), least);
}

TEST_F(CodePreviewTest, KeepsEveryByteOfNonAsciiLines)
{
    // A UTF-8 line and a Latin-1 one.
    OpenedFile opened(data(), scratch.file("a.cpp"), "int gr\xc3\xb6\xc3\x9f" "e;\ncaf\xe9;\n");
    const qelTextBuffer* buffer = data().columnControl.getColumn(0)->textBuffer;
    // The Latin-1 byte is not valid UTF-8, yet its line must still appear, as the character of the
    // same code point, written here in UTF-8 for the comparison.
    point(0, true, buffer);
    const wxString shown = view->GetValue();
    EXPECT_NE(shown.find(wxString::FromUTF8("int gr\xc3\xb6\xc3\x9f" "e;")), wxString::npos)
        << shown;
    EXPECT_NE(shown.find(wxString::FromUTF8("caf\xc3\xa9;")), wxString::npos) << shown;
}

// The preview empties when the pointer is no longer inside and when it lies over no text buffer,
// and fills again once it is back over text.
TEST_F(CodePreviewTest, EmptiesWhenThePointerLeavesOrHasNoText)
{
    OpenedFile opened(data(), scratch.file("a.cpp"), "int a;\nint b;\nint c;\n");
    const qelTextBuffer* buffer = data().columnControl.getColumn(0)->textBuffer;
    point(1, true, buffer);
    ASSERT_NE(view->GetValue(), "");
    point(1, false, buffer);
    EXPECT_EQ(view->GetValue(), "");
    point(1, true, buffer);
    ASSERT_NE(view->GetValue(), "");
    point(1, true, nullptr);
    EXPECT_EQ(view->GetValue(), "");
}

} // namespace

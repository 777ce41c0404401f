#include "gui/mainwindow.h"
#include "gui/outputtabview.h"
#include "gui/textcodeview.h"
#include "gui/textoutputview.h"
#include "gui/wxtext.h"
#include "gui/mainwindowfixture.h"
#include "model/testtrees.h"
#include "outputtext.h"

#include <wx/uiaction.h>

namespace {

class OutputViewsTest : public MainWindowTest
{
protected:
    wxString shown() const { return window->outputView->GetValue(); }
    int page() const { return window->notebook->GetSelection(); }
};

TEST_F(OutputViewsTest, NotebookHoldsTheCodePreviewThenTheLog)
{
    qelOutputTabView* notebook = window->notebook;
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPageText(0), "Sourcecode");
    EXPECT_EQ(notebook->GetPage(0), static_cast<wxWindow*>(window->codeView));
    EXPECT_EQ(notebook->GetPageText(1), "Output");
    EXPECT_EQ(notebook->GetPage(1), static_cast<wxWindow*>(window->outputView));
    EXPECT_EQ(page(), qelOutputTabView::SOURCE_PAGE);
}

TEST_F(OutputViewsTest, ShowsTheLogAfterAppendReplaceAndClear)
{
    outputText.append("========== Parsing file \"a.cpp\" ==========\n");
    outputText.append("Parsing file \"a.cpp\"... \n");
    EXPECT_EQ(shown(), "========== Parsing file \"a.cpp\" ==========\nParsing file \"a.cpp\"... \n");
    // A progress line replaces the last one.
    outputText.replaceLastLine("reading 50%\n");
    EXPECT_EQ(shown(), "========== Parsing file \"a.cpp\" ==========\nreading 50%\n");
    outputText.appendLines({"error one\n", "error two\n"});
    EXPECT_EQ(shown(),
              "========== Parsing file \"a.cpp\" ==========\nreading 50%\nerror one\nerror two\n");
    outputText.clear();
    EXPECT_EQ(shown(), "");
}

// The view follows each change by what changed; whatever the order of changes, it shows the
// log's lines as they stand, each converted on its own.
TEST_F(OutputViewsTest, FollowsEveryKindOfChangeInAnyOrder)
{
    const struct
    {
        const char* change;
        std::function<void()> make;
    } steps[] = {
        {"replace in an empty log", [] { outputText.replaceLastLine("first\n"); }},
        {"append", [] { outputText.append("a\n"); }},
        {"append no lines", [] { outputText.appendLines({}); }},
        {"append two lines", [] { outputText.appendLines({"b\n", "c\n"}); }},
        {"replace the last", [] { outputText.replaceLastLine("c 50%\n"); }},
        {"replace by an entry of lines", [] { outputText.replaceLastLine("e1\ne2\ne3\n"); }},
        {"replace by a shorter one", [] { outputText.replaceLastLine("e\n"); }},
        {"append without a line feed", [] { outputText.append("open"); }},
        {"append after it", [] { outputText.append("\xc3\xbc" "ber\n"); }},
        {"replace by Latin-1", [] { outputText.replaceLastLine("caf\xe9\n"); }},
        {"replace by nothing", [] { outputText.replaceLastLine(""); }},
        {"append after an empty line", [] { outputText.append("x\r\n"); }},
        {"replace the same again", [] { outputText.replaceLastLine("x\r\n"); }},
        {"clear", [] { outputText.clear(); }},
        {"replace after clearing", [] { outputText.replaceLastLine("after\n"); }},
        {"append many", [] { outputText.appendLines(std::vector<std::string>(50, "m\n")); }},
    };
    for (const auto& step : steps) {
        step.make();
        wxString expected;
        for (const std::string& line : outputText.getLines())
            expected += toWx(line);
        EXPECT_EQ(shown(), expected) << step.change;
    }
}

// A view made while the log holds lines shows them at once.
TEST_F(OutputViewsTest, ANewViewShowsTheLogSoFar)
{
    outputText.appendLines({"one\n", "two\n"});
    auto* view = new qelTextOutputView(window->notebook, wxID_ANY, wxString(), wxDefaultPosition,
                                       wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY,
                                       wxDefaultValidator, "text");
    EXPECT_EQ(view->GetValue(), "one\ntwo\n");
    outputText.replaceLastLine("three\n");
    EXPECT_EQ(view->GetValue(), "one\nthree\n");
    view->Destroy();
}

// Whether the view shows the log's last line, once the toolkit has laid the text out, and
// not its first.
bool lastLineShown(const qelTextOutputView* view)
{
    const int end = view->PositionToCoords(view->GetLastPosition()).y;
    return view->PositionToCoords(0).y < 0 && end >= 0 && end < view->GetClientSize().GetHeight();
}

void appendNumberedLines(int count)
{
    for (int i = 0; i < count; ++i)
        outputText.append("line " + std::to_string(i) + "\n");
}

// Lines as long as the log's banners, which wrap in a narrow window.
void appendBanners(int count)
{
    for (int i = 0; i < count; ++i)
        outputText.append("========== Parsing file \"/home/user/project/src/shapes.cpp\" " +
                          std::to_string(i) + " ==========\n");
}

// The user goes back to the first line of the log: a click into it, then Ctrl+Home.
void goToTheFirstLine(qelTextOutputView* view)
{
    wxUIActionSimulator user;
    const wxPoint inside = view->ClientToScreen(wxPoint(20, 20));
    user.MouseMove(inside);
    ASSERT_TRUE(pumpUntil([inside] { return wxGetMousePosition() == inside; }));
    user.MouseClick();
    ASSERT_TRUE(pumpUntil([view] { return view->HasFocus(); }));
    user.Char(WXK_HOME, wxMOD_CONTROL);
    ASSERT_TRUE(pumpUntil([view] { return view->PositionToCoords(0).y >= 0; }));
}

// However long the log grows, its last line stays in view, also when it is replaced.
TEST_F(OutputViewsTest, KeepsTheLastLineInView)
{
    qelTextOutputView* view = window->outputView;
    const auto lastLineShown = [view] { return ::lastLineShown(view); };
    appendNumberedLines(300);
    outputText.append("reading 10%");
    EXPECT_TRUE(pumpUntil(lastLineShown));
    for (int percent = 20; percent <= 100; percent += 10)
        outputText.replaceLastLine("reading " + std::to_string(percent) + "%");
    EXPECT_TRUE(pumpUntil(lastLineShown));
    EXPECT_TRUE(shown().EndsWith("line 299\nreading 100%"));

    goToTheFirstLine(view);
    // The next line brings the end back.
    outputText.replaceLastLine("reading done\n");
    EXPECT_TRUE(pumpUntil(lastLineShown));
}

// A window squeezed so small that the log shows hardly a line, its lines wrapped many times,
// and set back: a log that showed its end shows its end again, one that the user had scrolled
// to its start still shows that.
TEST_F(OutputViewsTest, AfterASqueezeTheLogShowsWhatItShowedBefore)
{
    qelTextOutputView* view = window->outputView;
    appendBanners(12);
    ASSERT_TRUE(pumpUntil([view] { return lastLineShown(view); }));
    resizeMainWindow(window, wxSize(200, 150));
    resizeMainWindow(window, wxSize(800, 800));
    EXPECT_TRUE(pumpUntil([view] { return lastLineShown(view); })) << "the end is out of view";

    goToTheFirstLine(view);
    resizeMainWindow(window, wxSize(200, 150));
    resizeMainWindow(window, wxSize(800, 800));
    pumpEvents();
    EXPECT_GE(view->PositionToCoords(0).y, 0) << "the start is out of view";
}

TEST_F(OutputViewsTest, KeepsEveryByteOfNonAsciiLines)
{
    outputText.append("/tmp/\xc3\xbc" "bung.cpp\n");
    outputText.append("caf\xe9\n"); // Latin-1: not UTF-8
    EXPECT_EQ(shown(), wxString::FromUTF8("/tmp/\xc3\xbc" "bung.cpp\ncaf\xc3\xa9\n"));
}

TEST_F(OutputViewsTest, LogAndSelectionChangesBringTheOutputPageToTheFront)
{
    TestTrees trees;
    const xml_node_s* node =
        trees.node(nullptr, xml_type_of_name("simple_declaration"), 1, 1, 1, 2);
    const struct
    {
        const char* change;
        std::function<void()> make;
        bool turns;
    } cases[] = {
        {"append", [] { outputText.append("x\n"); }, true},
        {"replace last line", [] { outputText.replaceLastLine("y\n"); }, true},
        {"clear the log", [] { outputText.clear(); }, true},
        {"select a construct", [&] { data().selection.toggleSyntaxNode(node); }, true},
        {"deselect it", [&] { data().selection.toggleSyntaxNode(node); }, true},
        // Nothing to clear: the selection does not notify.
        {"clear an empty selection", [&] { data().selection.clear(); }, false},
    };
    for (const auto& c : cases) {
        window->notebook->SetSelection(qelOutputTabView::SOURCE_PAGE);
        pumpEvents();
        c.make();
        EXPECT_EQ(page(), c.turns ? qelOutputTabView::OUTPUT_PAGE : qelOutputTabView::SOURCE_PAGE)
            << c.change;
    }
    // With "Output" in front nothing changes.
    outputText.append("z\n");
    EXPECT_EQ(page(), qelOutputTabView::OUTPUT_PAGE);
}

} // namespace

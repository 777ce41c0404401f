#include "gui/mainwindow.h"
#include "gui/outputtabview.h"
#include "gui/textcodeview.h"
#include "gui/textoutputview.h"
#include "gui/mainwindowfixture.h"
#include "model/testtrees.h"
#include "outputtext.h"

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

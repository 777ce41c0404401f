#include "gui/contextdialog.h"
#include "gui/drawnframe.h"
#include "gui/mainwindow.h"
#include "gui/mainwindowfixture.h"
#include "gui/modal.h"
#include "gui/realinput.h"
#include "gui/screenshot.h"
#include "gui/scriptedprompts.h"
#include "gui/standarderror.h"
#include "pipeline/eventrecorder.h"
#include "pipeline/otherparse.h"

#include "applicationdata.h"
#include "categories.h"
#include "outputtext.h"
#include "pipeline/frontendrunner.h"
#include "pipeline/parsethread.h"
#include "pipeline/readthread.h"
#include "syntaxdata.h"
#include "textbuffer.h"
#include "trees/xmlrep.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <cstdlib>

namespace {

using Lines = std::vector<std::string>;

const char* const shapesSource = "// Two shapes and their areas.\n"
                                 "class Rectangle\n"
                                 "{\n"
                                 "public:\n"
                                 "    int width = 3;\n"
                                 "    int height = 4;\n"
                                 "};\n"
                                 "\n"
                                 "int area(const Rectangle& shape)\n"
                                 "{\n"
                                 "    int result = shape.width * shape.height;\n"
                                 "    for (int i = 0; i < 2; ++i)\n"
                                 "        result += i;\n"
                                 "    return result;\n"
                                 "}\n";

// A user opening a source file with the real front end and the real workers: the file chosen
// in the prompt, the context dialog given its arguments and confirmed.
class OpeningSource : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        resetContext();
        setFrontEndProgram(RAVO_GCCFE);
    }
    void TearDown() override
    {
        setFrontEndProgram("gccfe");
        MainWindowTest::TearDown();
        resetContext();
    }
    static void resetContext()
    {
        qelContextDialog::acceptedForm() = qelContextForm();
        *qelContextDialog::getContext() = qelParseContext();
    }

    // Writes the shapes and opens them.
    Lines openShapes(const std::string& arguments)
    {
        writeWholeFile(path, shapesSource);
        return openSource(path, arguments);
    }

    // Clicks the tool "Open source", answers the file prompt and the context dialog, and
    // waits until both workers are done (see finishOpening); answers the log then.
    Lines openSource(const std::string& file, const std::string& arguments)
    {
        return startOpening(file, arguments) ? finishOpening() : Lines();
    }

    // Clicks the tool "Open source" and answers the file prompt and the context dialog; true
    // when a parse started.
    bool startOpening(const std::string& file, const std::string& arguments)
    {
        prompts.answer(file);
        whenModal<qelContextDialog>([arguments](qelContextDialog* dialog) {
            auto* text =
                dynamic_cast<wxTextCtrl*>(dialog->FindWindow(qelContextDialog::argumentsName));
            text->SetValue(arguments);
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog->FindWindow(wxID_OK)->ProcessWindowEvent(ok);
        });
        window->GetToolBar()->OnLeftClick(ID_OPEN_SOURCE, true);
        if (!parsing())
            ADD_FAILURE() << "no parse started";
        return parsing();
    }

    // Waits until both workers are done, handling each one's notifications only after it has
    // ended, when the window is furthest behind it; answers the log then, which is empty when
    // they are not done within a minute.
    Lines finishOpening()
    {
        if (!waitUntilEnded(*window->parseThread) || !pumpUntil([] { return !parsing(); }))
            return Lines();
        if (reading() &&
            (!waitUntilEnded(*window->readThread) || !pumpUntil([] { return !reading(); })))
            return Lines();
        return outputText.getLines();
    }

    // The parse thread's line that ends with the text.
    std::string parseLine(const char* end) const { return "Parsing \"" + path + "\"..." + end; }

    // The log begins with the parse banner and the parse thread's first progress line.
    void expectParseStart(const Lines& log) const
    {
        EXPECT_EQ(log.at(0), "========== Parsing file \"" + path + "\" ==========\n");
        EXPECT_EQ(log.at(1), parseLine("\n"));
    }

    static bool parsing() { return appVarTable.getBool("appParseThreadRunning"); }
    static bool reading() { return appVarTable.getBool("appReadThreadRunning"); }

    ScriptedPrompts prompts;
    const std::string path = scratch.file("shapes.cpp");
};

// How many pixels of the image are near the colour.
int pixelsNear(const std::vector<unsigned char>& rgb, int r, int g, int b)
{
    int count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        count += std::abs(rgb[i] - r) <= 3 && std::abs(rgb[i + 1] - g) <= 3 &&
                 std::abs(rgb[i + 2] - b) <= 3;
    return count;
}

TEST_F(OpeningSource, AParsedFileOpensAsAColumnWithItsCushions)
{
    const Lines log = openShapes("-std=c++17");
    ASSERT_EQ(log.size(), 6u);
    expectParseStart(log);
    EXPECT_EQ(log[2], parseLine(" done\n"));
    EXPECT_EQ(log[3], "========== Reading pre-parsed visualization file: \"structure.xml\" "
                      "==========\n");
    EXPECT_EQ(log[4], "reading file \"structure.xml\"... done\n");
    EXPECT_EQ(log[5], "reading visualization done\n");

    ASSERT_EQ(data().columnControl.getColumnCount(), 1);
    const qelColumn* column = data().columnControl.getColumn(0);
    char* real = realpath(path.c_str(), nullptr);
    EXPECT_STREQ(column->fileNode->name, real);
    std::free(real);
    EXPECT_EQ(column->fileNode, column->parsedFile->getIncludeRoot());
    EXPECT_EQ(column->textBuffer->getLineCount(), 15);
    EXPECT_EQ(data().syntaxDataControl.getCount(), 1);

    // Flat cushions without text: the class and the function in their own colours.
    appVarTable.setFloat("visCushionBias", 1.0f);
    appVarTable.setFloat("visTextAlpha", 1.0f);
    data().colorProfile.setColor(CATEGORY_CLASS, 0.2f, 0.6f, 1.0f);
    data().colorProfile.setColor(CATEGORY_FUNCTION_DEFINITION, 1.0f, 0.0f, 1.0f);
    const std::vector<unsigned char> pixels = drawnFrame(window->canvas);
    EXPECT_GT(pixelsNear(pixels, 51, 153, 255), 100) << "the class";
    EXPECT_GT(pixelsNear(pixels, 255, 0, 255), 100) << "the function";
}

// An unclosed quote in the arguments keeps the front end from running; the reason shows in
// the log as the parse's errors, the failure only after them, and nothing is read.
TEST_F(OpeningSource, ArgumentsThatDoNotSplitFailTheParseInTheLog)
{
    const Lines log = openShapes("-DNAME=\"open");
    ASSERT_EQ(log.size(), 4u);
    // The words of the arguments text, a blank in front, do not split.
    EXPECT_EQ(log[2], "gccfe: not run: unbalanced quote in the arguments:  -DNAME=\"open\n");
    EXPECT_EQ(log[3], parseLine(" failed\n"));
    expectParseStart(log);
    EXPECT_EQ(data().columnControl.getColumnCount(), 0);
    EXPECT_TRUE(window->GetToolBar()->GetToolEnabled(ID_OPEN_SOURCE));
}

// A source whose name is not UTF-8 reaches the front end under its own name: the front end
// parses it and says why its structure file cannot name it.
TEST_F(OpeningSource, AFileNameThatIsNotUtf8ReachesTheFrontEndWhole)
{
    const std::string latin1 = scratch.file("caf\xE9.cpp");
    writeWholeFile(latin1, shapesSource);
    const Lines log = openSource(latin1, "");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "========== Parsing file \"" + latin1 + "\" ==========\n");
    EXPECT_EQ(log[1], "Parsing \"" + latin1 + "\"...\n");
    char* real = realpath(latin1.c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    // The message shows the byte that is not UTF-8 as \xe9.
    std::string shown = real;
    shown.replace(shown.rfind("caf\xE9"), 4, "caf\\xe9");
    EXPECT_NE(log[2].find("the file name \"" + shown + "\" is not valid UTF-8"), std::string::npos)
        << log[2];
    std::free(real);
    EXPECT_EQ(log[3], "Parsing \"" + latin1 + "\"... failed\n");
}

// While another program parses in the folder, the parse waits, and the log says so while the
// window goes on; then the column shows the file of this parse, not the other program's.
TEST_F(OpeningSource, AParseWaitsWhileAnotherProgramParsesInTheFolder)
{
    OtherProgramsParse other(scratch.file(PARSE_LOCK_NAME));
    ASSERT_TRUE(other.holding);
    writeWholeFile(path, shapesSource);
    ASSERT_TRUE(startOpening(path, ""));
    // The line counts the seconds while the window goes on.
    const std::string waiting = parseLine(" waiting for another program's parse in this folder (");
    EXPECT_TRUE(pumpUntil([&waiting] {
        const std::string last = outputText.getLines().back();
        return last.compare(0, waiting.size(), waiting) == 0 && last != waiting + "0 s)\n";
    })) << outputText.getLines().back();
    EXPECT_TRUE(parsing());
    EXPECT_FALSE(window->GetToolBar()->GetToolEnabled(ID_OPEN_SOURCE));

    other.letGo();
    const Lines log = finishOpening();
    ASSERT_EQ(log.size(), 6u);
    expectParseStart(log);
    EXPECT_EQ(log[2], parseLine(" done\n"));
    EXPECT_EQ(log[4], "reading file \"structure.xml\"... done\n");
    ASSERT_EQ(data().columnControl.getColumnCount(), 1);
    char* real = realpath(path.c_str(), nullptr);
    EXPECT_STREQ(data().columnControl.getColumn(0)->fileNode->name, real);
    std::free(real);
}

// One of the program's own sources with its real context, through the whole flow, coloured by
// the profile that the program starts with. With RAVO_SCREENSHOT_DIR set it leaves a picture
// of the main window there.
TEST_F(OpeningSource, AProjectSourceOpensAsAColumnOfItsText)
{
    prompts.answer(RAVO_SOURCE_DIR "/../resources/default.prf");
    wxCommandEvent load(wxEVT_BUTTON, ID_PROFILE_LOAD);
    window->loadButton->ProcessWindowEvent(load);
    ASSERT_TRUE(prompts.errors.empty());

    const std::string source = RAVO_SOURCE_DIR "/blocktree.cpp";
    const Lines log = openSource(source, "-std=c++17 -I" RAVO_SOURCE_DIR);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "reading visualization done\n");
    ASSERT_EQ(data().columnControl.getColumnCount(), 1);
    qelTextBuffer text;
    ASSERT_TRUE(text.load(source.c_str()));
    EXPECT_EQ(data().columnControl.getColumn(0)->textBuffer->getLineCount(), text.getLineCount());
    pumpEvents();
    EXPECT_TRUE(saveScreenshot(window, "mainwindow"));
}

// The same, with standard error captured from before the toolkit starts.
class OpeningSourceQuietly : public OpeningSource
{
protected:
    StandardErrorCapture standardError;
};

// GTK complains on standard error when one of its widgets gets less room than it needs. Nothing
// that a user does here gives it cause: the start, an open, a squeeze of the window and Exit.
TEST_F(OpeningSourceQuietly, TheToolkitDoesNotComplainFromStartToExit)
{
    ASSERT_FALSE(openShapes("").empty());
    resizeMainWindow(window, wxSize(200, 150));
    resizeMainWindow(window, wxSize(800, 800));
    RealInput input;
    input.moveTo(window->canvas, wxPoint(30, 60));
    window->canvas->SetFocus();
    ASSERT_TRUE(pumpUntil([this] { return window->canvas->HasFocus(); }));
    input.press(WXK_F4, wxMOD_ALT);
    EXPECT_TRUE(pumpUntil([] { return wxTopLevelWindows.empty(); }));
    window = nullptr;
    EXPECT_EQ(toolkitComplaints(standardError.text()), std::vector<std::string>());
}

} // namespace

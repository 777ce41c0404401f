#include "gui/contextdialog.h"
#include "gui/mainwindow.h"
#include "gui/mainwindowfixture.h"
#include "gui/modal.h"
#include "gui/scriptedprompts.h"
#include "gui/scriptedworkers.h"
#include "model/testtrees.h"

#include "applicationdata.h"
#include "keptfile.h"
#include "outputtext.h"
#include "pipeline/frontendrunner.h"
#include "pipeline/parsethread.h"
#include "pipeline/readthread.h"
#include "syntaxdata.h"
#include "vars/appvartable.h"
#include "workerlocks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace {

using Lines = std::vector<std::string>;

const std::string source = "/src/x.cpp";
const std::string parseBanner = "========== Parsing file \"/src/x.cpp\" ==========\n";
const std::string parseStarted = "Parsing file \"/src/x.cpp\"... \n";
const std::string parseProgress = "Parsing \"/src/x.cpp\"...\n";
const std::string parseDone = "Parsing \"/src/x.cpp\"... done\n";
const std::string parseFailed = "Parsing \"/src/x.cpp\"... failed\n";
const std::string readBanner =
    "========== Reading pre-parsed visualization file: \"structure.xml\" ==========\n";
const std::string readDone = "reading visualization done\n";

// The main window's flows with the workers held back: every notification comes from the
// test, posted as a worker posts it with the text it carries, and the shared data written as
// the worker writes it.
class Flows : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        resetContext();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        resetContext();
    }

    static void resetContext()
    {
        qelContextDialog::acceptedForm() = qelContextForm();
        *qelContextDialog::getContext() = qelParseContext();
    }

    // Queues a worker notification with its text for the window, as a worker does, then
    // handles it, and only it, as the event loop would.
    void notify(int id, int code, const std::string& text = "")
    {
        wxEvtHandler* handler = window; // as the worker holds it
        handler->QueueEvent(qelWorkerThread::newNotification(id, code, text));
        handler->ProcessPendingEvents();
    }

    // What the parse thread writes under the parse lock before it posts: the structure file
    // that its front end wrote, unless the front end did not run.
    void parseSays(bool failed, const Lines& errors = {}, bool frontEndRan = true)
    {
        wxMutexLocker lock(parseLock);
        data().parseFailed = failed;
        data().errorLogLines = errors;
        data().parsedStructure = frontEndRan ? qelKeptFile::open(STRUCTURE_FILE_NAME) : nullptr;
    }
    void readThreadBegins()
    {
        wxMutexLocker lock(readLock);
        data().readQueue.beginRun();
    }
    void readThreadPushes(qelSyntaxData* record)
    {
        wxMutexLocker lock(readLock);
        data().readQueue.push(record);
    }

    // A parsed-file record of a main file in the scratch directory, as the read thread makes
    // one; without its text on disk when the text is not written.
    qelSyntaxData* newRecord(const std::string& name, bool writeText = true)
    {
        const std::string path = scratch.file(name);
        if (writeText)
            writeWholeFile(path, "int " + name.substr(0, 1) + ";\n");
        TestTrees trees(path.c_str());
        trees.node(nullptr, XML_SIMPLE_DECLARATION, 1, 1, 1, 6);
        const auto roots = trees.release();
        return new qelSyntaxData(roots.first, roots.second, qelSourceOrigin());
    }

    void openSource()
    {
        wxCommandEvent open(wxEVT_MENU, ID_OPEN_SOURCE);
        window->ProcessWindowEvent(open);
        pumpEvents();
    }

    static Lines log() { return outputText.getLines(); }
    static bool parsing() { return appVarTable.getBool("appParseThreadRunning"); }
    static bool reading() { return appVarTable.getBool("appReadThreadRunning"); }
    bool openEnabled() const { return window->GetMenuBar()->IsEnabled(ID_OPEN_SOURCE); }
    const xml_file_node_s* shownFile(int index)
    {
        return data().columnControl.getColumn(static_cast<unsigned>(index))->fileNode;
    }

    ScriptedWorkers workers;
    ScriptedPrompts prompts;
    qelParseContext context;
};

// A log of up to 1000 characters stays when a parse starts; a longer one is emptied first.
TEST_F(Flows, AParseStartsWithItsBannerAfterEmptyingALongLog)
{
    for (const int size : {999, 1000, 1001}) {
        SCOPED_TRACE(size);
        outputText.clear();
        appVarTable.setBool("appParseThreadRunning", false);
        const std::string filler(static_cast<size_t>(size - 1), 'x');
        outputText.append(filler + "\n");

        ASSERT_TRUE(window->startParsing(context, source));
        Lines expected{parseBanner, parseStarted};
        if (size <= 1000)
            expected.insert(expected.begin(), filler + "\n");
        EXPECT_EQ(log(), expected);
        EXPECT_TRUE(parsing());
        EXPECT_FALSE(reading());
        EXPECT_FALSE(openEnabled());
        EXPECT_EQ(window->parseThread, workers.held.back());
    }
}

TEST_F(Flows, AReadNeverEmptiesTheLog)
{
    const std::string filler(3000, 'x');
    outputText.append(filler);
    ASSERT_TRUE(window->startReading("structure.xml", {qelStructureSource{"structure.xml"}}));
    EXPECT_EQ(log(), (Lines{filler, readBanner}));
    EXPECT_TRUE(reading());
    EXPECT_FALSE(parsing());
    EXPECT_EQ(window->readThread, workers.held.back());
}

// Codes 1, 3, 0 of the parse, then 3, 1, 1, 0 of the read that follows: one column of the
// main file.
TEST_F(Flows, ASuccessfulParseHandsItsStructureFileToTheRead)
{
    ASSERT_TRUE(window->startParsing(context, source));
    parseSays(false);
    notify(ID_PARSE_THREAD, WORKER_PROGRESS, parseProgress);
    EXPECT_EQ(log(), (Lines{parseBanner, parseProgress}));
    notify(ID_PARSE_THREAD, WORKER_MESSAGE, parseDone);
    EXPECT_EQ(log(), (Lines{parseBanner, parseProgress, parseDone}));
    EXPECT_TRUE(parsing());

    notify(ID_PARSE_THREAD, WORKER_FINISHED, parseDone);
    EXPECT_EQ(log(), (Lines{parseBanner, parseProgress, parseDone, readBanner}));
    EXPECT_FALSE(parsing());
    EXPECT_TRUE(reading());
    EXPECT_FALSE(openEnabled());
    ASSERT_EQ(workers.held.size(), 2u);
    EXPECT_EQ(window->readThread, workers.held[1]);

    const std::string line = "reading file \"structure.xml\"...";
    qelSyntaxData* record = newRecord("x.cpp");
    readThreadBegins();
    notify(ID_READ_THREAD, WORKER_MESSAGE, line + "\n");
    notify(ID_READ_THREAD, WORKER_PROGRESS, line + " 50%\n");
    EXPECT_EQ(log().back(), line + " 50%\n");
    notify(ID_READ_THREAD, WORKER_PROGRESS, line + " done\n");
    readThreadPushes(record);
    EXPECT_EQ(data().columnControl.getColumnCount(), 0);

    notify(ID_READ_THREAD, WORKER_FINISHED, line + " done\n");
    EXPECT_EQ(log(), (Lines{parseBanner, parseProgress, parseDone, readBanner, line + " done\n",
                            readDone}));
    EXPECT_FALSE(parsing());
    EXPECT_FALSE(reading());
    EXPECT_TRUE(openEnabled());
    ASSERT_EQ(data().columnControl.getColumnCount(), 1);
    EXPECT_EQ(shownFile(0), record->getIncludeRoot());
    EXPECT_EQ(data().syntaxDataControl.getCount(), 1);
    EXPECT_EQ(data().syntaxDataControl.getData(0), record);
}

class FailedParse : public Flows, public ::testing::WithParamInterface<bool>
{
};

// Codes 1, 2, 3, 0: the errors show at code 2, but the parse counts as running until code
// 0, so no second parse can start in between; what the failed parse left is read only when
// appOpenParseError asks for it.
TEST_P(FailedParse, ShowsTheErrorsAndReadsOnlyWhenAsked)
{
    const bool openAnyway = GetParam();
    appVarTable.setBool("appOpenParseError", openAnyway);
    ASSERT_TRUE(window->startParsing(context, source));
    parseSays(false);
    notify(ID_PARSE_THREAD, WORKER_PROGRESS, parseProgress);
    const Lines errors{"x.cpp:1:1: error: unknown type name 'a'\n", "1 error generated.\n"};
    parseSays(true, errors);
    notify(ID_PARSE_THREAD, WORKER_PARSE_FAILED, parseProgress);
    EXPECT_EQ(log(), (Lines{parseBanner, parseProgress, errors[0], errors[1]}));
    EXPECT_TRUE(parsing());
    EXPECT_FALSE(openEnabled());
    prompts.answer("/src/y.cpp");
    openSource();
    EXPECT_TRUE(prompts.asked.empty()) << "a second parse was offered";
    EXPECT_EQ(workers.asked, 1);

    notify(ID_PARSE_THREAD, WORKER_MESSAGE, parseFailed);
    notify(ID_PARSE_THREAD, WORKER_FINISHED, parseFailed);
    Lines expected{parseBanner, parseProgress, errors[0], errors[1], parseFailed};
    if (openAnyway)
        expected.push_back(readBanner);
    EXPECT_EQ(log(), expected);
    EXPECT_FALSE(parsing());
    EXPECT_EQ(reading(), openAnyway);
    EXPECT_EQ(workers.held.size(), openAnyway ? 2u : 1u);
    EXPECT_EQ(openEnabled(), !openAnyway);
}

INSTANTIATE_TEST_SUITE_P(OpenParseError, FailedParse, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// A parse whose front end did not run (the folder could not be had) hands over no structure
// file: what is in the folder is not its own, and nothing is read, even where the files of
// failed parses are.
TEST_F(Flows, AParseWhoseFrontEndDidNotRunReadsNothing)
{
    appVarTable.setBool("appOpenParseError", true);
    writeWholeFile(STRUCTURE_FILE_NAME, "another program's");
    ASSERT_TRUE(window->startParsing(context, source));
    notify(ID_PARSE_THREAD, WORKER_PROGRESS, parseProgress);
    const Lines errors{"gccfe: not run: cannot create \"/src/structure.xml.lock\": Permission "
                       "denied\n"};
    parseSays(true, errors, false);
    notify(ID_PARSE_THREAD, WORKER_PARSE_FAILED, parseProgress);
    notify(ID_PARSE_THREAD, WORKER_MESSAGE, parseFailed);
    notify(ID_PARSE_THREAD, WORKER_FINISHED, parseFailed);
    EXPECT_EQ(log(), (Lines{parseBanner, parseProgress, errors[0], parseFailed}));
    EXPECT_FALSE(parsing());
    EXPECT_FALSE(reading());
    EXPECT_EQ(workers.held.size(), 1u);
    EXPECT_TRUE(openEnabled());
}

// No thread could be had: the log says so, the flag falls again and the open commands
// stay available.
TEST_F(Flows, AWorkerThatCannotStartIsLoggedAndLeavesTheFlagsDown)
{
    workers.refuse = true;
    EXPECT_FALSE(window->startParsing(context, source));
    EXPECT_EQ(log(), (Lines{parseBanner, "Parsing file \"/src/x.cpp\"... failed: the parse thread "
                                         "could not start\n"}));
    EXPECT_FALSE(parsing());
    EXPECT_EQ(window->parseThread, nullptr);
    EXPECT_TRUE(openEnabled());

    outputText.clear();
    EXPECT_FALSE(window->startReading(
        "a.vis", {qelStructureSource("a.vis.0.xml", qelSourceOrigin("a.vis.0.source"))}));
    EXPECT_EQ(log(), (Lines{"========== Reading pre-parsed visualization file: \"a.vis\" "
                            "==========\n",
                            "reading failed: the read thread could not start\n"}));
    EXPECT_FALSE(reading());
    EXPECT_EQ(window->readThread, nullptr);
    EXPECT_TRUE(openEnabled());
    EXPECT_EQ(workers.asked, 2);

    // The read after a parse: both flags end down.
    outputText.clear();
    workers.refuse = false;
    ASSERT_TRUE(window->startParsing(context, source));
    workers.refuse = true;
    parseSays(false);
    notify(ID_PARSE_THREAD, WORKER_FINISHED, parseDone);
    EXPECT_EQ(log(), (Lines{parseBanner, parseDone, readBanner,
                            "reading failed: the read thread could not start\n"}));
    EXPECT_FALSE(parsing());
    EXPECT_FALSE(reading());
    EXPECT_TRUE(openEnabled());
}

// The records come out of the queue last pushed first, and each opens its column at once,
// so the column of the file read last stands first. A record whose text is gone opens
// nothing and is not kept, and the read's last line counts it.
TEST_F(Flows, RecordsOpenInTheReverseOfTheirReadingOrder)
{
    ASSERT_TRUE(
        window->startReading("a.vis", {qelStructureSource{"a.0.xml"}, qelStructureSource{"b.1.xml"},
                                       qelStructureSource{"c.2.xml"}}));
    qelSyntaxData* a = newRecord("a.cpp");
    qelSyntaxData* b = newRecord("b.cpp", false);
    qelSyntaxData* c = newRecord("c.cpp");
    const std::string missing = b->getIncludeRoot()->name;
    readThreadBegins();
    for (qelSyntaxData* record : {a, b, c})
        readThreadPushes(record);
    notify(ID_READ_THREAD, WORKER_MESSAGE, "reading file \"c.2.xml\"...\n");
    notify(ID_READ_THREAD, WORKER_FINISHED, "reading file \"c.2.xml\"... done\n");
    ASSERT_EQ(data().columnControl.getColumnCount(), 2);
    EXPECT_EQ(shownFile(0), c->getIncludeRoot());
    EXPECT_EQ(shownFile(1), a->getIncludeRoot());
    EXPECT_EQ(data().syntaxDataControl.getCount(), 2);
    EXPECT_EQ(log(), (Lines{"========== Reading pre-parsed visualization file: \"a.vis\" "
                            "==========\n",
                            "reading file \"c.2.xml\"... done\n",
                            "cannot open \"" + missing +
                                "\": its text cannot be read: No such file or directory\n",
                            "reading visualization done: 1 of 3 files could not be opened\n"}));
    EXPECT_FALSE(reading());
    wxMutexLocker lock(readLock);
    EXPECT_EQ(data().readQueue.pop(), nullptr);
}

// Codes that mean nothing to a handler, and progress of a read that never began, leave the
// log and the flags alone.
TEST_F(Flows, OtherNotificationsChangeNothing)
{
    const struct
    {
        int id;
        int code;
    } cases[] = {
        {ID_PARSE_THREAD, -1},
        {ID_PARSE_THREAD, 4},
        {ID_READ_THREAD, -1},
        {ID_READ_THREAD, 4},
        {ID_READ_THREAD, WORKER_PARSE_FAILED},
        {ID_READ_THREAD, WORKER_PROGRESS}, // the run counter is still 0
    };
    outputText.append("kept\n");
    appVarTable.setBool("appParseThreadRunning", true);
    appVarTable.setBool("appReadThreadRunning", true);
    parseSays(true, {"error\n"});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.code));
        notify(c.id, c.code, "status\n");
        EXPECT_EQ(log(), Lines{"kept\n"});
        EXPECT_TRUE(parsing());
        EXPECT_TRUE(reading());
        EXPECT_EQ(data().columnControl.getColumnCount(), 0);
    }
    EXPECT_EQ(workers.asked, 0);
}

// The file prompt comes first and asks for an existing source file; cancelling it ends the
// command.
TEST_F(Flows, OpenSourceAsksForAnExistingSourceFile)
{
    prompts.answer("", 0, false);
    openSource();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, "Open source file");
    EXPECT_EQ(prompts.asked[0].wildcard, "Source files (*.c,*.cxx,*.cpp,*.h,*.hpp)|"
                                         "*.c;*.cxx;*.cpp;*.h;*.hpp|All files (*.*)|*.*");
    EXPECT_EQ(prompts.asked[0].style, long(wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(workers.asked, 0);
}

// Disabled is not enough: a shortcut or a queued command can still arrive while a worker
// runs.
TEST_F(Flows, OpenSourceAsksNothingWhileAWorkerRuns)
{
    for (const char* flag : {"appParseThreadRunning", "appReadThreadRunning"}) {
        SCOPED_TRACE(flag);
        appVarTable.setBool(flag, true);
        prompts.answer(source);
        openSource();
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(workers.asked, 0);
        appVarTable.setBool(flag, false);
    }
}

// The context dialog's controls, found by their names.
template <class Control> Control* control(wxWindow* dialog, const char* name)
{
    auto* found = dynamic_cast<Control*>(dialog->FindWindow(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST_F(Flows, ClosingTheContextDialogParsesNothing)
{
    context.includes = {"/usr/include/kept"};
    *qelContextDialog::getContext() = context;
    prompts.answer(source);
    whenModal<qelContextDialog>([](qelContextDialog* dialog) {
        control<wxTextCtrl>(dialog, qelContextDialog::argumentsName)->SetValue("-O2");
        dialog->Close(); // the close box
    });
    openSource();
    EXPECT_TRUE(log().empty());
    EXPECT_FALSE(parsing());
    EXPECT_EQ(workers.asked, 0);
    EXPECT_EQ(qelContextDialog::getContext()->includes, context.includes);
    EXPECT_EQ(qelContextDialog::getContext()->additional, "");
}

TEST_F(Flows, OkInTheContextDialogParsesTheChosenFileWithItsContext)
{
    prompts.answer(source);
    whenModal<qelContextDialog>([](qelContextDialog* dialog) {
        control<wxTextCtrl>(dialog, qelContextDialog::argumentsName)->SetValue("-O2");
        control<wxCheckBox>(dialog, qelContextDialog::recursiveName)->SetValue(false);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog->FindWindow(wxID_OK)->ProcessWindowEvent(ok);
    });
    openSource();
    EXPECT_EQ(log(), (Lines{parseBanner, parseStarted}));
    EXPECT_TRUE(parsing());
    ASSERT_EQ(workers.held.size(), 1u);
    EXPECT_EQ(window->parseThread, workers.held[0]);
    EXPECT_EQ(qelContextDialog::getContext()->additional, " -fxmllocalscope -O2");
}

// A file whose name is not UTF-8 is parsed under its own name, byte for byte.
TEST_F(Flows, AChosenFileNameThatIsNotUtf8KeepsItsBytes)
{
    const std::string latin1 = "/src/caf\xE9.cpp";
    prompts.answer(latin1);
    whenModal<qelContextDialog>([](qelContextDialog* dialog) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog->FindWindow(wxID_OK)->ProcessWindowEvent(ok);
    });
    openSource();
    EXPECT_EQ(log(), (Lines{"========== Parsing file \"" + latin1 + "\" ==========\n",
                            "Parsing file \"" + latin1 + "\"... \n"}));
    ASSERT_EQ(workers.held.size(), 1u);
}

} // namespace

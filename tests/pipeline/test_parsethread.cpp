/*
 * Drives the parse thread with fake front-end scripts and checks the notifications it posts. At
 * each notification the fixture's handler copies the status line, error log lines and failure flag
 * under the parse lock, so each test sees the shared data as it stood when that notification was
 * handled. A success posts progress, message and finished; a failure posts progress, parse-failed,
 * message and finished. The destructor stops every worker thread and puts the default front end
 * back before the next test.
 */
#include "appdatascope.h"
#include "eventrecorder.h"
#include "pipeline/frontendrunner.h"
#include "pipeline/parsethread.h"
#include "scratchdirectory.h"
#include "workerlocks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Events = std::vector<std::pair<int, int>>;

// The codes of each failed run here; the parse-failed code comes before the message that carries
// the failure line.
const Events failedRun = {{ID_PARSE_THREAD, WORKER_PROGRESS},
                          {ID_PARSE_THREAD, WORKER_PARSE_FAILED},
                          {ID_PARSE_THREAD, WORKER_MESSAGE},
                          {ID_PARSE_THREAD, WORKER_FINISHED}};

// What the main window would read under the parse lock while it handles one notification.
struct Seen
{
    int code;
    std::string status;
    std::vector<std::string> errorLogLines;
    bool parseFailed;
};

// A parse of the model of its own with a fake front end in a scratch directory.
class ParseThread : public ::testing::Test
{
protected:
    ParseThread()
    {
        // Runs as each notification is handled; the lock keeps the copy consistent with the
        // thread's writes to these fields.
        recorder.onEvent = [this](int, int code) {
            wxMutexLocker lock(parseLock);
            seen.push_back({code, data->parseStatus, data->errorLogLines, data->parseFailed});
        };
    }
    ~ParseThread() override
    {
        qelWorkerThread::stopAll();
        setFrontEndProgram("gccfe");
    }

    void useScript(const std::string& body)
    {
        setFrontEndProgram(scratch.writeScript("fake-gccfe", body));
    }

    void start(const qelParseContext* context, const char* path)
    {
        auto* thread = new qelParseThread(&recorder, context, path);
        ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    }

    void parse(const char* path)
    {
        qelParseContext context;
        start(&context, path);
        ASSERT_TRUE(recorder.runUntilFinished());
    }

    void waitForFile(const std::string& name)
    {
        // Polls every 2 ms with no deadline, so a script that never writes the file hangs the
        // test.
        while (!fileExists(scratch.file(name)))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    ScratchDirectory scratch;
    AppDataScope data;
    EventRecorder recorder;
    std::vector<Seen> seen;
};

TEST_F(ParseThread, SuccessPostsProgressMessageFinished)
{
    // The fake front end waits, so the progress line can be seen while it is current.
    useScript("while [ ! -f go ]; do sleep 0.01; done\nexit 0\n");
    // Set beforehand so that the first notification shows that the parse clears the flag when it
    // starts.
    data->parseFailed = true;
    qelParseContext context;
    start(&context, "x.cpp");
    // The script is still waiting for go, so the first notification handled is the progress line.
    while (seen.empty())
        processQueuedEvents();
    EXPECT_EQ(seen[0].code, WORKER_PROGRESS);
    EXPECT_EQ(seen[0].status, "Parsing \"x.cpp\"...\n");
    EXPECT_FALSE(seen[0].parseFailed);
    writeWholeFile(scratch.file("go"), "");
    ASSERT_TRUE(recorder.runUntilFinished());
    EXPECT_EQ(recorder.events, (Events{{ID_PARSE_THREAD, WORKER_PROGRESS},
                                       {ID_PARSE_THREAD, WORKER_MESSAGE},
                                       {ID_PARSE_THREAD, WORKER_FINISHED}}));
    EXPECT_EQ(seen.back().status, "Parsing \"x.cpp\"... done\n");
    EXPECT_FALSE(seen.back().parseFailed);
    EXPECT_TRUE(seen.back().errorLogLines.empty());
}

TEST_F(ParseThread, SuccessWithWarningsLeavesTheErrorLogLinesAlone)
{
    useScript("echo 'x.cpp:1:1: warning: only a warning' >&2\nexit 0\n");
    data->errorLogLines = {"from an earlier parse"};
    parse("x.cpp");
    EXPECT_EQ(recorder.events.size(), 3u);
    // Warnings on standard error with exit status 0 do not replace the lines of an earlier parse.
    EXPECT_EQ(seen.back().errorLogLines, std::vector<std::string>{"from an earlier parse"});
    EXPECT_FALSE(seen.back().parseFailed);
}

TEST_F(ParseThread, FailurePostsTheErrorLogUpToItsFirstNulByte)
{
    // The NUL byte ends what is posted, so hidden never reaches the lines, and both errors stay in
    // one entry.
    useScript("printf 'x.cpp:1:1: error: one\\nx.cpp:2:1: error: two\\n\\000hidden' >&2\n"
              "exit 1\n");
    data->errorLogLines = {"from an earlier parse"};
    parse("x.cpp");
    EXPECT_EQ(recorder.events, failedRun);
    ASSERT_EQ(seen.size(), 4u);
    // seen[1] is the parse-failed notification, and the lines are already set when it is handled.
    EXPECT_EQ(seen[1].errorLogLines,
              std::vector<std::string>{"x.cpp:1:1: error: one\nx.cpp:2:1: error: two\n"});
    EXPECT_TRUE(seen[3].parseFailed);
    EXPECT_EQ(seen[3].status, "Parsing \"x.cpp\"... failed\n");
}

// Handled after the thread has ended, the notifications still carry the lines of their
// moment: the failure shows only once the errors are there.
TEST_F(ParseThread, NotificationsHandledAfterTheEndCarryTheLinesOfTheirMoment)
{
    useScript("echo 'x.cpp:1:1: error: one' >&2\nexit 1\n");
    qelParseContext context;
    auto* thread = new qelParseThread(&recorder, &context, "x.cpp");
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    // Every notification waits until the thread has ended. The parse-failed one, the second, still
    // carries the started line, and only the message and finished ones carry failed.
    ASSERT_TRUE(waitUntilEnded(*thread));
    ASSERT_TRUE(recorder.runUntilFinished());
    EXPECT_EQ(recorder.events, failedRun);
    const std::string started = "Parsing \"x.cpp\"...\n";
    const std::string failed = "Parsing \"x.cpp\"... failed\n";
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{started, started, failed, failed}));
}

// A path that is not UTF-8 reaches the handler byte for byte.
TEST_F(ParseThread, NotificationTextsKeepEveryByte)
{
    useScript("exit 0\n");
    parse("caf\xE9.cpp");
    ASSERT_EQ(recorder.texts.size(), 3u);
    EXPECT_EQ(recorder.texts[0], "Parsing \"caf\xE9.cpp\"...\n");
    EXPECT_EQ(recorder.texts[2], "Parsing \"caf\xE9.cpp\"... done\n");
}

TEST_F(ParseThread, FailureWithoutAnErrorLogLeavesItsLinesEmpty)
{
    // With error.log removed before a failing exit there is nothing to post, so the earlier lines
    // are cleared rather than kept.
    useScript("rm -f error.log\nexit 2\n");
    data->errorLogLines = {"from an earlier parse"};
    parse("x.cpp");
    EXPECT_EQ(recorder.events, failedRun);
    EXPECT_TRUE(seen.back().errorLogLines.empty());
    EXPECT_TRUE(seen.back().parseFailed);
}

TEST_F(ParseThread, MissingFrontEndIsAFailureThatSaysWhy)
{
    setFrontEndProgram(scratch.file("no-such-front-end"));
    parse("x.cpp");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].code, WORKER_PARSE_FAILED);
    ASSERT_EQ(seen[1].errorLogLines.size(), 1u);
    EXPECT_NE(seen[1].errorLogLines[0].find("could not run"), std::string::npos);
}

TEST_F(ParseThread, UnbalancedQuoteIsAFailureThatSaysWhyWithoutAParse)
{
    useScript("touch ran\n");
    qelParseContext context;
    // The opening quote has no partner, so the arguments cannot be split and the front end is
    // never started: ran stays absent.
    context.additional = "-I'/tmp/My Dir";
    start(&context, "x.cpp");
    ASSERT_TRUE(recorder.runUntilFinished());
    EXPECT_EQ(recorder.events, failedRun);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].errorLogLines,
              std::vector<std::string>{
                  "gccfe: not run: unbalanced quote in the arguments: -I'/tmp/My Dir\n"});
    EXPECT_TRUE(seen[3].parseFailed);
    EXPECT_EQ(seen[3].status, "Parsing \"x.cpp\"... failed\n");
    EXPECT_FALSE(fileExists("ran"));
}

TEST_F(ParseThread, WorksOnItsOwnCopyOfTheContextAndParsesEmptyPathForNull)
{
    // Writes one argument per line: -I for each include, -D for each define, the split additional
    // text, then the path.
    useScript("printf '%s\\n' \"$@\" > args.txt\n");
    qelParseContext context;
    context.includes = {"inc"};
    context.defines = {"A=1"};
    context.additional = "-fxmllocalscope";
    // With a null path the front end gets an empty last argument, seen as the final empty line of
    // args.txt.
    start(&context, nullptr);
    // Changed after the start; args.txt shows none of it, so the thread works from its own copy.
    context.includes.push_back("changed-after-start");
    context.additional = "-changed";
    ASSERT_TRUE(recorder.runUntilFinished());
    EXPECT_EQ(readWholeFile("args.txt"), "-Iinc\n-DA=1\n-fxmllocalscope\n\n");
    EXPECT_EQ(seen.back().status, "Parsing \"\"... done\n");
}

TEST_F(ParseThread, EndingTheApplicationStopsASlowFrontEnd)
{
    // The script marks that it started and then sleeps far longer than a test may take, so ending
    // the application must cut it short.
    useScript("touch started\nsleep 600\n");
    qelParseContext context;
    start(&context, "x.cpp");
    waitForFile("started");
    EXPECT_TRUE(endApplicationDuringWork(data, recorder));
}

} // namespace

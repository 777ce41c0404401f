#include "appdatascope.h"
#include "eventrecorder.h"
#include "longstructurefile.h"
#include "pipeline/readthread.h"
#include "scratchdirectory.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"
#include "workerlocks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace {

std::string fixture(const std::string& name)
{
    return std::string(RAVO_FIXTURES) + "/pipeline/" + name;
}

// The files, each opened when it is read, with bundle i, when there is one (not ""), for file
// i, as a list names them.
std::vector<qelStructureSource> sourcesOf(const std::vector<std::string>& files,
                                          const std::vector<std::string>& bundles = {})
{
    std::vector<qelStructureSource> sources;
    for (size_t i = 0; i < files.size(); ++i) {
        const bool bundled = i < bundles.size() && !bundles[i].empty();
        sources.emplace_back(files[i], qelSourceOrigin(bundled ? bundles[i].c_str() : nullptr));
    }
    return sources;
}

// The codes of a run with every run of progress codes counted once: how many percentage
// lines a file gets depends on its size.
std::vector<int> codePattern(const std::vector<std::pair<int, int>>& events)
{
    std::vector<int> codes;
    for (const auto& event : events) {
        EXPECT_EQ(event.first, ID_READ_THREAD);
        if (codes.empty() || event.second != WORKER_PROGRESS || codes.back() != WORKER_PROGRESS)
            codes.push_back(event.second);
    }
    return codes;
}

// A parsed file taken out of the read queue: its main file and where its texts come from.
struct Popped
{
    std::string mainFile;
    std::string bundle; // "" for disk
    bool operator==(const Popped& other) const
    {
        return mainFile == other.mainFile && bundle == other.bundle;
    }
};

void PrintTo(const Popped& popped, std::ostream* out)
{
    *out << popped.mainFile << "@" << popped.bundle;
}

class ReadThread : public ::testing::Test
{
protected:
    ReadThread()
    {
        recorder.onEvent = [this](int, int) {
            wxMutexLocker lock(readLock);
            statuses.push_back(data->readQueue.getStatus());
        };
    }
    ~ReadThread() override { qelWorkerThread::stopAll(); }

    void read(std::vector<std::string> files, std::vector<std::string> bundles = {})
    {
        auto* thread = new qelReadThread(&recorder, sourcesOf(files, bundles));
        ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
        ASSERT_TRUE(recorder.runUntilFinished());
    }

    // As the main window does on code 0: everything in the queue, the last pushed first.
    std::vector<Popped> popAll()
    {
        std::vector<Popped> popped;
        wxMutexLocker lock(readLock);
        while (qelSyntaxData* record = data->readQueue.pop()) {
            const qelSourceOrigin& origin = record->getSourceOrigin();
            popped.push_back({record->getIncludeRoot()->name,
                              origin.isFromBundle() ? origin.getBundlePath() : ""});
            delete record;
        }
        return popped;
    }

    AppDataScope data;
    EventRecorder recorder;
    std::vector<std::string> statuses;
};

TEST_F(ReadThread, ThreeFilesTwoBundlesArePushedInOrder)
{
    read({fixture("a.xml"), fixture("b.xml"), fixture("c.xml")}, {"a.source", "b.source"});
    EXPECT_EQ(codePattern(recorder.events),
              (std::vector<int>{WORKER_MESSAGE, WORKER_PROGRESS, WORKER_MESSAGE, WORKER_PROGRESS,
                                WORKER_MESSAGE, WORKER_PROGRESS, WORKER_FINISHED}));
    EXPECT_EQ(popAll(),
              (std::vector<Popped>{{"c.cpp", ""}, {"b.cpp", "b.source"}, {"a.cpp", "a.source"}}));
    EXPECT_EQ(statuses.back(), "reading file \"" + fixture("c.xml") + "\"... done\n");
}

TEST_F(ReadThread, ListEntryWithoutABundleReadsFromDisk)
{
    read({fixture("a.xml"), fixture("b.xml")}, {"", "b.source"});
    EXPECT_EQ(popAll(), (std::vector<Popped>{{"b.cpp", "b.source"}, {"a.cpp", ""}}));
}

TEST_F(ReadThread, MissingFileInTheMiddleIsReportedAsFailedAndPushesNothing)
{
    const size_t messagesBefore = structureMessages.size();
    read({fixture("a.xml"), fixture("missing.xml"), fixture("c.xml")});
    EXPECT_EQ(codePattern(recorder.events),
              (std::vector<int>{WORKER_MESSAGE, WORKER_PROGRESS, WORKER_MESSAGE, WORKER_PROGRESS,
                                WORKER_MESSAGE, WORKER_PROGRESS, WORKER_FINISHED}));
    EXPECT_EQ(popAll(), (std::vector<Popped>{{"c.cpp", ""}, {"a.cpp", ""}}));
    EXPECT_GT(structureMessages.size(), messagesBefore);
}

// A file that cannot be opened says the system's reason; the queue counts it as failed.
TEST_F(ReadThread, LastLineOfAFileSaysWhetherItWasRead)
{
    read({fixture("missing.xml"), fixture("a.xml")});
    const std::vector<std::string>& lines = recorder.texts;
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "reading file \"" + fixture("missing.xml") +
                            "\"... failed: No such file or directory\n"),
              lines.end());
    EXPECT_EQ(lines.back(), "reading file \"" + fixture("a.xml") + "\"... done\n");
    {
        wxMutexLocker lock(readLock);
        EXPECT_EQ(data->readQueue.getFailures(), 1);
    }
    EXPECT_EQ(popAll().size(), 1u);
    // The next run counts its own.
    recorder.events.clear();
    read({fixture("a.xml")});
    wxMutexLocker lock(readLock);
    EXPECT_EQ(data->readQueue.getFailures(), 0);
}

// Keeps every status line that the thread writes, so that none is lost to a later one, and
// tells when the first percentage line of a file came.
class StatusKeepingReadThread : public qelReadThread
{
public:
    StatusKeepingReadThread(wxEvtHandler* handler, std::vector<std::string> files,
                            std::vector<std::string>* lines)
        : qelReadThread(handler, sourcesOf(files)), lines(lines)
    {
    }

    std::atomic<bool> readingAFile{false};

protected:
    void setStatus(const std::string& text) override
    {
        lines->push_back(text);
        if (text.size() > 2 && text.compare(text.size() - 2, 2, "%\n") == 0)
            readingAFile = true;
        qelReadThread::setStatus(text);
    }

private:
    std::vector<std::string>* lines; // read by the test after the thread has ended
};

TEST_F(ReadThread, EachFileGoesFromItsMessageLineThroughPercentagesToItsLastLine)
{
    const std::string read = "reading file \"" + fixture("a.xml") + "\"...";
    const std::string missing = "reading file \"" + fixture("missing.xml") + "\"...";
    std::vector<std::string> lines;
    auto* thread =
        new StatusKeepingReadThread(&recorder, {fixture("a.xml"), fixture("missing.xml")}, &lines);
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(recorder.runUntilFinished());

    // One notification per line, in the same order, each with its line, then the finished
    // one with the last line.
    ASSERT_EQ(recorder.events.size(), lines.size() + 1);
    std::vector<std::string> carried = lines;
    carried.push_back(lines.back());
    EXPECT_EQ(recorder.texts, carried);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), read + "\n");
    EXPECT_EQ(recorder.events.front().second, WORKER_MESSAGE);
    const size_t doneLine = lines.size() - 3;
    for (size_t i = 1; i < doneLine; ++i) {
        EXPECT_EQ(lines[i].rfind(read + " ", 0), 0u) << lines[i];
        EXPECT_EQ(lines[i].substr(lines[i].size() - 2), "%\n") << lines[i];
        EXPECT_EQ(recorder.events[i].second, WORKER_PROGRESS);
    }
    EXPECT_EQ(lines[doneLine], read + " done\n");
    EXPECT_EQ(recorder.events[doneLine].second, WORKER_PROGRESS);
    EXPECT_EQ(lines[doneLine + 1], missing + "\n");
    EXPECT_EQ(recorder.events[doneLine + 1].second, WORKER_MESSAGE);
    EXPECT_EQ(lines[doneLine + 2], missing + " failed: No such file or directory\n");
    EXPECT_EQ(recorder.events[doneLine + 2].second, WORKER_PROGRESS);
    EXPECT_EQ(recorder.events.back().second, WORKER_FINISHED);
}

// The handler runs when the thread may have gone on to other files: every notification
// still says what it said when it was posted.
TEST_F(ReadThread, NotificationsHandledAfterTheThreadMovedOnKeepTheirOwnLines)
{
    const std::string a = "reading file \"" + fixture("a.xml") + "\"...";
    const std::string missing = "reading file \"" + fixture("missing.xml") + "\"...";
    const std::string c = "reading file \"" + fixture("c.xml") + "\"...";
    auto* thread = new qelReadThread(
        &recorder, sourcesOf({fixture("a.xml"), fixture("missing.xml"), fixture("c.xml")}));
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(waitUntilEnded(*thread));
    ASSERT_TRUE(recorder.runUntilFinished());

    // Each file's message line, then the line its progress ends with.
    std::vector<std::string> messages, lastLines;
    for (size_t i = 0; i < recorder.events.size(); ++i) {
        if (recorder.events[i].second == WORKER_MESSAGE)
            messages.push_back(recorder.texts[i]);
        const bool endsAFile =
            i + 1 == recorder.events.size() || recorder.events[i + 1].second != WORKER_PROGRESS;
        if (recorder.events[i].second == WORKER_PROGRESS && endsAFile)
            lastLines.push_back(recorder.texts[i]);
    }
    EXPECT_EQ(messages, (std::vector<std::string>{a + "\n", missing + "\n", c + "\n"}));
    EXPECT_EQ(lastLines,
              (std::vector<std::string>{
                  a + " done\n", missing + " failed: No such file or directory\n", c + " done\n"}));
    EXPECT_EQ(recorder.texts.back(), c + " done\n");
    popAll();
}

TEST_F(ReadThread, AFileThatIsNoRegularFileIsRefusedWithItsReasonAndTheRestIsRead)
{
    ScratchDirectory scratch;
    const std::string fifo = scratch.file("fifo.xml");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> lines;
    auto* thread =
        new StatusKeepingReadThread(&recorder, {fifo, "/dev/zero", fixture("a.xml")}, &lines);
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(recorder.runUntilFinished());
    for (const std::string& refused : {fifo, std::string("/dev/zero")}) {
        const std::string line = "reading file \"" + refused + "\"... failed: not a regular file\n";
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_EQ(popAll(), (std::vector<Popped>{{"a.cpp", ""}}));
}

// A file that is no well-formed XML is one that libxml2 cannot read: its last line gives
// libxml2's first complaint and where in the file it found it, on one line of the log.
struct MalformedCase
{
    const char* name;
    std::string bytes;
    const char* reason;
};

std::string withText(const std::string& text, const std::string& what, const std::string& by)
{
    std::string changed = text;
    changed.replace(changed.find(what), what.size(), by);
    return changed;
}

TEST_F(ReadThread, AMalformedFileSaysWhatLibxml2FoundWrongAndWhere)
{
    const std::string good = readWholeFile(fixture("a.xml"));
    std::string deep = good.substr(0, good.find("<include_directive"));
    for (int level = 0; level < 100000; ++level)
        deep += "<block>";
    const MalformedCase cases[] = {
        {"truncated", good.substr(0, good.find("<line_comment")),
         "line 13, column 7: Premature end of data in tag simple_declaration"},
        {"NUL byte", withText(good, "a.h", std::string("a\0.h", 4)),
         "line 6, column 37: Char 0x0 out of allowed range"},
        {"invalid UTF-8", withText(good, "a.h", "a\xFF.h"),
         "line 6, column 37: Input is not proper UTF-8, indicate encoding ! "
         "Bytes: 0xFF 0x2E 0x68 0x22"},
        {"two roots", good + "<gccxml_struct/>\n",
         "line 17, column 1: Extra content at the end of the document"},
        {"gzip bytes", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10),
         "line 1, column 1: Document is empty"},
        {"nested too deep", deep,
         "line 11, column 700004: Excessive depth in document: 100000 use XML_PARSE_HUGE option"},
        {"empty", "", "line 1, column 1: Document is empty"},
    };
    ScratchDirectory scratch;
    std::vector<std::string> files;
    for (const MalformedCase& c : cases) {
        files.push_back(scratch.file(std::string(c.name) + ".xml"));
        writeWholeFile(files.back(), c.bytes);
    }
    std::vector<std::string> lines;
    auto* thread = new StatusKeepingReadThread(&recorder, files, &lines);
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(recorder.runUntilFinished());
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string start = "reading file \"" + files[i] + "\"... ";
        const auto last =
            std::find_if(lines.rbegin(), lines.rend(),
                         [&start](const std::string& line) { return line.rfind(start, 0) == 0; });
        ASSERT_NE(last, lines.rend()) << cases[i].name;
        EXPECT_EQ(*last, start + "failed: " + cases[i].reason + "\n") << cases[i].name;
    }
    EXPECT_TRUE(popAll().empty());
}

// A stop during a long file ends it between two blocks of input: the application does not
// wait for the whole file, and what was read of it is dropped.
TEST_F(ReadThread, AStopEndsTheFileBeingRead)
{
    ScratchDirectory scratch;
    const std::string path = writeLongStructureFile(scratch.file("long.xml"), 400000);
    std::vector<std::string> lines;
    auto* thread = new StatusKeepingReadThread(&recorder, {path, fixture("a.xml")}, &lines);
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!thread->readingAFile && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(thread->readingAFile);
    qelWorkerThread::stopAll();
    EXPECT_EQ(lines.back(), "reading file \"" + path + "\"... failed: reading was stopped\n");
    EXPECT_TRUE(popAll().empty());
}

TEST_F(ReadThread, EmptyListPostsOnlyFinishedAndEveryRunCounts)
{
    read({});
    EXPECT_EQ(recorder.events, (std::vector<std::pair<int, int>>{{ID_READ_THREAD, 0}}));
    EXPECT_EQ(recorder.texts, std::vector<std::string>{""});
    recorder.events.clear();
    read({}, {"unused.source"});
    wxMutexLocker lock(readLock);
    EXPECT_EQ(data->readQueue.getRunCounter(), 2);
}

// Where the stop lands is up to the scheduler; the sanitizers check that the records read so
// far go with the model and that the thread never touches the model after it.
TEST_F(ReadThread, EndingTheApplicationDuringAReadFreesWhatWasRead)
{
    auto* thread =
        new qelReadThread(&recorder, sourcesOf(std::vector<std::string>(2000, fixture("a.xml"))));
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    while (recorder.events.empty())
        processQueuedEvents();
    qelWorkerThread::stopAll();
    recorder.onEvent = nullptr;
    data.end();
    processQueuedEvents();
    EXPECT_EQ(recorder.events.front(), std::make_pair(int(ID_READ_THREAD), int(WORKER_MESSAGE)));
}

} // namespace

// Programs that parse in one folder take turns on the files that the front end writes there:
// each reads the unit of its own parse.
#include "appdatascope.h"
#include "eventrecorder.h"
#include "keptfile.h"
#include "model/childrun.h"
#include "model/otheruser.h"
#include "otherparse.h"
#include "pipeline/frontendrunner.h"
#include "pipeline/parsethread.h"
#include "pipeline/readthread.h"
#include "scratchdirectory.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"
#include "workerlocks.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

const char* const waitingLine = "waiting for another program's parse in this folder";

std::string realPath(const std::string& path)
{
    char* real = realpath(path.c_str(), nullptr);
    const std::string result = real ? real : "";
    std::free(real);
    return result;
}

// Gives the process the soft limit of open files that a desktop session starts programs with.
void limitOpenFilesAsADesktopDoes()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(1024, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

// The parse thread and the read after it, as the main window runs them: the main file of the
// unit that was read, or what went wrong.
std::string parseAndRead(const std::string& source)
{
    EventRecorder parsing;
    qelParseContext context;
    auto* parse = new qelParseThread(&parsing, &context, source.c_str());
    if (parse->Run() != wxTHREAD_NO_ERROR) {
        delete parse;
        return "no parse thread";
    }
    if (!parsing.runUntilFinished())
        return "the parse did not end";
    std::vector<qelStructureSource> structure;
    {
        wxMutexLocker lock(parseLock);
        if (theAppData->parseFailed)
            return "the parse failed";
        structure = qelParseThread::takeParsedStructure();
    }
    if (structure.empty())
        return "the parse left nothing to read";
    EventRecorder reading;
    auto* read = new qelReadThread(&reading, std::move(structure));
    if (read->Run() != wxTHREAD_NO_ERROR) {
        delete read;
        return "no read thread";
    }
    if (!reading.runUntilFinished())
        return "the read did not end";
    wxMutexLocker lock(readLock);
    qelSyntaxData* record = theAppData->readQueue.pop();
    if (!record)
        return "no unit read";
    const std::string mainFile = record->getIncludeRoot()->name;
    delete record;
    return mainFile;
}

// A parse in a scratch folder with a fake front end that leaves a mark when it runs.
class ParseFolder : public ::testing::Test
{
protected:
    ParseFolder()
    {
        setFrontEndProgram(scratch.writeScript(
            "fake-gccfe", "touch ran\necho ours > " + std::string(STRUCTURE_FILE_NAME) + "\n"));
        recorder.onEvent = [this](int, int code) {
            wxMutexLocker lock(parseLock);
            seen.push_back({code, data->parseStatus});
            if (code == WORKER_FINISHED) {
                errorLogLines = data->errorLogLines;
                parseFailed = data->parseFailed;
                structure = qelParseThread::takeParsedStructure();
            }
        };
    }
    ~ParseFolder() override
    {
        qelWorkerThread::stopAll();
        setFrontEndProgram("gccfe");
    }

    // Starts the parse, with the patience when it is given.
    void start(std::chrono::milliseconds patience = std::chrono::milliseconds::zero())
    {
        qelParseContext context;
        auto* thread = new qelParseThread(&recorder, &context, "x.cpp");
        if (patience != std::chrono::milliseconds::zero())
            thread->setFolderPatience(patience);
        EXPECT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    }

    // The first line that said how long the parse had waited; "" for none.
    std::string firstWaitingLine() const
    {
        for (const Seen& one : seen)
            if (one.status.find(waitingLine) != std::string::npos)
                return one.status;
        return "";
    }

    // Handles notifications until the parse says that it waits.
    bool waitUntilWaiting()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < deadline) {
            processQueuedEvents();
            if (!firstWaitingLine().empty())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // The other program's files are as it wrote them, and this parse ran no front end.
    void expectTheOtherProgramsFilesAlone() const
    {
        EXPECT_EQ(readWholeFile(STRUCTURE_FILE_NAME), OtherProgramsParse::structure);
        EXPECT_EQ(readWholeFile(ERROR_LOG_NAME), OtherProgramsParse::errorLog);
        EXPECT_FALSE(fileExists("ran"));
    }

    std::string lockPath() const { return scratch.file(PARSE_LOCK_NAME); }

    struct Seen
    {
        int code;
        std::string status;
    };

    ScratchDirectory scratch;
    AppDataScope data;
    EventRecorder recorder;
    std::vector<Seen> seen;
    std::vector<std::string> errorLogLines;
    bool parseFailed = false;
    std::vector<qelStructureSource> structure;
};

// Two programs in one folder parse their own sources with the real front end again and again,
// at once: each reads its own unit every time.
TEST_F(ParseFolder, TwoProgramsParsingAtOnceEachReadTheirOwnUnit)
{
    setFrontEndProgram(RAVO_GCCFE);
    const std::vector<std::string> sources = {scratch.file("first.cpp"),
                                              scratch.file("second.cpp")};
    writeWholeFile(sources[0], "int first() { return 1; }\n");
    writeWholeFile(sources[1], "struct Second { int second; };\n");
    const int rounds = 20;
    std::vector<std::function<int()>> programs;
    for (const std::string& source : sources)
        programs.push_back([&source] {
            limitOpenFilesAsADesktopDoes();
            const std::string own = realPath(source);
            int strays = 0;
            for (int round = 0; round < rounds; ++round) {
                const std::string read = parseAndRead(source);
                if (read != own && strays++ == 0)
                    std::fprintf(stderr, "%s read: %s\n", source.c_str(), read.c_str());
            }
            return strays;
        });
    for (int status : statusesOfChildrenAtOnce(programs))
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "rounds that read another unit or none: "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << " of " << rounds;
    EXPECT_FALSE(fileExists(PARSE_LOCK_NAME));
}

// While another program parses in the folder, the parse waits and says so; then its front end
// runs and its own structure file is handed to the read.
TEST_F(ParseFolder, AParseWaitsForAnotherProgramsParseAndSaysSo)
{
    OtherProgramsParse other(lockPath());
    ASSERT_TRUE(other.holding);
    start();
    ASSERT_TRUE(waitUntilWaiting());
    EXPECT_EQ(firstWaitingLine(), "Parsing \"x.cpp\"... " + std::string(waitingLine) + " (0 s)\n");
    EXPECT_EQ(seen.back().code, WORKER_PROGRESS);
    expectTheOtherProgramsFilesAlone();

    other.letGo();
    ASSERT_TRUE(recorder.runUntilFinished());
    ASSERT_GE(seen.size(), 5u);
    // The line says again what it says when nobody else parses.
    EXPECT_EQ(seen[seen.size() - 3].code, WORKER_PROGRESS);
    EXPECT_EQ(seen[seen.size() - 3].status, "Parsing \"x.cpp\"...\n");
    EXPECT_EQ(seen.back().status, "Parsing \"x.cpp\"... done\n");
    EXPECT_FALSE(parseFailed);
    EXPECT_TRUE(fileExists("ran"));
    ASSERT_EQ(structure.size(), 1u);
    EXPECT_EQ(structure[0].path, STRUCTURE_FILE_NAME);
    ASSERT_TRUE(structure[0].file);
    // The file of this parse, also once another has replaced it.
    writeWholeFile("replacing", "a later parse's");
    ASSERT_EQ(std::rename("replacing", STRUCTURE_FILE_NAME), 0);
    char bytes[16] = {};
    EXPECT_EQ(pread(structure[0].file->getDescriptor(), bytes, sizeof(bytes), 0), 5);
    EXPECT_STREQ(bytes, "ours\n");
    EXPECT_FALSE(fileExists(PARSE_LOCK_NAME));
}

// A parse that has waited longer than its patience fails with the reason and leaves the other
// program's files alone; there is nothing to read.
TEST_F(ParseFolder, AParseThatWaitsTooLongFailsAndTouchesNothing)
{
    OtherProgramsParse other(lockPath());
    ASSERT_TRUE(other.holding);
    start(std::chrono::milliseconds(300));
    ASSERT_TRUE(recorder.runUntilFinished());
    std::vector<int> codes;
    for (const Seen& one : seen)
        codes.push_back(one.code);
    ASSERT_GE(codes.size(), 4u);
    EXPECT_EQ(std::vector<int>(codes.end() - 3, codes.end()),
              (std::vector<int>{WORKER_PARSE_FAILED, WORKER_MESSAGE, WORKER_FINISHED}));
    ASSERT_EQ(errorLogLines.size(), 1u);
    const std::string reason = "gccfe: not run: another program's parse in this folder has "
                               "held \"" +
                               lockPath() + "\" for ";
    EXPECT_EQ(errorLogLines[0].compare(0, reason.size(), reason), 0) << errorLogLines[0];
    EXPECT_EQ(errorLogLines[0].substr(errorLogLines[0].size() - 3), " s\n") << errorLogLines[0];
    EXPECT_TRUE(parseFailed);
    EXPECT_EQ(seen.back().status, "Parsing \"x.cpp\"... failed\n");
    EXPECT_TRUE(structure.empty());
    expectTheOtherProgramsFilesAlone();
}

// Closing the program while its parse waits ends the wait at once: no front end runs.
TEST_F(ParseFolder, EndingTheApplicationEndsTheWait)
{
    OtherProgramsParse other(lockPath());
    ASSERT_TRUE(other.holding);
    start();
    ASSERT_TRUE(waitUntilWaiting());
    EXPECT_TRUE(endApplicationDuringWork(data, recorder));
    other.letGo();
    EXPECT_FALSE(fileExists("ran"));
}

// In a folder that another user may read but not write, the front end could not write its
// files either: the parse fails at once with the system's reason, and nothing is read.
TEST_F(ParseFolder, AFolderThatCannotBeWrittenFailsWithTheReason)
{
    if (!canBecomeOtherUsers())
        GTEST_SKIP() << "only root can become another user";
    const std::string folder = scratch.file("not-ours");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
    const std::string lines = answerAsUser(secondUser, [&] {
        if (chdir(folder.c_str()) != 0)
            _exit(2);
        std::string lines;
        recorder.onEvent = [&](int, int code) {
            wxMutexLocker lock(parseLock);
            if (code != WORKER_FINISHED)
                return;
            for (const std::string& line : data->errorLogLines)
                lines += line;
            if (!qelParseThread::takeParsedStructure().empty())
                lines += "and a structure file to read\n";
        };
        qelParseContext context;
        if ((new qelParseThread(&recorder, &context, "x.cpp"))->Run() != wxTHREAD_NO_ERROR ||
            !recorder.runUntilFinished())
            _exit(3);
        return lines;
    });
    const std::string lock = folder + "/" + PARSE_LOCK_NAME;
    EXPECT_EQ(lines.rfind("gccfe: not run: ", 0), 0u) << lines;
    EXPECT_NE(lines.find("\"" + lock + "\": Permission denied\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("structure file"), std::string::npos) << lines;
}

} // namespace

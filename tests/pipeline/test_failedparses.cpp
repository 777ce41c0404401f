// Parses that fail before any syntax exists, run by the parse thread with the real front end:
// the error-log lines, which the main window appends to the output log, say why.
#include "appdatascope.h"
#include "eventrecorder.h"
#include "pipeline/frontendrunner.h"
#include "pipeline/parsethread.h"
#include "scratchdirectory.h"
#include "workerlocks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <sstream>

namespace {

// One parse that must fail. The source is the path handed to the parse thread, and the reason must
// appear among the error-log lines once the failure is handled.
struct FailedParseCase
{
    const char* name;
    const char* source;
    const char* arguments; // the context's additional text
    const char* reason;    // a whole line of the error log
};

// Each case feeds one bad input to the front end: a bad argument, a missing or damaged precompiled
// header, a source that is missing, a directory or unreadable, or an @file argument. The fixture
// writes the local files these cases name.
const FailedParseCase failedParseCases[] = {
    {"CStandardOnACFile", "plain.c", "-std=c++17",
     "error: invalid argument '-std=c++17' not allowed with 'C'"},
    {"UnknownFrontEndArgument", "plain.cpp", "-Xclang -no-such-argument",
     "error: unknown argument: '-no-such-argument'"},
    {"UnknownTarget", "plain.cpp", "-target nonsense-xyz",
     "error: unknown target triple 'nonsense-xyz', please use -triple or -arch"},
    {"MissingPrecompiledHeader", "plain.cpp", "-include-pch missing.pch",
     "fatal error: PCH file 'missing.pch' not found: module file not found"},
    {"DamagedPrecompiledHeader", "plain.cpp", "-include-pch damaged.pch",
     "fatal error: file 'damaged.pch' is not a valid precompiled PCH file"},
    {"MissingSource", "missing.cpp", "",
     "gccfe: error: cannot open 'missing.cpp': No such file or directory"},
    {"DirectoryAsSource", "folder.cpp", "",
     "gccfe: error: cannot read 'folder.cpp': Is a directory"},
    // A regular file that no one can read, not even root: reading it fails.
    {"UnreadableSource", "/proc/self/mem", "",
     "gccfe: error: cannot read '/proc/self/mem': Input/output error"},
    {"ArgumentsFromAFile", "plain.cpp", "@arguments.rsp",
     "gccfe: error: '@arguments.rsp' refused: gccfe reads no arguments from files"},
};

// Splits every error-log entry at line ends into one list, so that a reason can be matched as a
// whole line whichever entry carried it.
std::vector<std::string> linesOf(const std::vector<std::string>& texts)
{
    std::vector<std::string> lines;
    for (const std::string& text : texts) {
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
    }
    return lines;
}

class FailedParse : public ::testing::TestWithParam<FailedParseCase>
{
protected:
    // Members are built in declaration order. scratch comes first, so the files below and the
    // parse live in the scratch directory; then come the model the thread reaches and the
    // recorder.
    FailedParse()
    {
        setFrontEndProgram(RAVO_GCCFE);
        // Runs as each notification is handled while the parse thread may still use the model, so
        // the error-log lines are copied under parseLock, and only when the failure code arrives.
        recorder.onEvent = [this](int, int code) {
            wxMutexLocker lock(parseLock);
            if (code == WORKER_PARSE_FAILED)
                errorLogLines = data->errorLogLines;
        };
        writeWholeFile(scratch.file("plain.c"), "int main(void) { return 0; }\n");
        writeWholeFile(scratch.file("plain.cpp"), "int main() { return 0; }\n");
        writeWholeFile(scratch.file("damaged.pch"), "not a precompiled header\n");
        writeWholeFile(scratch.file("arguments.rsp"), "-DNAME\n");
        mkdir(scratch.file("folder.cpp").c_str(), 0755);
    }
    ~FailedParse() override
    {
        // Workers are stopped in the body, before the members are destroyed, so that no thread
        // reaches the model or the scratch directory after they go. The program name is then put
        // back for later tests.
        qelWorkerThread::stopAll();
        setFrontEndProgram("gccfe");
    }

    ScratchDirectory scratch;
    AppDataScope data;
    EventRecorder recorder;
    std::vector<std::string> errorLogLines;
};

TEST_P(FailedParse, LeavesItsReasonInTheErrorLog)
{
    qelParseContext context;
    context.additional = GetParam().arguments;
    auto* thread = new qelParseThread(&recorder, &context, GetParam().source);
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    // Waits up to a minute for the finished notification; the failure notification, handled before
    // it, has by then filled errorLogLines.
    ASSERT_TRUE(recorder.runUntilFinished());
    const std::vector<std::string> lines = linesOf(errorLogLines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), GetParam().reason), lines.end())
        << ::testing::PrintToString(lines);
    ASSERT_FALSE(lines.empty());
    // Besides the reason, the last line must begin with the 14 characters "gccfe: error: ".
    EXPECT_EQ(lines.back().compare(0, 14, "gccfe: error: "), 0) << lines.back();
}

// Each instance is named after its case, such as
// Cases/FailedParse.LeavesItsReasonInTheErrorLog/MissingSource.
INSTANTIATE_TEST_SUITE_P(Cases, FailedParse, ::testing::ValuesIn(failedParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "pipeline/parsethread.h"

#include "applicationdata.h"
#include "bytebuffer.h"
#include "fileutil.h"
#include "keptfile.h"
#include "lockfile.h"
#include "pipeline/frontendrunner.h"
#include "workerlocks.h"

#include <unistd.h>

#include <cstring>

namespace {

// How often a wait for the folder looks whether the parse is being stopped.
const std::chrono::milliseconds stopCheckInterval(100);

// The parse lock of the current directory, by its whole path, so that a message names the
// folder; by its name alone when the directory has no path any more.
std::string folderLockPath()
{
    char directory[4096];
    if (!getcwd(directory, sizeof(directory)))
        return PARSE_LOCK_NAME;
    return std::string(directory) + (directory[1] ? "/" : "") + PARSE_LOCK_NAME;
}

} // namespace

qelParseThread::qelParseThread(wxEvtHandler* handler, const qelParseContext* context,
                               const char* sourcePath)
    : qelWorkerThread(handler, ID_PARSE_THREAD), sourcePath(sourcePath ? sourcePath : "")
{
    if (context)
        this->context.append(*context);
}

wxThread::ExitCode qelParseThread::Entry()
{
    setParseFailed(false);
    handOver(nullptr);
    postProgress("Parsing \"" + sourcePath + "\"...\n");
    // The front end writes its files into the current directory, where another program may
    // parse too: held until this run's structure file is open, so that each reads its own.
    const std::string lockPath = folderLockPath();
    qelLockFile folder(lockPath);
    const std::string refusal = takeFolder(folder, lockPath);
    if (isStopping())
        return 0;
    if (!refusal.empty()) {
        // The files there are another parse's, or none can be written: the front end does
        // not run, and nothing is read.
        markFailed();
        setErrorLogLines({"gccfe: not run: " + refusal + "\n"});
        postEvent(WORKER_PARSE_FAILED);
        return 0;
    }
    qelFrontEndRunner runner;
    runner.setContext(&context);
    runner.setProcess(&frontEnd);
    if (runner.runGccXml(sourcePath) != PARSE_STATUS_NO_ERROR) {
        markFailed();
        readErrorLog();
        postEvent(WORKER_PARSE_FAILED);
    }
    if (!isStopping())
        handOver(qelKeptFile::open(STRUCTURE_FILE_NAME));
    return 0;
}

std::string qelParseThread::takeFolder(qelLockFile& lock, const std::string& lockPath)
{
    const auto start = std::chrono::steady_clock::now();
    long shownSeconds = -1;
    for (;;) {
        switch (lock.take(stopCheckInterval)) {
        case qelLockFile::Take::taken:
            // The line goes back to what it says when nobody else parses.
            if (shownSeconds >= 0)
                postProgress("Parsing \"" + sourcePath + "\"...\n");
            return "";
        case qelLockFile::Take::failed:
            return lock.failure();
        case qelLockFile::Take::held:
            break;
        }
        if (isStopping())
            return "the parse was stopped";
        const auto waited = std::chrono::steady_clock::now() - start;
        const long seconds = std::chrono::duration_cast<std::chrono::seconds>(waited).count();
        if (waited >= folderPatience)
            return "another program's parse in this folder has held \"" + lockPath + "\" for " +
                   std::to_string(seconds) + " s";
        if (seconds != shownSeconds) {
            shownSeconds = seconds;
            postProgress("Parsing \"" + sourcePath +
                         "\"... waiting for another program's parse in this folder (" +
                         std::to_string(seconds) + " s)\n");
        }
    }
}

void qelParseThread::reportEnd()
{
    postMessage("Parsing \"" + sourcePath + (failed ? "\"... failed\n" : "\"... done\n"));
}

void qelParseThread::setStatus(const std::string& text)
{
    wxMutexLocker lock(parseLock);
    theAppData->parseStatus = text;
}

void qelParseThread::setParseFailed(bool failed)
{
    wxMutexLocker lock(parseLock);
    theAppData->parseFailed = failed;
}

void qelParseThread::markFailed()
{
    setParseFailed(true);
    failed = true;
}

void qelParseThread::readErrorLog()
{
    std::vector<std::string> lines;
    qelByteBuffer bytes;
    if (parseStatus() == PARSE_STATUS_ERROR && readWholeFile(ERROR_LOG_NAME, bytes)) {
        std::string text(bytes.getData() ? bytes.getData() : "", bytes.getSize());
        // The log is shown as text, which ends at the first NUL byte.
        text.resize(std::strlen(text.c_str()));
        lines.push_back(text);
        bytes.free();
    }
    setErrorLogLines(std::move(lines));
}

void qelParseThread::setErrorLogLines(std::vector<std::string> lines)
{
    wxMutexLocker lock(parseLock);
    theAppData->errorLogLines.swap(lines);
}

void qelParseThread::handOver(std::shared_ptr<const qelKeptFile> structure)
{
    wxMutexLocker lock(parseLock);
    theAppData->parsedStructure = std::move(structure);
}

std::vector<qelStructureSource> qelParseThread::takeParsedStructure()
{
    std::shared_ptr<const qelKeptFile> structure = std::move(theAppData->parsedStructure);
    if (!structure)
        return {};
    return {qelStructureSource(STRUCTURE_FILE_NAME, qelSourceOrigin(), std::move(structure))};
}

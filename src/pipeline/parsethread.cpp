#include "pipeline/parsethread.h"

#include "applicationdata.h"
#include "bytebuffer.h"
#include "fileutil.h"
#include "pipeline/frontendrunner.h"
#include "workerlocks.h"

#include <cstring>

qelParseThread::qelParseThread(wxEvtHandler* handler, const qelParseContext* context,
                               const char* sourcePath)
    : qelWorkerThread(handler, ID_PARSE_THREAD), sourcePath(sourcePath ? sourcePath : "")
{
    if (context)
        this->context.append(*context);
}

wxThread::ExitCode qelParseThread::Entry()
{
    qelFrontEndRunner runner;
    setParseFailed(false);
    postProgress("Parsing \"" + sourcePath + "\"...\n");
    runner.setContext(&context);
    runner.setProcess(&frontEnd);
    if (runner.runGccXml(sourcePath) != PARSE_STATUS_NO_ERROR) {
        setParseFailed(true);
        failed = true;
        readErrorLog();
        postEvent(WORKER_PARSE_FAILED);
    }
    return 0;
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
    wxMutexLocker lock(parseLock);
    theAppData->errorLogLines.swap(lines);
}

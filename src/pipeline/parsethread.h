#ifndef RAVO_PIPELINE_PARSETHREAD_H
#define RAVO_PIPELINE_PARSETHREAD_H

#include "pipeline/childprocess.h"
#include "pipeline/parsecontext.h"
#include "pipeline/workerthread.h"

#include <string>

// Runs the front end once on a worker thread. The outcome goes into the application data
// under the parse lock (status line, error-log lines, parse-failed flag); the handler hears
// of it through notifications ID_PARSE_THREAD: 1, then 2 when the parse failed, then 3, 0.
class qelParseThread : public qelWorkerThread
{
public:
    // Works on its own copy of the context; a null source path parses "".
    qelParseThread(wxEvtHandler* handler, const qelParseContext* context, const char* sourcePath);

    ExitCode Entry() override;

    void setParseFailed(bool failed);
    // Hands the error log of a failed run to the application data (under the parse lock).
    void readErrorLog();

protected:
    void requestStop() override { frontEnd.stop(); }
    void reportEnd() override;
    // The parse status, under the parse lock.
    void setStatus(const std::string& text) override;

private:
    qelParseContext context;
    std::string sourcePath;
    bool failed = false;
    qelChildProcess frontEnd;
};

#endif

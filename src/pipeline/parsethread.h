#ifndef RAVO_PIPELINE_PARSETHREAD_H
#define RAVO_PIPELINE_PARSETHREAD_H

#include "formats/structurereader.h"
#include "pipeline/childprocess.h"
#include "pipeline/parsecontext.h"
#include "pipeline/workerthread.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class qelLockFile;

// Runs the front end once on a worker thread. The outcome goes into the application data
// under the parse lock (status line, error-log lines, parse-failed flag, the structure file
// for the read); the handler hears of it through notifications ID_PARSE_THREAD: 1, then 2
// when the parse failed, then 3, 0. A parse that waits for another program's parse in the
// same folder says so in further progress lines (1) before its front end runs.
class qelParseThread : public qelWorkerThread
{
public:
    // Works on its own copy of the context; a null source path parses "".
    qelParseThread(wxEvtHandler* handler, const qelParseContext* context, const char* sourcePath);

    ExitCode Entry() override;

    void setParseFailed(bool failed);
    // Hands the error log of a failed run to the application data (under the parse lock).
    void readErrorLog();
    // How long the parse waits for another program's parse in the folder before it fails;
    // five minutes unless set before Run().
    void setFolderPatience(std::chrono::milliseconds patience) { folderPatience = patience; }

    // Takes the structure file of the last parse out of the application data, for the read
    // that follows it; none when the front end did not run. The caller holds the parse lock.
    static std::vector<qelStructureSource> takeParsedStructure();

protected:
    void requestStop() override { frontEnd.stop(); }
    void reportEnd() override;
    // The parse status, under the parse lock.
    void setStatus(const std::string& text) override;

private:
    // Waits until this program has the folder's parse lock at the path, posting how long it
    // has waited; "" once it has it, else why not.
    std::string takeFolder(qelLockFile& lock, const std::string& lockPath);
    void markFailed();
    // Under the parse lock.
    void setErrorLogLines(std::vector<std::string> lines);
    void handOver(std::shared_ptr<const qelKeptFile> structure);

    qelParseContext context;
    std::string sourcePath;
    bool failed = false;
    std::chrono::milliseconds folderPatience = std::chrono::minutes(5);
    qelChildProcess frontEnd;
};

#endif

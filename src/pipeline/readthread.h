#ifndef RAVO_PIPELINE_READTHREAD_H
#define RAVO_PIPELINE_READTHREAD_H

#include "formats/structurereader.h"
#include "pipeline/workerthread.h"

#include <string>
#include <vector>

// Reads structure files one after the other on a worker thread and pushes each parsed-file
// record onto the application data's read queue (under the read lock), or counts the file
// there as failed. Notifications
// ID_READ_THREAD: a message and a final line per file, percentages in between, then 0.
class qelReadThread : public qelWorkerThread, public qelReadProgress
{
public:
    qelReadThread(wxEvtHandler* handler, std::vector<qelStructureSource> structures);

    ExitCode Entry() override;

    // The structure reader's percentage lines.
    void postProgress(const std::string& text) override { qelWorkerThread::postProgress(text); }
    // A stop ends the file being read, too.
    bool stopRequested() override { return isStopping(); }

protected:
    // The read queue's status, under the read lock.
    void setStatus(const std::string& text) override;

private:
    std::vector<qelStructureSource> structures;
};

#endif

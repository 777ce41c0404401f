#include "pipeline/readthread.h"

#include "applicationdata.h"
#include "workerlocks.h"

#include <utility>

namespace {

// The end of a file's line when it could not be read; a file that was refused says why.
std::string failedLine(const std::string& refusal)
{
    return refusal.empty() ? " failed\n" : " failed: " + refusal + "\n";
}

} // namespace

qelReadThread::qelReadThread(wxEvtHandler* handler, std::vector<qelStructureSource> structures)
    : qelWorkerThread(handler, ID_READ_THREAD), structures(std::move(structures))
{
}

wxThread::ExitCode qelReadThread::Entry()
{
    {
        wxMutexLocker lock(readLock);
        theAppData->readQueue.beginRun();
    }
    // A stop is honoured between files, and by the reader between blocks of a file.
    for (size_t i = 0; i < structures.size() && !isStopping(); ++i) {
        const std::string line = "reading file \"" + structures[i].path + "\"...";
        postMessage(line + "\n");
        qelStructureReader reader;
        qelSyntaxData* record = reader.read(this, structures[i]);
        postProgress(line + (record ? " done\n" : failedLine(reader.getRefusal())));
        wxMutexLocker lock(readLock);
        if (record)
            theAppData->readQueue.push(record);
        else
            theAppData->readQueue.countFailure();
    }
    return 0;
}

void qelReadThread::setStatus(const std::string& text)
{
    wxMutexLocker lock(readLock);
    theAppData->readQueue.setStatus(text);
}

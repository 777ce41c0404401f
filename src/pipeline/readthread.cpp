#include "pipeline/readthread.h"

#include "applicationdata.h"
#include "workerlocks.h"

#include <utility>

qelReadThread::qelReadThread(wxEvtHandler* handler, std::vector<std::string> structureFiles,
                             std::vector<std::string> sourceBundles)
    : qelWorkerThread(handler, ID_READ_THREAD), structureFiles(std::move(structureFiles)),
      sourceBundles(std::move(sourceBundles))
{
}

wxThread::ExitCode qelReadThread::Entry()
{
    {
        wxMutexLocker lock(readLock);
        theAppData->readQueue.beginRun();
    }
    // A stop is honoured between files; the reader itself runs each file to its end.
    for (size_t i = 0; i < structureFiles.size() && !isStopping(); ++i) {
        const std::string line = "reading file \"" + structureFiles[i] + "\"...";
        postMessage(line + "\n");
        // A list entry without a bundle ("") reads its texts from disk.
        const char* bundle = i < sourceBundles.size() && !sourceBundles[i].empty()
                                 ? sourceBundles[i].c_str()
                                 : nullptr;
        qelStructureReader reader;
        qelSyntaxData* record = reader.read(this, structureFiles[i].c_str(), bundle);
        postProgress(line + (record ? " done\n" : " failed\n"));
        if (record) {
            wxMutexLocker lock(readLock);
            theAppData->readQueue.push(record);
        }
    }
    return 0;
}

void qelReadThread::setStatus(const std::string& text)
{
    wxMutexLocker lock(readLock);
    theAppData->readQueue.setStatus(text);
}

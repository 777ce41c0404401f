// How long File > Exit waits for a read in progress: the time from the request to stop the
// workers to their end, with the read thread inside a large structure file, against the time
// the whole file takes to read (the anchor: what Exit waited for when a read ran each file to
// its end). Budget: the stop within a second, whatever the file's size.
//
//   bench_readstop [elements [rounds]]   (default 2000000 elements, 5 rounds)
#include "benchdirectory.h"
#include "benchtiming.h"
#include "structure_generator.h"

#include "applicationdata.h"
#include "pipeline/readthread.h"
#include "syntaxdata.h"
#include "workerlocks.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

void startReading(const std::string& path)
{
    // No window: the notifications go nowhere, the record goes to the read queue.
    auto* thread = new qelReadThread(nullptr, {qelStructureSource{path}});
    if (thread->Run() != wxTHREAD_NO_ERROR) {
        std::fprintf(stderr, "the read thread cannot start\n");
        std::exit(1);
    }
}

// Takes the record of a read out of the queue; null while there is none.
qelSyntaxData* takeRecord()
{
    wxMutexLocker lock(readLock);
    return theAppData->readQueue.pop();
}

// The whole file, from the start of the read to its record in the queue.
double wholeRead(const std::string& path)
{
    return secondsOf([&path] {
        startReading(path);
        qelSyntaxData* record;
        while (!(record = takeRecord()))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        delete record;
        qelWorkerThread::stopAll();
    });
}

// The stop, a while after the start of the read: well inside the file.
double stopDuringRead(const std::string& path, double after)
{
    startReading(path);
    std::this_thread::sleep_for(std::chrono::duration<double>(after));
    const double seconds = secondsOf([] { qelWorkerThread::stopAll(); });
    delete takeRecord(); // a read that ended first
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const long elements = argc > 1 ? std::atol(argv[1]) : 2000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    qelApplicationData data;
    theAppData = &data;
    BenchDirectory directory("bench_readstop");
    const std::string path = directory.file("unit.xml");
    if (generateStructureFile(path, elements, 2000) < 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    // Each round reads the whole file, then stops a read half that time in.
    std::vector<double> reads;
    std::vector<double> stops;
    for (int round = 0; round < rounds; ++round) {
        reads.push_back(wholeRead(path));
        stops.push_back(stopDuringRead(path, reads.back() / 2));
    }
    std::printf("structure file of %ld elements, medians of %d rounds\n", elements, rounds);
    std::printf("stop during the read: %.3f s   whole read (anchor, what Exit waited for): "
                "%.3f s   budget: stop within 1 s\n",
                medianOf(stops), medianOf(reads));
    theAppData = nullptr;
    return medianOf(stops) <= 1.0 ? 0 : 2;
}

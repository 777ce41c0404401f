// How fast the output log takes lines as it grows: lines per second while the log holds about
// 1,000 and about 100,000 lines, appended and replaced (progress lines), by the log model alone
// and through the real output view of the main window. Run it under Xvfb. A log whose lines
// cost what they cost goes as fast at 100,000 lines as at 1,000. Each figure is the median of
// interleaved rounds, beside its anchor, the model alone.
//
// bench_output_log [lines]: the larger size (100,000 unless given).
#include "benchtiming.h"
#include "canvasstage.h"

#include "gui/mainwindow.h"
#include "outputtext.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

const int rounds = 5;
const int measured = 1000;    // lines timed at each size
const int linesPerPass = 100; // notifications handled in one pass of the event loop
const int smallSize = 1000;

// A read's line for a missing file, as long as the real ones.
std::string lineFor(int number)
{
    char line[96];
    std::snprintf(line, sizeof line, "reading file \"/tmp/bench/missing-%06d.xml\"... failed\n",
                  number);
    return line;
}

// Lines per second of each measure at the two sizes, for one way of showing the log.
struct Rates
{
    std::vector<double> appendedSmall, appendedLarge, replacedSmall, replacedLarge;
};

// Lines per second of `measured` changes made by change(i), the event loop running after
// every pass of lines, as it does between bursts of worker notifications.
double linesPerSecond(const std::function<void(int)>& change, const std::function<void()>& pass)
{
    const double seconds = secondsOf([&] {
        for (int i = 0; i < measured; ++i) {
            change(i);
            if ((i + 1) % linesPerPass == 0)
                pass();
        }
    });
    return measured / seconds;
}

// Grows a log to the size, timing the last `measured` appends, then `measured` replacements
// of its last line.
void timeAt(qelOutputText& log, int size, const std::function<void()>& pass,
            std::vector<double>* appended, std::vector<double>* replaced)
{
    const auto append = [&log](int) { log.append(lineFor(static_cast<int>(log.getLineCount()))); };
    while (static_cast<int>(log.getLineCount()) < size - measured) {
        append(0);
        if (log.getLineCount() % linesPerPass == 0)
            pass();
    }
    pass();
    appended->push_back(linesPerSecond(append, pass));
    replaced->push_back(linesPerSecond([&log](int i) { log.replaceLastLine(lineFor(i)); }, pass));
}

void timeRound(qelOutputText& log, int largeSize, const std::function<void()>& pass, Rates* rates)
{
    log.clear();
    pass();
    timeAt(log, smallSize, pass, &rates->appendedSmall, &rates->replacedSmall);
    timeAt(log, largeSize, pass, &rates->appendedLarge, &rates->replacedLarge);
    log.clear();
    pass();
}

void printRow(const char* name, const std::vector<double>& small, const std::vector<double>& large)
{
    const double atSmall = medianOf(small), atLarge = medianOf(large);
    std::printf("%-30s %14.0f %16.0f %10.2f\n", name, atSmall, atLarge, atLarge / atSmall);
}

} // namespace

int main(int argc, char** argv)
{
    const int largeSize = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (largeSize < smallSize + measured) {
        std::fprintf(stderr, "usage: %s [lines, at least %d]\n", argv[0], smallSize + measured);
        return 2;
    }
    qelToolkitSession session(RAVO_DEFAULT_PROFILE);
    if (!session.isRunning())
        return 1;
    auto* window = new qelMainWindow(nullptr, 1, "QEL: Quellograph", wxDefaultPosition,
                                     wxSize(800, 800), wxDEFAULT_FRAME_STYLE);
    window->Show();
    if (!session.pumpUntil([window] { return window->IsShownOnScreen(); })) {
        std::fprintf(stderr, "the main window never showed\n");
        return 1;
    }
    session.pump();

    qelOutputText alone; // no view follows it
    Rates model, view;
    const auto nothing = [] {};
    const auto eventLoop = [&session] { session.pump(); };
    for (int round = 0; round < rounds; ++round) {
        timeRound(alone, largeSize, nothing, &model);
        timeRound(outputText, largeSize, eventLoop, &view);
    }

    std::printf("output log: lines per second, median of %d rounds, %d lines per pass of the "
                "event loop\n",
                rounds, linesPerPass);
    const std::string atLarge = "at " + std::to_string(largeSize) + " lines";
    std::printf("%-30s %14s %16s %10s\n", "", "at 1000 lines", atLarge.c_str(), "ratio");
    printRow("appended, log model alone", model.appendedSmall, model.appendedLarge);
    printRow("appended, output view", view.appendedSmall, view.appendedLarge);
    printRow("replaced, log model alone", model.replacedSmall, model.replacedLarge);
    printRow("replaced, output view", view.replacedSmall, view.replacedLarge);
    return 0;
}

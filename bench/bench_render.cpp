// Frame times of the renderer on the real canvas under the software renderer: three columns
// of generated, deeply nested files in an 800x800 canvas, drawn and waited for repeatedly.
// Prints each median beside its budget.
#include "canvasstage.h"
#include "render_source.h"

#include "applicationdata.h"
#include "column.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

const int frames = 25;
// The first line shown in each of the three columns: the top, an else-if chain, nesting.
const int viewLines[3] = {1, 953, 1480};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of each of `frames` frames, each drawn by draw(frame).
std::vector<double> timeFrames(const std::function<void(int)>& draw)
{
    std::vector<double> times;
    for (int frame = 0; frame < frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        draw(frame);
        glFinish();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return times;
}

class Bench
{
public:
    explicit Bench(qelToolkitSession& session) : session(session) {}

    // Opens the three files as columns in a fresh canvas at the zoom, scrolled to the view.
    bool show(const std::vector<std::string>& structures, int zoom)
    {
        close();
        appVarTable.setInt("appCursorMode", 0);
        appVarTable.setInt("appColumnZoom", zoom);
        for (const std::string& structure : structures)
            if (!qelOpenStructureFile(structure))
                return false;
        stage = new qelCanvasStage(800, 800);
        if (!session.pumpUntil([this] { return stage->isReady(); }))
            return false;
        qelGLTextDisplay* canvas = stage->getCanvas();
        canvas->renderNow(); // the column font at the zoom
        for (int c = 0; c < 3; ++c)
            canvas->scrollColumn(canvas->getColumn(c),
                                 (viewLines[c] - 1) * canvas->getColumnFont().getHeight());
        canvas->updateScrollbars();
        session.pump();
        return true;
    }

    void close()
    {
        delete stage;
        stage = nullptr;
        session.pump();
        theAppData->columnControl.hold();
        while (theAppData->columnControl.getColumnCount() > 0)
            theAppData->columnControl.removeColumn(0);
        theAppData->columnControl.release();
        session.pump();
    }

    qelGLTextDisplay* canvas() const { return stage->getCanvas(); }

private:
    qelToolkitSession& session;
    qelCanvasStage* stage = nullptr;
};

// Draws the canvas's frame at once.
std::function<void(int)> still(qelGLTextDisplay* canvas)
{
    return [canvas](int) { canvas->renderNow(); };
}

std::vector<std::string> generate(const std::string& directory, int lines)
{
    std::vector<std::string> structures;
    for (const char* name : {"a", "b", "c"}) {
        const std::string stem = directory + "/" + name + std::to_string(lines);
        writeRenderSource(stem + ".cpp", stem + ".xml", lines);
        structures.push_back(stem + ".xml");
    }
    return structures;
}

void report(const char* what, double value, const char* budget)
{
    std::printf("%-52s %8.1f ms   budget %s\n", what, value, budget);
}

} // namespace

int main()
{
    char directory[] = "/tmp/ravo_bench_render_XXXXXX";
    if (!mkdtemp(directory))
        return 1;
    qelToolkitSession session(RAVO_DEFAULT_PROFILE);
    if (!session.isRunning())
        return 1;
    std::printf("generating 2,000-, 20,000- and 200,000-line files in %s\n", directory);
    const std::vector<std::string> small = generate(directory, 2000);
    const std::vector<std::string> medium = generate(directory, 20000);
    const std::vector<std::string> large = generate(directory, 200000);

    Bench bench(session);
    if (!bench.show(medium, 10))
        return 1;
    const double zoom10 = median(timeFrames(still(bench.canvas())));

    appVarTable.setInt("appCursorMode", 1);
    qelGLTextDisplay::spotlightVisible = true;
    qelGLTextDisplay* canvas = bench.canvas();
    // The pointer moves, and the pass of the event loop draws the frame it asked for.
    const double spotlight = median(timeFrames([canvas, &session](int frame) {
        canvas->hitTestPointer(300 + 7 * frame, 300 + 5 * frame);
        session.pump();
    }));
    qelGLTextDisplay::spotlightVisible = false;

    if (!bench.show(medium, 2))
        return 1;
    const double zoom2 = median(timeFrames(still(bench.canvas())));

    // The same view of the small and the large files, in alternating rounds: enough of them
    // that a burst of load on a shared machine does not land on one side only.
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    for (int round = 0; round < 6; ++round) {
        if (!bench.show(small, 10))
            return 1;
        for (double time : timeFrames(still(bench.canvas())))
            smallTimes.push_back(time);
        if (!bench.show(large, 10))
            return 1;
        for (double time : timeFrames(still(bench.canvas())))
            largeTimes.push_back(time);
    }
    bench.close();

    std::printf("median of %d frames (render and glFinish), 800x800, three columns\n", frames);
    report("20,000 lines, zoom 10", zoom10, "40 ms");
    report("20,000 lines, zoom 2", zoom2, "80 ms");
    report("20,000 lines, zoom 10, spotlight following the pointer", spotlight,
           "none (zoom 10: 40 ms)");
    const double smallMedian = median(smallTimes);
    const double largeMedian = median(largeTimes);
    report("2,000 lines, zoom 10", smallMedian, "anchor");
    report("200,000 lines, zoom 10, the same view", largeMedian, "1.2 x anchor");
    std::printf("%-52s %8.2f      budget 1.20\n", "200,000 / 2,000 lines", largeMedian / smallMedian);
    std::system((std::string("rm -rf ") + directory).c_str());
    return 0;
}

// Frame times of the renderer on the real canvas under the software renderer, each beside an
// empty frame (clear and swap) of the same canvas measured in the same rounds. Three kinds of
// frame: one drawn after the pointer moved (in the normal cursor nothing that is drawn
// changes), one after every column scrolled by three lines, one after a zoom step. The
// columns show generated files shaped as real code (deep nesting, else-if chains, long lines,
// comments). Run under Xvfb with a screen larger than the canvas:
//   bench_render                  the budget table
//   bench_render [--size WxH] [--columns N] [--zoom Z] [--mode normal|spotlight|focus]
//                [--rounds R] [--frames F] [--only pointer|scroll|zoom]   one configuration
// (--only draws one kind of frame and reports nothing, for a profiler to look at).
#include "canvasstage.h"
#include "render_source.h"

#include "applicationdata.h"
#include "benchtiming.h"
#include "column.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"
#include "vis/visualizer.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

enum class Mode { normal, spotlight, focus };

const char* modeName(Mode mode)
{
    return mode == Mode::normal ? "normal" : mode == Mode::spotlight ? "spotlight" : "focus";
}

struct Config
{
    int width = 1920;
    int height = 1080;
    int columns = 6;
    int zoom = 10;
    Mode mode = Mode::normal;
    int rounds = 5;
    int frames = 30;
    std::string only; // one kind of frame, for profiling
};

// Medians over the rounds of each round's median, and of each round's ratio to the empty
// frame.
struct Figure
{
    double ms = 0;
    double ratio = 0;
};

struct Figures
{
    double empty = 0;
    Figure pointer, scroll, zoom;
};

// Draws nothing: the frame is the canvas's clear and swap.
class EmptyVisualizer : public qelIVisualizer
{
public:
    void render() override {}
};

// Writes the six generated files once: variants of 20,000 lines and one of 100,000.
std::vector<std::string> generateFiles(const std::string& directory)
{
    std::vector<std::string> structures;
    for (int variant = 0; variant < 6; ++variant) {
        const int lines = variant == 2 ? 100000 : 20000;
        const std::string stem = directory + "/v" + std::to_string(variant);
        writeRenderSource(stem + ".cpp", stem + ".xml", lines, variant);
        structures.push_back(stem + ".xml");
    }
    return structures;
}

class Bench
{
public:
    explicit Bench(qelToolkitSession& session) : session(session) {}
    ~Bench() { close(); }

    // The first `columns` files as columns of a fresh canvas of the size at the zoom, each
    // scrolled to a line of its own.
    bool show(const std::vector<std::string>& structures, const Config& config)
    {
        close();
        appVarTable.setInt("appCursorMode", static_cast<int>(config.mode));
        appVarTable.setInt("appColumnZoom", config.zoom);
        for (int c = 0; c < config.columns; ++c)
            if (!qelOpenStructureFile(structures[static_cast<size_t>(c) % structures.size()]))
                return false;
        stage = new qelCanvasStage(config.width, config.height);
        if (!session.pumpUntil([this] { return stage->isReady(); }))
            return false;
        qelGLTextDisplay* canvas = stage->getCanvas();
        canvas->renderNow(); // the column font at the zoom
        for (int c = 0; c < config.columns; ++c)
            canvas->scrollColumn(canvas->getColumn(c),
                                 (300 + 937 * c) * canvas->getColumnFont().getHeight());
        canvas->updateScrollbars();
        session.pump();
        qelGLTextDisplay::spotlightVisible = config.mode == Mode::spotlight;
        return true;
    }

    void close()
    {
        qelGLTextDisplay::spotlightVisible = false;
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

// The frame that the canvas draws, waited for.
void drawFrame(qelGLTextDisplay* canvas)
{
    canvas->renderNow();
    glFinish();
}

// Milliseconds of each of `frames` frames, frame k made by step(k).
std::vector<double> timeFrames(int frames, const std::function<void(int)>& step)
{
    std::vector<double> times;
    for (int frame = 0; frame < frames; ++frame)
        times.push_back(1000 * secondsOf([&] { step(frame); }));
    return times;
}

// Draws `frames` frames of one kind, untimed, for a profiler.
void drawOnly(Bench& bench, const Config& config)
{
    qelGLTextDisplay* canvas = bench.canvas();
    const int lineHeight = canvas->getColumnFont().getHeight();
    for (int frame = 0; frame < config.rounds * config.frames; ++frame) {
        if (config.only == "pointer")
            canvas->hitTestPointer(40 + (frame * 23) % (config.width - 80),
                                   80 + (frame * 7) % (config.height - 120));
        else if (config.only == "scroll")
            canvas->scrollAllColumns((frame / 10 % 2 ? -3 : 3) * lineHeight);
        else
            canvas->zoomAt(config.height / 2, frame % 2 ? -1 : 1);
        drawFrame(canvas);
    }
}

Figures measure(Bench& bench, const Config& config)
{
    qelGLTextDisplay* canvas = bench.canvas();
    EmptyVisualizer empty;
    qelIVisualizer* renderer = canvas->getVisualizer();
    const int lineHeight = canvas->getColumnFont().getHeight();
    std::vector<double> emptyTimes, pointer, scroll, zoom, pointerRatio, scrollRatio, zoomRatio;
    int scrolled = 0;
    for (int round = 0; round < config.rounds; ++round) {
        canvas->setVisualizer(&empty, false);
        const double emptyMs = medianOf(timeFrames(config.frames, [&](int) { drawFrame(canvas); }));
        canvas->setVisualizer(renderer, false);
        drawFrame(canvas); // the view as the round starts
        // The pointer crosses columns and lines in small steps, as a hand moves it.
        const double pointerMs = medianOf(timeFrames(config.frames, [&](int frame) {
            const int step = round * config.frames + frame;
            canvas->hitTestPointer(40 + (step * 23) % (config.width - 80),
                                   80 + (step * 7) % (config.height - 120));
            drawFrame(canvas);
        }));
        // Three lines down, and back up every other round, so the view stays near its start.
        const double scrollMs = medianOf(timeFrames(config.frames, [&](int) {
            const int delta = (round % 2 ? -3 : 3) * lineHeight;
            canvas->scrollAllColumns(delta);
            scrolled += delta;
            drawFrame(canvas);
        }));
        // One step in and out again, about the middle of the text area.
        const double zoomMs = medianOf(timeFrames(config.frames, [&](int frame) {
            canvas->zoomAt(config.height / 2, frame % 2 ? -1 : 1);
            drawFrame(canvas);
        }));
        emptyTimes.push_back(emptyMs);
        pointer.push_back(pointerMs);
        scroll.push_back(scrollMs);
        zoom.push_back(zoomMs);
        pointerRatio.push_back(pointerMs / emptyMs);
        scrollRatio.push_back(scrollMs / emptyMs);
        zoomRatio.push_back(zoomMs / emptyMs);
    }
    canvas->scrollAllColumns(-scrolled);
    Figures figures;
    figures.empty = medianOf(emptyTimes);
    figures.pointer = {medianOf(pointer), medianOf(pointerRatio)};
    figures.scroll = {medianOf(scroll), medianOf(scrollRatio)};
    figures.zoom = {medianOf(zoom), medianOf(zoomRatio)};
    return figures;
}

// The budgets, as multiples of the empty frame, of a frame after a pointer move and of one
// after a scroll or zoom; none for a canvas that has none.
bool budgetsOf(const Config& config, double& pointer, double& redraw)
{
    pointer = 3;
    if (config.width == 1920 && config.height == 1080 && config.columns == 6)
        redraw = 6;
    else if (config.width == 800 && config.height == 800 && config.columns == 3)
        redraw = 3;
    else
        return false;
    return true;
}

void report(const Config& config, const Figures& f)
{
    double pointer = 0, redraw = 0;
    const bool budgets = budgetsOf(config, pointer, redraw);
    const auto figure = [&](const char* what, const Figure& value, double budget) {
        std::printf(" | %s %6.2f ms = %4.1fx", what, value.ms, value.ratio);
        if (budgets)
            std::printf(" (budget %.0fx)", budget);
    };
    std::printf("%4dx%-4d %d columns, zoom %2d, %-9s empty frame %6.2f ms", config.width,
                config.height, config.columns, config.zoom, modeName(config.mode), f.empty);
    figure("pointer moved", f.pointer, pointer);
    figure("scroll", f.scroll, redraw);
    figure("zoom", f.zoom, redraw);
    std::printf("\n");
    std::fflush(stdout);
}

bool parse(int argc, char** argv, Config& config, bool& single)
{
    single = argc > 1;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc)
            return false;
        const char* option = argv[i];
        const char* value = argv[i + 1];
        if (!std::strcmp(option, "--size")) {
            if (std::sscanf(value, "%dx%d", &config.width, &config.height) != 2)
                return false;
        } else if (!std::strcmp(option, "--columns")) {
            config.columns = std::atoi(value);
        } else if (!std::strcmp(option, "--zoom")) {
            config.zoom = std::atoi(value);
        } else if (!std::strcmp(option, "--rounds")) {
            config.rounds = std::atoi(value);
        } else if (!std::strcmp(option, "--frames")) {
            config.frames = std::atoi(value);
        } else if (!std::strcmp(option, "--only")) {
            config.only = value;
            if (config.only != "pointer" && config.only != "scroll" && config.only != "zoom")
                return false;
        } else if (!std::strcmp(option, "--mode")) {
            if (!std::strcmp(value, "normal"))
                config.mode = Mode::normal;
            else if (!std::strcmp(value, "spotlight"))
                config.mode = Mode::spotlight;
            else if (!std::strcmp(value, "focus"))
                config.mode = Mode::focus;
            else
                return false;
        } else {
            return false;
        }
    }
    return config.width > 100 && config.height > 150 && config.columns > 0 && config.zoom > 0 &&
           config.rounds > 0 && config.frames > 0;
}

// The budget table: full HD with six columns at zoom 2 and 10 in every cursor mode, then the
// 800 x 800 canvas with three columns.
std::vector<Config> budgetTable()
{
    std::vector<Config> table;
    for (int zoom : {2, 10})
        for (Mode mode : {Mode::normal, Mode::spotlight, Mode::focus}) {
            Config config;
            config.zoom = zoom;
            config.mode = mode;
            table.push_back(config);
        }
    for (Mode mode : {Mode::normal, Mode::spotlight, Mode::focus}) {
        Config config;
        config.width = config.height = 800;
        config.columns = 3;
        config.mode = mode;
        table.push_back(config);
    }
    return table;
}

} // namespace

int main(int argc, char** argv)
{
    Config single;
    bool one = false;
    if (!parse(argc, argv, single, one)) {
        std::fprintf(stderr,
                     "usage: %s [--size WxH] [--columns N] [--zoom Z] "
                     "[--mode normal|spotlight|focus] [--rounds R] [--frames F] "
                     "[--only pointer|scroll|zoom]\n",
                     argv[0]);
        return 2;
    }
    char directory[] = "/tmp/ravo_bench_render_XXXXXX";
    if (!mkdtemp(directory))
        return 1;
    qelToolkitSession session(RAVO_DEFAULT_PROFILE);
    if (!session.isRunning())
        return 1;
    std::printf("generating six files (five of 20,000 lines, one of 100,000) in %s\n", directory);
    const std::vector<std::string> files = generateFiles(directory);
    std::printf("medians over the rounds of each round's median frame (render, swap, glFinish) "
                "and of its ratio to the empty frame\n");
    Bench bench(session);
    int status = 0;
    for (const Config& config : one ? std::vector<Config>{single} : budgetTable()) {
        if (!bench.show(files, config)) {
            status = 1;
            break;
        }
        if (!config.only.empty()) {
            drawOnly(bench, config);
            continue;
        }
        report(config, measure(bench, config));
    }
    bench.close();
    std::system((std::string("rm -rf ") + directory).c_str());
    return status;
}

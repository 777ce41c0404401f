// Time of one frame of column text on the real canvas: 800 x 800, three columns of generated
// code, drawn by the text-only test renderer with the glyph atlas and with glBitmap lists in
// interleaved rounds. Run under a display (xvfb-run -a -s "-screen 0 1280x1024x24").
#include "application.h"
#include "gui/columnfile.h"
#include "gui/textpass.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Dispatches every pending event, then runs one idle pass; the code below calls it until the
// canvas has painted or until the openings have been handled.
void pump(wxEventLoopBase& loop)
{
    while (loop.Pending())
        loop.Dispatch();
    loop.ProcessIdle();
}

// Lines as code has them: nested indentation, words and punctuation, some blank lines.
void writeCode(const std::string& path, int lines, unsigned seed)
{
    // The generator is seeded, so a given seed writes the same file on every run; the three
    // columns use seeds 17, 18 and 19.
    std::mt19937 random(seed);
    const char* words[] = {"int",   "return", "if (",  "value", "->next", "std::vector<int>",
                           "count", "= 0;",   "{",     "}",     "for (",  "const auto&",
                           "++i)",  "nullptr", "i < n;", "// note", "node", "(x, y);"};
    std::ofstream out(path);
    int depth = 0;
    for (int i = 0; i < lines; ++i) {
        // About one line in ten is blank, and a blank line leaves the depth as it was.
        if (random() % 10 == 0) {
            out << "\n";
            continue;
        }
        // The depth moves by -1, 0 or +1 and stays within 0 to 8, at 4 spaces a level, so a line
        // has at most 32 leading spaces.
        depth = std::clamp(depth + static_cast<int>(random() % 3) - 1, 0, 8);
        std::string line(static_cast<size_t>(depth * 4), ' ');
        const int count = 2 + static_cast<int>(random() % 9);
        for (int w = 0; w < count; ++w)
            line += std::string(words[random() % (sizeof words / sizeof *words)]) + " ";
        out << line << "\n";
    }
}

// Sorts a copy and takes the upper middle value for an even count; an empty list gives 0, and 35
// frames give the value at index 17.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    setenv("GDK_BACKEND", "x11", 1);
    auto* application = new qelApplication;
    wxApp::SetInstance(application);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_canvas_text: needs a display\n");
        return 1;
    }
    application->initCategories();
    application->registerVariables();
    // No main loop runs, so this loop is made active and pump drives it by hand.
    std::unique_ptr<wxEventLoopBase> loop(application->GetTraits()->CreateEventLoop());
    wxEventLoopBase::SetActive(loop.get());

    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 800));
    auto* canvas = new qelGLTextDisplay(frame, 5999, wxDefaultPosition, wxDefaultSize,
                                        qelGLTextDisplay::windowStyle, "GLCanvas",
                                        qelGLTextDisplay::attributeList, wxNullPalette);
    auto* text = new TextPassVisualizer(canvas);
    canvas->setVisualizer(text, true);
    frame->Show();
    // Waits up to 10 seconds for a paint that initialises GL; nothing can be timed before it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!canvas->isGLInitialised() && std::chrono::steady_clock::now() < deadline)
        pump(*loop);
    if (!canvas->isGLInitialised()) {
        std::fprintf(stderr, "bench_canvas_text: the canvas was never painted\n");
        return 1;
    }

    char directory[] = "/tmp/bench_canvas_text.XXXXXX";
    if (!mkdtemp(directory))
        return 1;
    for (int c = 0; c < 3; ++c) {
        const std::string path = std::string(directory) + "/unit" + std::to_string(c) + ".cpp";
        writeCode(path, 20000, 17u + static_cast<unsigned>(c));
        openFileColumn(application->data, path, 2, 4);
    }
    pump(*loop);

    // Seven rounds, each timing five frames of all four pairs of zoom and drawing: 35 frames per
    // pair and 140 in all, so any drift over the run falls on every pair alike.
    const int rounds = 7, framesPerRound = 5;
    struct Measure
    {
        std::vector<double> frameMs;
        long cells = 0;
    };
    std::map<std::pair<int, int>, Measure> measures; // (zoom, drawing)
    for (int round = 0; round < rounds; ++round)
        for (int zoom : {10, 2})
            for (int drawing : {0, 1}) {
                appVarTable.setInt("appColumnZoom", zoom);
                qelGLFont::setPreferredDrawing(drawing ? qelGLFont::Drawing::bitmaps
                                                       : qelGLFont::Drawing::atlas);
                canvas->makeCurrent();
                // Dropping the font makes the next render build it with the chosen drawing; that
                // render is left out of the timing.
                canvas->getColumnFont().kill();
                canvas->renderNow(); // builds the font
                Measure& m = measures[{zoom, drawing}];
                for (int f = 0; f < framesPerRound; ++f) {
                    const auto start = std::chrono::steady_clock::now();
                    canvas->renderNow();
                    // glFinish waits for GL to finish the frame, so the time covers the drawing
                    // and not only the submission of its commands.
                    glFinish();
                    const std::chrono::duration<double, std::milli> took =
                        std::chrono::steady_clock::now() - start;
                    m.frameMs.push_back(took.count());
                    // The cell count of the last frame stands for the pair.
                    m.cells = text->cells;
                }
            }
    // The frame without text: clearing and swapping.
    std::vector<double> emptyMs;
    appVarTable.setFloat("visTextAlpha", 1.0f);
    // With no visualizer a frame only clears and swaps; its median is subtracted from each text
    // frame before dividing by the glyphs.
    canvas->setVisualizer(nullptr, true);
    for (int f = 0; f < rounds * framesPerRound; ++f) {
        const auto start = std::chrono::steady_clock::now();
        canvas->renderNow();
        glFinish();
        emptyMs.push_back(std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - start)
                              .count());
    }
    const double empty = median(emptyMs);

    std::printf("text frame on the canvas, 800x800, 3 columns of 20,000 lines, medians of %d "
                "frames in interleaved rounds; an empty frame (clear, swap) takes %.2f ms\n",
                rounds * framesPerRound, empty);
    for (int zoom : {10, 2}) {
        const Measure& atlas = measures[{zoom, 0}];
        const Measure& bitmaps = measures[{zoom, 1}];
        const double a = median(atlas.frameMs), b = median(bitmaps.frameMs);
        // Per glyph, 1000 * (frame ms - empty ms) / glyphs gives microseconds: a 12 ms frame, a 2
        // ms empty frame and 5,000 glyphs give 2 us. max(1L, ...) keeps a zero count from dividing
        // by zero.
        std::printf("zoom %2d, %6ld glyphs: atlas %7.2f ms, %.2f us per glyph | anchor: glBitmap "
                    "lists %7.2f ms, %.2f us per glyph (design: about 8 us per glyph)\n",
                    zoom, atlas.cells, a, 1000 * (a - empty) / std::max(1L, atlas.cells), b,
                    1000 * (b - empty) / std::max(1L, bitmaps.cells));
    }

    // Destroy defers the deletion, and the pump lets it happen before the loop is taken down.
    frame->Destroy();
    pump(*loop);
    for (int c = 0; c < 3; ++c)
        std::remove((std::string(directory) + "/unit" + std::to_string(c) + ".cpp").c_str());
    rmdir(directory);
    // The loop is deactivated before it is freed, and the application exits before wxEntryCleanup.
    wxEventLoopBase::SetActive(nullptr);
    loop.reset();
    application->OnExit();
    wxEntryCleanup();
    return 0;
}

// The pointer moving over real columns in the spotlight mode for five seconds, in the real
// main window under the real event loop: the longest pass of the event loop beside its
// budget, the slowest single frame (no pass may draw more than one frame), and the most work a
// pass did beside drawing its frame. Run it under Xvfb; it parses three of the project's own
// sources with gccfe first.
#include "benchdirectory.h"
#include "benchtiming.h"
#include "canvasstage.h"
#include "gui/pointersweep.h"

#include "applicationdata.h"
#include "gui/mainwindow.h"
#include "vis/gltextdisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const char* const sources[] = {"blocktree.cpp", "vis/glvisualizer.cpp", "gui/optionspanel.cpp"};

// Parses the source with gccfe in the current directory and opens its structure as a column.
bool openParsed(const std::string& source)
{
    const std::string command = std::string(RAVO_GCCFE) + " -std=c++17 -I" RAVO_SOURCE_DIR " " +
                                RAVO_SOURCE_DIR "/" + source + " 2>/dev/null";
    // Exit code 1 is a parse with errors, which still writes its structure.
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "gccfe could not parse %s\n", source.c_str());
        return false;
    }
    return qelOpenStructureFile("structure.xml") != nullptr;
}

} // namespace

int main()
{
    // gccfe writes its structure file in the current directory.
    const BenchDirectory directory("bench_pointer_motion");
    if (chdir(directory.path.c_str()) != 0) {
        std::perror(directory.path.c_str());
        return 1;
    }
    qelToolkitSession session(RAVO_DEFAULT_PROFILE);
    if (!session.isRunning())
        return 1;
    qelMainWindow* window = qelOpenMainWindow(session);
    if (!window)
        return 1;
    for (const char* source : sources)
        if (!openParsed(source))
            return 1;
    wxCommandEvent spotlight(wxEVT_MENU, ID_CURSOR_SPOTLIGHT);
    spotlight.SetInt(1);
    window->ProcessWindowEvent(spotlight);
    session.pump();

    const PointerSweep sweep = sweepPointer(window->canvas, 5000);
    if (sweep.passMilliseconds.empty()) {
        std::fprintf(stderr, "the event loop made no pass while the pointer moved\n");
        return 1;
    }
    const auto longest =
        std::max_element(sweep.passMilliseconds.begin(), sweep.passMilliseconds.end()) -
        sweep.passMilliseconds.begin();
    std::printf("the pointer moving 5 s over %d columns in the spotlight mode: %zu passes of the "
                "event loop, %zu frames\n",
                theAppData->columnControl.getColumnCount(), sweep.passMilliseconds.size(),
                sweep.frameMilliseconds.size());
    std::printf("longest pass of the event loop %7.1f ms (%d frames in it; median pass %.1f ms, "
                "most frames in one pass %d)\n",
                sweep.longestPass(), sweep.passFrames[static_cast<size_t>(longest)],
                medianOf(sweep.passMilliseconds), sweep.mostFramesInAPass());
    std::printf("slowest single frame (budget)  %7.1f ms (median frame %.1f ms)\n",
                sweep.slowestFrame(), medianOf(sweep.frameMilliseconds));
    const std::vector<double> besideFrames = sweep.workBesideFrames();
    std::printf("most work beside frames in a pass %5.1f ms (median %.1f ms)\n",
                *std::max_element(besideFrames.begin(), besideFrames.end()),
                medianOf(besideFrames));
    return 0;
}

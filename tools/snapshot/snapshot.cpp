// Draws the structure files of real sources as the canvas shows them, into a PNG for people
// to look at.
#include "canvasstage.h"

#include "applicationdata.h"
#include "column.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Printed on any parse failure; main then exits with code 2.
const char usage[] =
    "usage: ravo_snapshot <structure.xml> <out.png> [options]\n"
    "  --also FILE       another structure file in a column of its own (repeatable)\n"
    "  --size WxH        canvas size in pixels (800x800)\n"
    "  --zoom N          line height in pixels (10)\n"
    "  --width P         appColumnWidth, the percent of each further column that fits (100)\n"
    "  --line N          scroll every column so that line N (1-based) is at the top\n"
    "  --hscroll PX      horizontal scroll in pixels\n"
    "  --cursor MODE     normal, spotlight or focus (normal)\n"
    "  --pointer X,Y     pointer position in the canvas (its centre)\n"
    "  --profile FILE    colour profile (default.prf beside the program)\n";

// Defaults apply where an option is absent. Structures holds the first positional file first, then
// each --also file in the order given.
struct Options
{
    std::vector<std::string> structures;
    std::string output;
    int width = 800;
    int height = 800;
    int zoom = 10;
    int columnWidth = 100;
    int line = 1;
    int horizontalScroll = 0;
    // Index into normal, spotlight and focus: 0, 1 or 2.
    int cursorMode = 0;
    // -1 means not given; main then uses the centre of the canvas on that axis.
    int pointerX = -1;
    int pointerY = -1;
    std::string profile;
};

// Every argument starting with -- consumes the next one as its value, so an option without a
// value, an unknown option, or a malformed --size, --cursor or --pointer fails. Numbers go through
// atoi, so "abc" reads as 0, which the final check rejects only for --zoom.
bool parse(int argc, char** argv, Options& options)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option.rfind("--", 0) != 0) {
            positional.push_back(option);
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (option == "--also")
            options.structures.push_back(value);
        else if (option == "--size") {
            // "1024x600" gives width 1024 and height 600; "1024" alone matches one field and
            // fails.
            if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2)
                return false;
        } else if (option == "--zoom")
            options.zoom = std::atoi(value);
        else if (option == "--width")
            options.columnWidth = std::atoi(value);
        else if (option == "--line")
            options.line = std::atoi(value);
        else if (option == "--hscroll")
            options.horizontalScroll = std::atoi(value);
        else if (option == "--cursor") {
            // "spotlight" gives 1; a value that matches none leaves -1 and fails.
            const char* modes[] = {"normal", "spotlight", "focus"};
            options.cursorMode = -1;
            for (int mode = 0; mode < 3; ++mode)
                if (std::strcmp(value, modes[mode]) == 0)
                    options.cursorMode = mode;
            if (options.cursorMode < 0)
                return false;
        } else if (option == "--pointer") {
            if (std::sscanf(value, "%d,%d", &options.pointerX, &options.pointerY) != 2)
                return false;
        } else if (option == "--profile")
            options.profile = value;
        else
            return false;
    }
    // Exactly two: the structure file and the output PNG.
    if (positional.size() != 2)
        return false;
    // Put in front so the main structure file is opened first.
    options.structures.insert(options.structures.begin(), positional[0]);
    options.output = positional[1];
    return options.width > 0 && options.height > 0 && options.zoom > 0;
}

} // namespace

// Exits with 2 for bad arguments, and with 1 when the toolkit, a file, GL or the output fails.
int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (options.profile.empty()) {
        // The buffer is zeroed and one byte is kept free, since readlink does not terminate the
        // string. For /usr/bin/ravo_snapshot this gives /usr/bin/default.prf. If readlink fails,
        // the bare name is used, relative to the working directory.
        char self[4096] = {};
        if (readlink("/proc/self/exe", self, sizeof self - 1) > 0)
            options.profile = std::string(self).substr(0, std::string(self).rfind('/') + 1);
        options.profile += "default.prf";
    }
    qelToolkitSession session(options.profile);
    if (!session.isRunning())
        return 1;
    // Set before any file is opened or the canvas is created.
    appVarTable.setInt("appColumnZoom", options.zoom);
    appVarTable.setInt("appColumnWidth", options.columnWidth);
    // Stops at the first file that cannot be opened; the reason is already on standard error.
    for (const std::string& structure : options.structures)
        if (!qelOpenStructureFile(structure))
            return 1;

    qelCanvasStage stage(options.width, options.height);
    if (!session.pumpUntil([&stage] { return stage.isReady(); })) {
        std::fprintf(stderr, "the canvas did not set up OpenGL\n");
        return 1;
    }
    qelGLTextDisplay* canvas = stage.getCanvas();
    stage.drawFrame(); // builds the column font at the zoom, which the offsets need
    for (int c = 0; c < theAppData->columnControl.getColumnCount(); ++c)
        canvas->scrollColumn(canvas->getColumn(c),
                             (options.line - 1) * canvas->getColumnFont().getHeight());
    canvas->setHorizontalScroll(options.horizontalScroll);
    canvas->updateScrollbars();
    appVarTable.setInt("appCursorMode", options.cursorMode);
    // In normal mode the pointer is not placed. Otherwise spotlight turns spotlightVisible on and
    // focus turns it off, and with --size 800x600 and no --pointer the hit test is at 400,300.
    if (options.cursorMode != 0) {
        const int x = options.pointerX >= 0 ? options.pointerX : options.width / 2;
        const int y = options.pointerY >= 0 ? options.pointerY : options.height / 2;
        qelGLTextDisplay::spotlightVisible = options.cursorMode == 1;
        canvas->hitTestPointer(x, y);
    }
    // Pending events are dispatched before the final frame is drawn and read back.
    session.pump();
    stage.drawFrame();
    if (!stage.readBack().SaveFile(options.output, wxBITMAP_TYPE_PNG)) {
        std::fprintf(stderr, "cannot write %s\n", options.output.c_str());
        return 1;
    }
    return 0;
}

#ifndef RAVO_TESTS_GUI_CANVASFIXTURE_H
#define RAVO_TESTS_GUI_CANVASFIXTURE_H

#include "gui/toolkit.h"
#include "pipeline/scratchdirectory.h"
#include "vis/gltextdisplay.h"
#include "vis/visualizer.h"

#include <functional>
#include <string>

class wxFrame;
struct qelColumn;

// A renderer that counts its frames and runs what a test gives it, with the canvas's
// context current and the buffers cleared.
class ProbeVisualizer : public qelIVisualizer
{
public:
    void render() override
    {
        ++frames;
        if (draw)
            draw();
    }

    int frames = 0;
    std::function<void()> draw;
};

// The canvas in an 800 x 800 frame, as the program makes it, with a probe renderer. The
// frame is not shown until showAndPaint. Runs in a scratch directory.
class CanvasTest : public ToolkitTest
{
protected:
    void SetUp() override;
    // Forgets the test's drawing before the paints of closing windows can run it.
    void TearDown() override;

    // Shows the frame, waits for the first paint, which sets GL up, and for the toolkit's
    // paints to settle.
    void showAndPaint();
    // Opens a column of a new file of numbered lines, each padded with dots to at least
    // width bytes, with one compound-statement block over lines blockFirst to blockLast
    // (1-based).
    qelColumn* openColumn(const std::string& name, int lines, int blockFirst = 2,
                          int blockLast = 4, size_t width = 0);
    // Opens a column of an existing file with the same block.
    qelColumn* openFileColumn(const std::string& path, int blockFirst = 2, int blockLast = 4);
    // Resizes the frame and waits until the canvas has handled its size event.
    void resizeFrame(int width, int height);
    // The RGBA bytes of one pixel of the back buffer (GL coordinates: from the lower left).
    static unsigned readPixel(int x, int y);

    ScratchDirectory scratch;
    wxFrame* frame = nullptr;            // destroyed by the fixture
    qelGLTextDisplay* canvas = nullptr;  // a child of the frame
    ProbeVisualizer* probe = nullptr;    // owned by the canvas; null once replaced
    int sizeEvents = 0;                  // that reached the canvas
    int paints = 0;                      // paint events that reached the canvas
};

#endif

/*
 * Builds a test fixture: a frame holding a GL text canvas whose renderer is the probe, plus
 * counters for size and paint events that handlers bound ahead of the canvas's own increment.
 * showAndPaint and resizeFrame pump the event loop until those counters or the canvas's GL state
 * show that the step has happened. Tests call showAndPaint before they count frames or read
 * pixels.
 */
#include "gui/canvasfixture.h"

#include "gui/columnfile.h"

#include <wx/frame.h>

#include <GL/gl.h>

#include <chrono>

void CanvasTest::SetUp()
{
    ToolkitTest::SetUp();
    frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxDefaultPosition, wxSize(800, 800));
    canvas = new qelGLTextDisplay(frame, 5999, wxDefaultPosition, wxDefaultSize,
                                  qelGLTextDisplay::windowStyle, "GLCanvas",
                                  qelGLTextDisplay::attributeList, wxNullPalette);
    probe = new ProbeVisualizer;
    canvas->setVisualizer(probe, true);
    // Runs before the canvas's own handler, which the skip lets through.
    canvas->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        ++sizeEvents;
        event.Skip();
    });
    canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
}

void CanvasTest::TearDown()
{
    if (probe)
        probe->draw = nullptr;
    ToolkitTest::TearDown();
}

void CanvasTest::showAndPaint()
{
    frame->Show();
    ASSERT_TRUE(pumpUntil([this] { return canvas->isGLInitialised(); }))
        << "the canvas was never painted";
    // The toolkit may paint a few times more while the frame appears.
    auto quietSince = std::chrono::steady_clock::now();
    // This pumps until 100 ms pass with no new paint. Paints at 0, 30 and 60 ms would let it
    // return at about 160 ms.
    int seen = paints;
    pumpUntil([&] {
        const auto now = std::chrono::steady_clock::now();
        if (paints != seen) {
            seen = paints;
            quietSince = now;
        }
        return now - quietSince > std::chrono::milliseconds(100);
    });
}

qelColumn* CanvasTest::openColumn(const std::string& name, int lines, int blockFirst,
                                  int blockLast, size_t width)
{
    std::string text;
    for (int i = 1; i <= lines; ++i) {
        std::string line = "line " + std::to_string(i) + " of " + name;
        if (line.size() < width)
            line.append(width - line.size(), '.');
        text += line + "\n";
    }
    writeWholeFile(name, text);
    return openFileColumn(name, blockFirst, blockLast);
}

qelColumn* CanvasTest::openFileColumn(const std::string& path, int blockFirst, int blockLast)
{
    // The global qualifier reaches the free function rather than this member of the same name.
    return ::openFileColumn(data(), path, blockFirst, blockLast);
}

void CanvasTest::resizeFrame(int width, int height)
{
    // GTK hands the new size to the canvas when it lays the frame out, a frame later.
    const int before = sizeEvents;
    frame->SetSize(wxSize(width, height));
    EXPECT_TRUE(pumpUntil([&] { return sizeEvents > before; }));
    // Then it processes what is still queued, so the work that follows the size event has run as
    // well.
    pumpEvents();
}

unsigned CanvasTest::readPixel(int x, int y)
{
    unsigned char rgba[4];
    // This reads from whichever GL context is current, so it gives a meaningful result only where
    // one is current, such as inside the probe's draw.
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Red goes into the top byte, so the bytes 255, 0, 0, 255 give 0xFF0000FF.
    return unsigned(rgba[0]) << 24 | unsigned(rgba[1]) << 16 | unsigned(rgba[2]) << 8 | rgba[3];
}

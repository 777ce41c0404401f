#include "gui/canvasfixture.h"
#include "gui/drawnframe.h"

#include "vars/appvartable.h"
#include "vis/glvisualizer.h"

#include <wx/image.h>

#include <cstdlib>
#include <vector>

namespace {

using CanvasText = CanvasTest;

// Our own sources, side by side, in black text drawn by the canvas's renderer: the text is
// what differs between a frame with opaque text and one whose text is wholly transparent. Set
// RAVO_CANVAS_SHOT to a PNG path to keep a picture of the canvas for people to look at.
TEST_F(CanvasText, ShowsTheTextOfRealFiles)
{
    const std::string sources = std::string(RAVO_FIXTURES) + "/../../src/vis/";
    for (const char* name : {"gltextdisplay.cpp", "glfont.cpp", "columngeometry.cpp"})
        ASSERT_NE(openFileColumn(sources + name), nullptr) << name;
    canvas->setVisualizer(new qelGLVisualizer(canvas), true);
    probe = nullptr;
    showAndPaint();

    appVarTable.setFloat("visTextAlpha", 1.0f);
    const std::vector<unsigned char> without = drawnFrame(canvas);
    appVarTable.setFloat("visTextAlpha", 0.0f);
    const std::vector<unsigned char> pixels = drawnFrame(canvas);

    const int header = appVarTable.getInt("visColumnHeaderHeight");
    const int width = canvas->getColumnWidth();
    const wxSize size = canvas->GetClientSize();
    const auto text = [&](int x, int y) { // window coordinates, from the top
        const size_t i = static_cast<size_t>(((size.y - 1 - y) * size.x + x) * 3);
        return pixels[i] != without[i] || pixels[i + 1] != without[i + 1] ||
               pixels[i + 2] != without[i + 2];
    };
    const auto textIn = [&](int x0, int x1, int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += text(x, y);
        return count;
    };
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(textIn(c * width, (c + 1) * width, header, size.y), 1000) << "column " << c;
    EXPECT_EQ(textIn(0, size.x, 0, header), 0) << "text in the header row";
    // The border at each column's right stays clear.
    EXPECT_EQ(textIn(width - 2, width, header, size.y), 0);

    if (const char* shot = std::getenv("RAVO_CANVAS_SHOT")) {
        wxImage image(size.x, size.y);
        for (int y = 0; y < size.y; ++y)
            std::copy_n(&pixels[static_cast<size_t>((size.y - 1 - y) * size.x * 3)], size.x * 3,
                        image.GetData() + static_cast<size_t>(y * size.x * 3));
        wxImage::AddHandler(new wxPNGHandler);
        EXPECT_TRUE(image.SaveFile(shot, wxBITMAP_TYPE_PNG));
    }
}

} // namespace

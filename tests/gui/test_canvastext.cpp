#include "gui/canvasfixture.h"
#include "gui/textpass.h"

#include "vars/appvartable.h"

#include <wx/image.h>

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

namespace {

using CanvasText = CanvasTest;

// Our own sources, side by side, in black text. Set RAVO_CANVAS_SHOT to a PNG path to keep
// a picture of the canvas for people to look at.
TEST_F(CanvasText, ShowsTheTextOfRealFiles)
{
    const std::string sources = std::string(RAVO_FIXTURES) + "/../../src/vis/";
    for (const char* name : {"gltextdisplay.cpp", "glfont.cpp", "columngeometry.cpp"})
        ASSERT_NE(openFileColumn(sources + name), nullptr) << name;
    appVarTable.setFloat("visTextAlpha", 0.0f);
    TextPassVisualizer text(canvas);
    showAndPaint();

    const int header = appVarTable.getInt("visColumnHeaderHeight");
    const int width = canvas->getColumnWidth();
    const wxSize size = canvas->GetClientSize();
    std::vector<unsigned char> pixels(static_cast<size_t>(size.x * size.y * 3));
    probe->draw = [&] {
        text.render();
        glViewport(0, 0, size.x, size.y);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    };
    canvas->renderNow();
    probe->draw = nullptr;
    const auto dark = [&](int x, int y) { // window coordinates, from the top
        const size_t i = static_cast<size_t>(((size.y - 1 - y) * size.x + x) * 3);
        return pixels[i] < 128 && pixels[i + 1] < 128 && pixels[i + 2] < 128;
    };
    const auto darkIn = [&](int x0, int x1, int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += dark(x, y);
        return count;
    };
    EXPECT_GT(text.cells, 3000); // three columns of about 76 lines of code
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(darkIn(c * width, (c + 1) * width, header, size.y), 1000) << "column " << c;
    EXPECT_EQ(darkIn(0, size.x, 0, header), 0) << "text in the header row";
    // The border at each column's right stays clear.
    EXPECT_EQ(darkIn(width - 2, width, header, size.y), 0);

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

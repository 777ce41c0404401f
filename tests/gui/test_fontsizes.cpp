// A font keeps the last heights it was built at: zooming back to one takes it again instead of
// loading the face and building its GL objects anew, and draws the same pixels.
#include "gui/canvasfixture.h"

#include "vis/glfont.h"
#include "vis/glyphset.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

class FontSizes : public CanvasTest
{
protected:
    // The RGB of a band of the back buffer after the text is drawn at (100, 100).
    static std::vector<unsigned char> drawn(qelGLFont& font)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(0, 0, 0);
        const char text[] = "Ag_|W~{j@Q";
        font.printAt(100, 100, text, sizeof text - 1);
        std::vector<unsigned char> band(static_cast<size_t>(200 * 40 * 3));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(90, 90, 200, 40, GL_RGB, GL_UNSIGNED_BYTE, band.data());
        return band;
    }
};

TEST_F(FontSizes, ZoomingBackTakesTheFontBuiltBefore)
{
    showAndPaint();
    qelColumnFont font, alone;
    bool checked = false;
    probe->draw = [&] {
        font.create(16, canvas);
        const qelGlyphSet* first = font.getGlyphs();
        font.create(12, canvas);
        EXPECT_EQ(font.getHeight(), 12);
        EXPECT_NE(font.getGlyphs(), first);
        font.create(16, canvas);
        EXPECT_EQ(font.getGlyphs(), first) << "taken again, not loaded";
        EXPECT_EQ(font.getHeight(), 16);
        EXPECT_EQ(font.getWidth(), 10);
        alone.create(16, canvas);
        const std::vector<unsigned char> again = drawn(font);
        EXPECT_EQ(again, drawn(alone)) << "the pixels of a font built at that height alone";
        EXPECT_NE(again, std::vector<unsigned char>(again.size(), 255)) << "text drawn";
        // Many other heights later the first is built again, as it was.
        for (int height = 20; height < 40; ++height)
            font.create(height, canvas);
        font.create(16, canvas);
        EXPECT_EQ(font.getWidth(), 10);
        EXPECT_EQ(drawn(font), again);
        font.kill();
        alone.kill();
        EXPECT_FALSE(font.isBuilt());
        checked = true;
    };
    canvas->renderNow();
    EXPECT_TRUE(checked);
}

} // namespace

/*
 * Tests the OpenGL canvas through the CanvasTest fixture. The tests check that nothing is built or
 * drawn before the first paint, and that a model change asks for one frame on the next pass of the
 * event loop. They also check that scrolling and resizing keep the offsets in range, and that both
 * font drawings put bytes in fixed cells with matching pixels. Many tests set probe->draw, a hook
 * that runs during a frame with the canvas's context current, and then call renderNow or
 * pumpEvents to run it. The hook reads the back buffer with glReadPixels. Settings in appVarTable
 * steer the canvas and are read as it draws.
 */
#include "gui/canvasfixture.h"
#include "gui/contextshaders.h"

#include "blocktree.h"
#include "column.h"
#include "textbuffer.h"
#include "vars/appvartable.h"
#include "vis/cushiontextures.h"

#include <wx/frame.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

using Canvas = CanvasTest;

TEST_F(Canvas, GetsAPixelFormatWithAlphaAndStencil)
{
    showAndPaint();
    ASSERT_TRUE(canvas->makeCurrent());
    GLint alpha = 0, stencil = 0, doubleBuffered = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
    // The atlas test below depends on these: it blends with destination alpha and clips the text
    // with the stencil.
    EXPECT_GE(alpha, 8);
    EXPECT_GE(stencil, 1);
    EXPECT_TRUE(doubleBuffered);
}

TEST_F(Canvas, DrawsNothingBeforeTheFirstPaint)
{
    openColumn("a.cpp", 300);
    canvas->SetSize(500, 400); // a resize before the first paint touches no GL
    appVarTable.setInt("appColumnZoom", 12); // only stored until the first paint
    data().colorProfile.setColor(3, 0.5f, 0.5f, 0.5f);
    data().selection.clear();
    data().mouseViewData.setChanged();
    data().mouseViewData.notify();
    // Neither an explicit request nor renderNow draws on a window that has never been painted.
    canvas->render();
    canvas->renderNow();
    pumpEvents();
    EXPECT_EQ(probe->frames, 0);
    EXPECT_FALSE(canvas->getColumnFont().isBuilt());
    EXPECT_FALSE(canvas->getHeaderFont().isBuilt());
    EXPECT_FALSE(cushionTexturesBuilt);

    // The first paint builds the fonts and the textures; the column font takes the zoom of 12
    // stored above, and the header font has 16, which nothing here set.
    showAndPaint();
    EXPECT_GE(probe->frames, 1);
    EXPECT_TRUE(cushionTexturesBuilt);
    EXPECT_TRUE(canvas->getColumnFont().isBuilt());
    EXPECT_EQ(canvas->getColumnFont().getHeight(), 12);
    EXPECT_EQ(canvas->getHeaderFont().getHeight(), 16);
}

// One notification case: the appCursorMode value, whether the pointer is inside, the model change
// to make, and how many frames one event-loop pass must then draw.
struct NotificationCase
{
    const char* name;
    int cursorMode;
    bool pointerInside;
    std::function<void(qelApplicationData&)> change;
    int frames;
};

TEST_F(Canvas, DrawsOnceForEachModelThatAsks)
{
    showAndPaint();
    const auto notify = [](qelIObservable& model) {
        model.setChanged();
        model.notify();
    };
    // A pointer move inside the window draws nothing in cursor mode 0, but it needs a frame in
    // modes 1 and 2, or when the pointer is outside.
    const NotificationCase cases[] = {
        {"column control", 0, false, [&](auto& d) { notify(d.columnControl); }, 1},
        {"colour profile", 0, false, [](auto& d) { d.colorProfile.setColor(2, 1, 0, 0); }, 1},
        {"selection", 0, false, [&](auto& d) { notify(d.selection); }, 1},
        {"pointer inside, normal cursor", 0, true, [&](auto& d) { notify(d.mouseViewData); }, 0},
        {"pointer outside, normal cursor", 0, false, [&](auto& d) { notify(d.mouseViewData); }, 1},
        {"pointer inside, spotlight", 1, true, [&](auto& d) { notify(d.mouseViewData); }, 1},
        {"pointer inside, focus", 2, true, [&](auto& d) { notify(d.mouseViewData); }, 1},
        // Many requests in one pass of the event loop make one frame.
        {"a burst of changes", 1, true,
         [&](auto& d) {
             for (int i = 0; i < 5; ++i) {
                 notify(d.mouseViewData);
                 notify(d.selection);
             }
         },
         1},
    };
    for (const NotificationCase& c : cases) {
        appVarTable.setInt("appCursorMode", c.cursorMode);
        data().mouseViewData.inside = c.pointerInside;
        // Drains the frames left by the previous case and by the settings just made, so only this
        // case's change is counted.
        pumpEvents();
        probe->frames = 0;
        c.change(data());
        // A change only asks for a frame; drawing waits for the event loop, which is why the burst
        // below folds into one frame.
        EXPECT_EQ(probe->frames, 0) << c.name << ": drawn before the event loop ran";
        pumpEvents();
        EXPECT_EQ(probe->frames, c.frames) << c.name;
    }
}

// The longest text in lines, over the columns up to the first one without a text.
TEST_F(Canvas, MaxLineCountStopsAtAColumnWithoutText)
{
    EXPECT_EQ(canvas->getMaxLineCount(), 0);
    const qelColumn* columns[] = {openColumn("a.cpp", 40), openColumn("b.cpp", 300),
                                  openColumn("c.cpp", 120)};
    const int lines[] = {columns[0]->textBuffer->getLineCount(),
                         columns[1]->textBuffer->getLineCount(),
                         columns[2]->textBuffer->getLineCount()};
    // Checking 300 > 120 > 40 lets the result after the gap tell stopping at the gap (40 lines)
    // apart from skipping it (120).
    ASSERT_GT(lines[1], lines[2]);
    ASSERT_GT(lines[2], lines[0]);
    EXPECT_EQ(canvas->getMaxLineCount(), lines[1]);
    qelColumn* second = canvas->getColumn(1);
    qelTextBuffer* text = second->textBuffer;
    // Without its buffer, column 1 is the first column without text, so only column 0 is counted.
    second->textBuffer = nullptr;
    EXPECT_EQ(canvas->getMaxLineCount(), lines[0]);
    second->textBuffer = text;
}

TEST_F(Canvas, SetsTheScrollbarsBeforeItDrawsANewColumn)
{
    showAndPaint();
    int rangeAtFrame = -1;
    // Records the vertical range the canvas holds when it draws the frame for the new column.
    probe->draw = [&] { rangeAtFrame = canvas->GetScrollRange(wxVERTICAL); };
    openColumn("a.cpp", 300);
    pumpEvents();
    // 300 lines of 10 pixels give a range of 3000; any other value means the frame came before the
    // scrollbars were set.
    EXPECT_EQ(rangeAtFrame, 300 * 10);
}

TEST_F(Canvas, FollowsTheZoomAndTheHeaderFontHeight)
{
    showAndPaint();
    appVarTable.setInt("appColumnZoom", 14);
    // The column font is rebuilt only when a frame is drawn, while the header font below follows
    // its setting at once.
    canvas->renderNow();
    EXPECT_EQ(canvas->getColumnFont().getHeight(), 14);
    EXPECT_EQ(canvas->getColumnFont().getWidth(), 8);
    appVarTable.setInt("visColumnHeaderFontHeight", 10);
    EXPECT_EQ(canvas->getHeaderFont().getHeight(), 10);
    EXPECT_EQ(canvas->getHeaderFont().getWidth(), 6);
    appVarTable.setInt("appColumnZoom", 0); // taken as 1
    canvas->renderNow();
    EXPECT_EQ(canvas->getColumnFont().getHeight(), 1);
}

TEST_F(Canvas, TexturesHoldTheProfile)
{
    showAndPaint();
    // Refills each of the four textures on the CPU from the same shape and width, where the width
    // is param in hundredths (25 becomes 0.25), and compares that with what GL holds, texel by
    // texel.
    const auto expectTextures = [&](int shape, int param) {
        ASSERT_TRUE(canvas->makeCurrent());
        const GLuint names[] = {cushionTexture, spotTexture, edgeTexture, cornerTexture};
        const qelCushionTextureKind kinds[] = {
            qelCushionTextureKind::cushion, qelCushionTextureKind::spot,
            qelCushionTextureKind::edge, qelCushionTextureKind::corner};
        const size_t count = qelCushionTextureSize * qelCushionTextureSize;
        std::vector<float> expected(count), read(count);
        for (int i = 0; i < 4; ++i) {
            qelFillCushionTexture(kinds[i], shape, param / 100.0f, expected.data());
            glBindTexture(GL_TEXTURE_2D, names[i]);
            GLint width = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            ASSERT_EQ(width, qelCushionTextureSize);
            // Read back as single-channel floats from the alpha channel.
            glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_FLOAT, read.data());
            int wrong = 0;
            for (size_t k = 0; k < count; ++k)
                wrong += std::fabs(read[k] - expected[k]) > 1.0f / 255;
            EXPECT_EQ(wrong, 0) << "texture " << i << ", shape " << shape << ", width " << param;
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    };
    ASSERT_TRUE(cushionTexturesBuilt);
    // After the first paint the textures hold shape 2 with width 25.
    expectTextures(2, 25);
    appVarTable.setInt("visCushionProfileFunc", 0);
    appVarTable.setInt("visProfileParam", 46); // its quarter circle would give NaN at t = 1
    ASSERT_TRUE(canvas->makeCurrent());
    // The test rebuilds the textures itself after each settings change, with the canvas's context
    // current.
    buildCushionTextures();
    expectTextures(0, 46);
    appVarTable.setInt("visCushionProfileFunc", 2);
    // Going back to shape 2 with the new width shows that the width carries over to the other
    // shape.
    buildCushionTextures();
    expectTextures(2, 46);
}

// A band of pixels from the back buffer, RGBA, from its lower left.
std::vector<unsigned char> readRows(int x, int y, int width, int height)
{
    // Four bytes a pixel, rows bottom to top; a pack alignment of 1 keeps the rows unpadded for
    // any width.
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Whether any pixel in the columns [from, to) of a band read by readRows is not white.
bool inked(const std::vector<unsigned char>& band, int width, int height, int from, int to)
{
    // Only the three colour bytes are tested, so a change in alpha alone is not counted as ink.
    for (int y = 0; y < height; ++y)
        for (int x = from; x < to; ++x)
            for (int k = 0; k < 3; ++k)
                if (band[static_cast<size_t>((y * width + x) * 4 + k)] != 255)
                    return true;
    return false;
}

// One band's columns [from, from + count) against another's.
bool sameColumns(const std::vector<unsigned char>& band, int width, int height, int a, int b,
                 int count)
{
    // Compares all four bytes of each pixel; both ranges must lie inside the band, so a + count
    // and b + count are at most width.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < count; ++x)
            for (int k = 0; k < 4; ++k)
                if (band[static_cast<size_t>((y * width + a + x) * 4 + k)] !=
                    band[static_cast<size_t>((y * width + b + x) * 4 + k)])
                    return false;
    return true;
}

class CanvasFonts : public CanvasTest,
                    public ::testing::WithParamInterface<qelGLFont::Drawing>
{
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        showAndPaint();
        ASSERT_TRUE(canvas->makeCurrent());
        // Only the atlas case can be skipped for lack of shaders; the bitmap case needs none.
        if (GetParam() == qelGLFont::Drawing::atlas)
            SKIP_WITHOUT_SHADERS("The glyph atlas");
    }
    void TearDown() override
    {
        // Puts the atlas preference back so that later tests start from the same preference,
        // whichever drawing this case chose.
        qelGLFont::setPreferredDrawing(qelGLFont::Drawing::atlas);
        CanvasTest::TearDown();
    }
};

// Every byte is one cell: an A, byte 200 and an A again put the second A two cells on, and
// byte 200 leaves its cell blank. print advances the raster position by the cells.
TEST_P(CanvasFonts, PutEachByteInACellOfItsWidth)
{
    qelGLFont::setPreferredDrawing(GetParam());
    qelColumnFont font;
    bool checked = false;
    probe->draw = [&] {
        // Created during the frame, where the canvas's context is current.
        font.create(16, canvas);
        ASSERT_EQ(font.getDrawing(), GetParam());
        const int w = font.getWidth();
        // At height 16 a cell is 10 pixels wide, and every x range below is a multiple of this w.
        ASSERT_EQ(w, 10);
        glColor3f(0, 0, 0);
        const char text[] = "A\xC8" "A";
        // The band is six cells wide and starts one cell to the left of the text; it holds 24 rows
        // that start 6 below the baseline.
        const int bandWidth = 6 * w, bandHeight = 24;
        for (bool atRasterPosition : {false, true}) {
            glClear(GL_COLOR_BUFFER_BIT);
            if (atRasterPosition) {
                glRasterPos2i(100, 100);
                font.print(text);
                GLfloat position[4];
                glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
                // Three bytes move the raster position by 3w (30 pixels), so byte 200 takes a cell
                // like the others.
                EXPECT_EQ(position[0], 100 + 3 * w);
                EXPECT_EQ(position[1], 100);
            } else {
                font.printAt(100, 100, text, 3);
            }
            const auto band = readRows(100 - w, 100 - 6, bandWidth, bandHeight);
            // In band columns, [0,w) lies left of the text, [w,2w) holds the first A, [2w,3w) byte
            // 200 and [3w,4w) the second A; a pixel is shaved at the edges so a glyph touching its
            // cell border does not count.
            EXPECT_FALSE(inked(band, bandWidth, bandHeight, 0, w - 1)) << "left of the text";
            EXPECT_TRUE(inked(band, bandWidth, bandHeight, w, 2 * w)) << "first A";
            EXPECT_FALSE(inked(band, bandWidth, bandHeight, 2 * w + 1, 3 * w - 1)) << "byte 200";
            // Comparing [w-1, 2w+1) with [3w-1, 4w+1) shows the second A drawn exactly like the
            // first, 2w (20) pixels on.
            EXPECT_TRUE(sameColumns(band, bandWidth, bandHeight, w - 1, 3 * w - 1, w + 2))
                << "the second A lies two cells on";
            EXPECT_FALSE(inked(band, bandWidth, bandHeight, 4 * w + 1, 6 * w))
                << "right of the text";
        }
        font.kill();
        checked = true;
    };
    canvas->renderNow();
    EXPECT_TRUE(checked);
}

// printf draws what the formatted text draws, whatever its length, and nothing before the
// font is built.
TEST_P(CanvasFonts, PrintfDrawsTheFormattedText)
{
    qelGLFont::setPreferredDrawing(GetParam());
    qelColumnFont font;
    bool checked = false;
    const auto rasterX = [] {
        GLfloat position[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return position[0];
    };
    probe->draw = [&] {
        glColor3f(0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glRasterPos2i(100, 100);
        font.printf("%s=%d", "n", 42);
        // Before create the font has nothing to draw with, so the raster position must stay at
        // 100.
        EXPECT_EQ(rasterX(), 100) << "drawn before the font was built";
        font.create(16, canvas);
        const int w = font.getWidth();
        const int width = 12 * w, height = 24;
        glRasterPos2i(100, 100);
        // The literal text drawn at y 100 is the reference; printf's output at y 200 must match it
        // row for row.
        font.print("n=42 [caf]%");
        glRasterPos2i(100, 200);
        font.printf("%s=%d [%.3s]%%", "n", 42, "cafe");
        // %.3s cuts cafe to caf and %% gives %, so printf draws n=42 [caf]%, which is 11 bytes and
        // moves the raster by 11w.
        EXPECT_EQ(rasterX(), 100 + 11 * w);
        EXPECT_TRUE(readRows(100, 94, width, height) == readRows(100, 194, width, height));
        // Two equal bands would also pass if both were blank, so ink is checked too.
        EXPECT_TRUE(inked(readRows(100, 194, width, height), width, height, 0, width));
        // Longer than any buffer a caller would guess at.
        glRasterPos2i(0, 300);
        font.printf("%05000d", 7);
        // %05000d pads 7 to 5000 digits, so the raster moves 5000 cells from x 0.
        EXPECT_EQ(rasterX(), 5000 * w);
        font.kill();
        checked = true;
    };
    canvas->renderNow();
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(Drawings, CanvasFonts,
                         ::testing::Values(qelGLFont::Drawing::bitmaps, qelGLFont::Drawing::atlas),
                         [](const auto& info) {
                             return info.param == qelGLFont::Drawing::atlas ? "Atlas" : "Bitmaps";
                         });

// The glyph texture must give exactly the pixels of glBitmap under every colour and blend
// state the text passes use, clipped by the stencil alike.
TEST_F(Canvas, AtlasDrawsThePixelsOfBitmaps)
{
    showAndPaint();
    ASSERT_TRUE(canvas->makeCurrent());
    SKIP_WITHOUT_SHADERS("The glyph atlas");
    qelColumnFont atlas, bitmaps;
    struct BlendCase
    {
        const char* name;
        GLfloat color[4];
        GLenum source, destination;
    };
    // Each case pairs a text colour with a blend: source-alpha blends with alpha 0.9 and 0, a copy
    // with GL_ZERO, and a destination-alpha blend; the atlas must leave the same colour and alpha
    // as glBitmap in each.
    const BlendCase cases[] = {
        {"text pass", {0, 0, 0, 0.9f}, GL_ONE, GL_SRC_ALPHA},
        {"text pass with alpha 0", {0, 0, 0, 0}, GL_ONE, GL_SRC_ALPHA},
        {"focus text", {0, 0, 0, 0}, GL_ONE, GL_ZERO},
        {"spotlight text", {0, 0, 0, 1}, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
    };
    bool checked = false;
    probe->draw = [&] {
        // A font takes the drawing preferred when it is created, so the preference is switched
        // between the two creates and then set back to the atlas.
        qelGLFont::setPreferredDrawing(qelGLFont::Drawing::atlas);
        atlas.create(16, canvas);
        qelGLFont::setPreferredDrawing(qelGLFont::Drawing::bitmaps);
        bitmaps.create(16, canvas);
        qelGLFont::setPreferredDrawing(qelGLFont::Drawing::atlas);
        ASSERT_EQ(atlas.getDrawing(), qelGLFont::Drawing::atlas);
        ASSERT_EQ(bitmaps.getDrawing(), qelGLFont::Drawing::bitmaps);
        // Fourteen bytes: glyphs with descenders and wide glyphs, byte 200, a control byte and a
        // space, so blank cells are covered too; at 10 pixels a cell they end at x 142, inside the
        // 170-pixel band.
        const char text[] = "Ag_|W~{j@Q\xC8\x01 ;";
        const int length = sizeof text - 1, width = 170, height = 24;
        // At a position, at the raster position, and as runs of a line in one call.
        enum class Way { at, atRasterPosition, runs };
        for (const BlendCase& c : cases) {
            std::vector<unsigned char> drawnAt;
            for (Way way : {Way::at, Way::atRasterPosition, Way::runs}) {
                // A coloured background with alpha that varies, the stencil open over the
                // left part only.
                glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                glDisable(GL_BLEND);
                glDisable(GL_STENCIL_TEST);
                // Two bands, at y 100 for the atlas and y 150 for bitmaps, each with alpha running
                // from 0.2 on the left to 0.9 on the right, so destination-alpha blends meet
                // varying alpha.
                glBegin(GL_QUADS);
                for (int band : {0, 1}) {
                    const GLfloat y0 = 100 + band * 50;
                    glColor4f(0.6f, 0.8f, 0.4f, 0.2f);
                    glVertex2f(0, y0);
                    glColor4f(0.3f, 0.5f, 0.9f, 0.9f);
                    glVertex2f(width, y0);
                    glVertex2f(width, y0 + height);
                    glColor4f(0.6f, 0.8f, 0.4f, 0.2f);
                    glVertex2f(0, y0 + height);
                }
                glEnd();
                // With colour writes off, writes 1 into the stencil over x 0 to 120, then lets
                // pixels through only where it is 1, so both bands are cut at the same x.
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_ALWAYS, 1, 1);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glRecti(0, 0, 120, 400);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glStencilFunc(GL_EQUAL, 1, 1);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                glEnable(GL_BLEND);
                glBlendFunc(c.source, c.destination);
                glColor4fv(c.color);
                // Read after the background but before the text, for the nothing-drawn and
                // outside-the-stencil checks.
                const auto before = readRows(0, 100, width, height);
                for (qelGLFont* font : {&atlas, &bitmaps}) {
                    // Each baseline sits 6 above its band's bottom, the same offset in both bands,
                    // so the two bands can be compared byte for byte.
                    const int baseline = font == &atlas ? 106 : 156;
                    if (way == Way::atRasterPosition) {
                        glRasterPos2i(2, baseline);
                        font->print(text);
                    } else if (way == Way::at) {
                        font->printAt(2, baseline, text, length);
                    } else {
                        const auto* bytes = reinterpret_cast<const unsigned char*>(text);
                        const int cell = font->getWidth();
                        // Split after five bytes, with the second run starting five cells on; this
                        // must draw exactly what a single call draws.
                        font->printRuns({{2, baseline, bytes, 5},
                                         {2 + 5 * cell, baseline, bytes + 5, length - 5}});
                    }
                }
                glDisable(GL_BLEND);
                glDisable(GL_STENCIL_TEST);
                const auto drawnByAtlas = readRows(0, 100, width, height);
                const auto drawnByBitmaps = readRows(0, 150, width, height);
                EXPECT_TRUE(drawnByAtlas == drawnByBitmaps) << c.name;
                // Way::at comes first in the loop, so drawnAt is filled before the runs case
                // compares against it.
                if (way == Way::at)
                    drawnAt = drawnByAtlas;
                if (way == Way::runs) {
                    EXPECT_TRUE(drawnByAtlas == drawnAt) << c.name << ": runs drew elsewhere";
                }
                EXPECT_TRUE(drawnByAtlas != before) << c.name << ": nothing drawn";
                // Right of the open stencil nothing changes.
                int changed = 0;
                // Every byte from column 121 to the band's right edge must equal what was there
                // before the text.
                for (int y = 0; y < height; ++y)
                    for (int x = 121; x < width; ++x)
                        for (int k = 0; k < 4; ++k) {
                            const size_t i = static_cast<size_t>((y * width + x) * 4 + k);
                            changed += drawnByAtlas[i] != before[i];
                        }
                EXPECT_EQ(changed, 0) << c.name << ": drawn outside the stencil";
            }
        }
        atlas.kill();
        bitmaps.kill();
        checked = true;
    };
    canvas->renderNow();
    EXPECT_TRUE(checked);
}

TEST_F(Canvas, ResizingKeepsTheScrollOffsetsClamped)
{
    showAndPaint();
    qelColumn* column = openColumn("a.cpp", 300);
    pumpEvents();
    wxScrollWinEvent bottom(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
    canvas->ProcessWindowEvent(bottom);
    const int before = canvas->getTextAreaHeight();
    // The bottom event scrolls the 3000-pixel column to its end, leaving an offset of 3000 less
    // the visible text height.
    EXPECT_EQ(column->verticalOffset, 3000 - before);
    resizeFrame(800, 1000);
    const int after = canvas->getTextAreaHeight();
    ASSERT_GT(after, before);
    // A taller window shows more text, so the offset at the end shrinks and the last line stays at
    // the bottom.
    EXPECT_EQ(column->verticalOffset, 3000 - after);
    EXPECT_EQ(canvas->GetScrollRange(wxVERTICAL), 3000);
    EXPECT_EQ(canvas->GetScrollThumb(wxVERTICAL), after);

    // Three columns, two of which fit: the scroll runs up to half the client width.
    openColumn("b.cpp", 10);
    openColumn("c.cpp", 10);
    appVarTable.setInt("appColumnWidth", 50);
    // A scroll far beyond the end; updateScrollbars clamps it to the total width less the client
    // width.
    canvas->setHorizontalScroll(100000);
    canvas->updateScrollbars();
    const int wideRoom = canvas->getTotalWidth() - canvas->getClientWidth();
    EXPECT_EQ(canvas->getHorizontalScroll(), wideRoom);
    resizeFrame(600, 1000);
    const int room = canvas->getTotalWidth() - canvas->getClientWidth();
    EXPECT_LT(room, wideRoom);
    // After the frame narrows, a scroll that was at the end is clamped to the new room, and the
    // bar's position and range follow.
    EXPECT_EQ(canvas->getHorizontalScroll(), room);
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), room);
    EXPECT_EQ(canvas->GetScrollRange(wxHORIZONTAL), canvas->getTotalWidth());
}

TEST_F(Canvas, ScrollEventsMoveTheColumns)
{
    showAndPaint();
    qelColumn* tall = openColumn("tall.cpp", 200);
    qelColumn* shortOne = openColumn("short.cpp", 20);
    appVarTable.setInt("appColumnWidth", 50);
    canvas->updateScrollbars();
    pumpEvents();
    // The line height and character width in pixels, as the steps below expect them.
    const int area = canvas->getTextAreaHeight(), line = 10, cw = 6;
    const int room = canvas->getTotalWidth() - canvas->getClientWidth();
    // Both directions need room for more than three steps, or the expected values would be
    // clamped.
    ASSERT_GT(room, 3 * cw);
    ASSERT_GT(2000 - area, 3 * line);
    struct Step
    {
        const char* name;
        wxEventType type;
        int orientation, position;
        int tallOffset, horizontalScroll;
        bool preview;
    };
    // Traced from offset 0: line down gives 10; a thumb track to 35 gives 35 and turns the preview
    // on; release at 30 gives 30; line up gives 20; page moves step by the visible height less one
    // line. Horizontal page and end steps clamp to room.
    const Step steps[] = {
        {"line down", wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL, 0, line, 0, false},
        {"thumb track", wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, line + 25, line + 25, 0, true},
        {"thumb release", wxEVT_SCROLLWIN_THUMBRELEASE, wxVERTICAL, line + 20, line + 20, 0,
         false},
        {"line up", wxEVT_SCROLLWIN_LINEUP, wxVERTICAL, 0, 20, 0, false},
        {"page down", wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL, 0, std::min(20 + area - line, 2000 - area),
         0, false},
        {"to bottom", wxEVT_SCROLLWIN_BOTTOM, wxVERTICAL, 0, 2000 - area, 0, false},
        {"page up", wxEVT_SCROLLWIN_PAGEUP, wxVERTICAL, 0, std::max(0, 2000 - 2 * area + line), 0,
         false},
        {"to top", wxEVT_SCROLLWIN_TOP, wxVERTICAL, 0, 0, 0, false},
        {"right by a character", wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL, 0, 0, cw, false},
        {"right by a page", wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL, 0, 0, room, false},
        {"left by a character", wxEVT_SCROLLWIN_LINEUP, wxHORIZONTAL, 0, 0, room - cw, false},
        {"horizontal thumb", wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 37, 0, 37, true},
        {"horizontal thumb release", wxEVT_SCROLLWIN_THUMBRELEASE, wxHORIZONTAL, 41, 0, 41,
         false},
        {"to the right end", wxEVT_SCROLLWIN_BOTTOM, wxHORIZONTAL, 0, 0, room, false},
        {"to the left end", wxEVT_SCROLLWIN_TOP, wxHORIZONTAL, 0, 0, 0, false},
    };
    for (const Step& step : steps) {
        probe->frames = 0;
        wxScrollWinEvent event(step.type, step.position, step.orientation);
        canvas->ProcessWindowEvent(event);
        EXPECT_EQ(tall->verticalOffset, step.tallOffset) << step.name;
        // Twenty lines fit in the window, so the short column never scrolls.
        EXPECT_EQ(shortOne->verticalOffset, 0) << step.name << ": its text fits";
        EXPECT_EQ(canvas->getHorizontalScroll(), step.horizontalScroll) << step.name;
        if (step.orientation == wxHORIZONTAL) {
            EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), step.horizontalScroll) << step.name;
        } else {
            EXPECT_EQ(canvas->GetScrollPos(wxVERTICAL), step.tallOffset) << step.name;
        }
        // The layout preview is on only while a thumb is being dragged.
        EXPECT_EQ(appVarTable.getBool("visColumnLayoutPreview"), step.preview) << step.name;
        pumpEvents();
        // Setting a scroll bar may also make the toolkit paint.
        EXPECT_GE(probe->frames, 1) << step.name;
    }
}

// The renderer reads the pointer record's block and text: after a column closes they must
// belong to an open column, and say which one.
TEST_F(Canvas, ClosingAColumnLooksAgainUnderThePointer)
{
    showAndPaint();
    // Lines long enough that the pointer lies on text in either layout.
    openColumn("a.cpp", 50, 2, 40, 200);
    qelColumn* second = openColumn("b.cpp", 50, 2, 40, 200);
    // Cursor mode 2, in which the renderer uses the pointer record.
    appVarTable.setInt("appCursorMode", 2);
    pumpEvents();
    const qelMouseViewData& pointer = data().mouseViewData;
    int checkedFrames = 0;
    // On every frame with the pointer inside, checks that the record's block and text belong to
    // the column it names.
    probe->draw = [&] {
        if (!pointer.inside)
            return;
        const qelColumn* column = canvas->getColumn(pointer.column);
        if (pointer.block) {
            ASSERT_NE(column, nullptr);
            EXPECT_TRUE(column->blockTree->owns(pointer.block));
            EXPECT_GE(pointer.block->endLine, pointer.block->startLine);
        }
        if (pointer.textBuffer) {
            ASSERT_NE(column, nullptr);
            EXPECT_EQ(pointer.textBuffer, column->textBuffer);
            EXPECT_NE(pointer.textBuffer->getLine(0), nullptr);
        }
        ++checkedFrames;
    };
    // Over line 10 of the second column.
    const int x = canvas->getColumnWidth() + 20, y = 30 + 9 * 10 + 5;
    // x lies 20 pixels into the second column; y is 30 pixels above the first line plus nine
    // 10-pixel lines, plus 5 more.
    canvas->hitTestPointer(x, y);
    ASSERT_EQ(pointer.column, 1);
    ASSERT_NE(pointer.block, nullptr);
    EXPECT_EQ(appVarTable.getInt("appCursorColumnIndex"), 1);

    // The first column closes: the second spans the window and is column 0 now.
    ASSERT_TRUE(data().columnControl.removeColumn(0));
    // Removing column 0 renumbers the pointer to 0 without a new pointer event, and
    // appCursorColumnIndex follows.
    EXPECT_EQ(pointer.column, 0);
    EXPECT_EQ(pointer.textBuffer, second->textBuffer);
    EXPECT_TRUE(pointer.block && second->blockTree->owns(pointer.block));
    EXPECT_EQ(appVarTable.getInt("appCursorColumnIndex"), 0);
    pumpEvents();

    // The column under the pointer closes: nothing is left under it.
    ASSERT_TRUE(data().columnControl.removeColumn(0));
    EXPECT_EQ(pointer.block, nullptr);
    EXPECT_EQ(pointer.textBuffer, nullptr);
    EXPECT_EQ(pointer.syntaxRoot, nullptr);
    pumpEvents();
    canvas->renderNow();
    // Only frames with the pointer inside are counted, so at least three show the checks ran after
    // both closes.
    EXPECT_GE(checkedFrames, 3);
}

} // namespace

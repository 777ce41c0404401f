// The renderer draws a column's structure, fade and text in one pass of cells, and keeps what
// it drew: the cells and the text while the column does not change, and the last frame in the
// back buffer, over which a frame draws only what changed. The cells must show what the passes
// draw one after the other, and every frame what a renderer that kept nothing draws from a
// cleared window.
#include "canvasstage.h"
#include "gui/bracecolumns.h"
#include "gui/contextshaders.h"
#include "gui/toolkit.h"
#include "pipeline/scratchdirectory.h"

#include "applicationdata.h"
#include "categories.h"
#include "column.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"
#include "vis/glvisualizer.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const int canvasWidth = 800;
const int canvasHeight = 400;

struct Rgb
{
    int r, g, b;
    std::string text() const
    {
        return std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
    }
};

Rgb at(const wxImage& image, int x, int y)
{
    return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// How a frame drawn pass by pass ends a column: without the spotlight, or with it drawn in
// its one pass or by its passes.
enum class Spot { none, onePass, passes };

// The columns drawn through the renderer's own passes one after the other: the structure, the
// fade and the text, each blended into the frame and rounded to its 8 bits.
class PassByPass : public qelIVisualizer
{
public:
    explicit PassByPass(qelGLTextDisplay* canvas, Spot spot = Spot::none)
        : canvas(canvas), passes(canvas), spot(spot)
    {
    }
    void render() override
    {
        // The renderer's own frame sets its layout; the passes then draw over a clear window.
        passes.render();
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        int width = 0, height = 0;
        canvas->GetClientSize(&width, &height);
        const int areaHeight = height - appVarTable.getInt("visColumnHeaderHeight");
        const int textWidth =
            canvas->getColumnWidth() - appVarTable.getInt("visColumnBorderWidth");
        for (int c = 0; c < theAppData->columnControl.getColumnCount(); ++c) {
            glViewport(c * canvas->getColumnWidth(), 0, textWidth, areaHeight);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(0, textWidth, 0, areaHeight, -1, 9999);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            passes.drawStructure(c);
            passes.drawFade();
            passes.drawText(c);
            if (spot == Spot::onePass)
                passes.drawSpotlight(c);
            else if (spot == Spot::passes)
                passes.drawSpotlightPasses(c);
        }
    }

private:
    qelGLTextDisplay* canvas;
    qelGLVisualizer passes;
    Spot spot;
};

// Three columns of nested code at zoom 10 on a real canvas.
class KeptFrames : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        data().colorProfile.setColor(CATEGORY_COMPOUND, 0.2f, 0.6f, 1.0f);
        appVarTable.setInt("appColumnZoom", 10);
        for (int c = 0; c < 3; ++c)
            columns.push_back(openBraceColumn(data(), scratch.file("c" + std::to_string(c) + ".cpp"),
                                              nestedCode(c + 1, 120)));
        stage = std::make_unique<qelCanvasStage>(canvasWidth, canvasHeight);
        ASSERT_TRUE(pumpUntil([this] { return stage->isReady(); }));
        // The scroll bars as the columns need them, so that scrolling leaves the size alone.
        canvas()->updateScrollbars();
        pumpEvents();
        stage->drawFrame();
        ASSERT_TRUE(canvas()->makeCurrent());
        shaders = currentContextRunsShaders();
    }
    void TearDown() override
    {
        qelGLTextDisplay::spotlightVisible = false;
        stage.reset();
        ToolkitTest::TearDown();
    }

    qelGLTextDisplay* canvas() { return stage->getCanvas(); }

    // A frame as the canvas draws it over its last, without a swap, read back.
    wxImage frame()
    {
        canvas()->makeCurrent();
        canvas()->initGL();
        canvas()->draw();
        glFinish();
        return stage->readBack();
    }

    // The frame that a new renderer draws from a cleared window.
    wxImage fresh() { return drawnBy(new qelGLVisualizer(canvas())); }

    // The frame that the visualizer draws, which it then leaves.
    wxImage drawnBy(qelIVisualizer* visualizer)
    {
        qelIVisualizer* kept = canvas()->getVisualizer();
        canvas()->setVisualizer(visualizer, false);
        stage->drawFrame();
        const wxImage image = stage->readBack();
        canvas()->setVisualizer(kept, true);
        return image;
    }

    // Marks a few pixels of the first column's header red in the back buffer.
    void markHeader()
    {
        canvas()->makeCurrent();
        glEnable(GL_SCISSOR_TEST);
        int width = 0, height = 0;
        canvas()->GetClientSize(&width, &height);
        glScissor(markX, height - 4, 3, 3);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(1, 1, 1, 1);
        glDisable(GL_SCISSOR_TEST);
    }
    static bool headerMarked(const wxImage& image)
    {
        return image.GetRed(markX + 1, 2) == 255 && image.GetGreen(markX + 1, 2) == 0 &&
               image.GetBlue(markX + 1, 2) == 0;
    }

    // Applies each change in turn and checks the frame after it against a fresh one, and
    // whether the frame left the headers as they were: without shaders the columns go pass by
    // pass, and the renderer keeps no frame so drawn. After a scroll, rows kept from an
    // earlier frame were drawn from cells cut at other rows than a fresh frame cuts them,
    // whose interpolation may round a level apart.
    struct Change
    {
        const char* name;
        std::function<void()> apply;
        bool keepsHeaders;
        int levelsApart = 0;
    };
    void checkFrames(const std::vector<Change>& changes)
    {
        frame();
        for (const Change& change : changes) {
            SCOPED_TRACE(change.name);
            markHeader();
            change.apply();
            const wxImage drawn = frame();
            EXPECT_EQ(headerMarked(drawn), change.keepsHeaders && shaders);
            const wxImage wanted = fresh();
            ASSERT_TRUE(drawn.IsOk() && wanted.IsOk());
            ASSERT_EQ(drawn.GetSize(), wanted.GetSize());
            int differing = 0;
            std::string first;
            for (int y = 0; y < drawn.GetHeight(); ++y)
                for (int x = 0; x < drawn.GetWidth(); ++x) {
                    if (y < 6 && x >= markX && x < markX + 3)
                        continue;
                    const Rgb seen = at(drawn, x, y), shown = at(wanted, x, y);
                    if (std::max({std::abs(seen.r - shown.r), std::abs(seen.g - shown.g),
                                  std::abs(seen.b - shown.b)}) <= change.levelsApart)
                        continue;
                    if (differing++ == 0)
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                                seen.text() + " where a fresh frame has " + shown.text();
                }
            EXPECT_EQ(differing, 0) << "the first at " << first;
            // The fresh frame took the back buffer; the next starts from a drawn frame.
            frame();
        }
    }

    int lineHeight() { return canvas()->getColumnFont().getHeight(); }

    static constexpr int markX = 40;
    // Whether the canvas's context runs the shaders that draw the columns in one pass.
    bool shaders = false;
    ScratchDirectory scratch;
    std::vector<qelColumn*> columns;
    std::unique_ptr<qelCanvasStage> stage;
};

TEST_F(KeptFrames, PointerMovesInEveryCursorModeShowWhatAFreshFrameShows)
{
    const auto pointAt = [this](int x, int y) { return [this, x, y] { canvas()->hitTestPointer(x, y); }; };
    const auto mode = [](int cursorMode) {
        return [cursorMode] {
            appVarTable.setInt("appCursorMode", cursorMode);
            qelGLTextDisplay::spotlightVisible = cursorMode == 1;
        };
    };
    appVarTable.setInt("visSLCursorWidth", 160);
    appVarTable.setInt("visSLCursorHeight", 90);
    checkFrames({
        {"nothing changed", [] {}, true},
        {"spotlight on", mode(1), true},
        {"spotlight moved", pointAt(120, 200), true},
        {"spotlight moved a little", pointAt(126, 214), true},
        {"spotlight in another column", pointAt(430, 150), true},
        {"spotlight at the bottom", pointAt(700, 390), true},
        {"spotlight under the headers", pointAt(300, 40), true},
        {"spotlight over a header's end", pointAt(505, 35), true},
        {"syntactic focus", mode(2), true},
        {"focus on a block", pointAt(60, 120), true},
        {"focus on a deeper block", pointAt(120, 200), true},
        {"focus in another column", pointAt(450, 260), true},
        {"focus under the headers", pointAt(40, 34), true},
        {"normal cursor", mode(0), true},
    });
}

TEST_F(KeptFrames, ScrollsZoomsAndSettingsShowWhatAFreshFrameShows)
{
    checkFrames({
        {"one column scrolled", [this] { canvas()->scrollColumn(columns[1], 3 * lineHeight()); },
         true, 1},
        {"every column scrolled", [this] { canvas()->scrollAllColumns(7 * lineHeight()); }, true,
         1},
        {"scrolled back up", [this] { canvas()->scrollAllColumns(-2 * lineHeight()); }, true, 1},
        {"scrolled by a few pixels", [this] { canvas()->scrollAllColumns(5); }, true, 1},
        {"scrolled by more than the column shows",
         [this] { canvas()->scrollColumn(columns[2], canvasHeight + lineHeight()); }, true, 1},
        {"scrolled down by less than the column shows",
         [this] { canvas()->scrollColumn(columns[2], -(canvasHeight - 4 * lineHeight())); }, true,
         1},
        {"scrolled under the spotlight",
         [this] {
             appVarTable.setInt("appCursorMode", 1);
             qelGLTextDisplay::spotlightVisible = true;
             canvas()->hitTestPointer(150, 60);
             canvas()->scrollColumn(columns[0], 5 * lineHeight());
         },
         true, 1},
        {"scrolled away from the spotlight",
         [this] {
             canvas()->hitTestPointer(150, 300);
             canvas()->scrollColumn(columns[0], -4 * lineHeight());
         },
         true, 1},
        {"scrolled under the focus",
         [this] {
             appVarTable.setInt("appCursorMode", 2);
             qelGLTextDisplay::spotlightVisible = false;
             canvas()->hitTestPointer(420, 80);
             canvas()->scrollColumn(columns[1], -lineHeight());
         },
         true, 1},
        {"zoomed in", [this] { canvas()->zoomAt(200, 1); }, true},
        {"zoomed out", [this] { canvas()->zoomAt(200, -1); }, true},
        {"text alpha", [] { appVarTable.setFloat("visTextAlpha", 0.5f); }, true},
        {"fade", [] { appVarTable.setFloat("visStrucAlpha", 0.3f); }, true},
        {"cushion bias", [] { appVarTable.setFloat("visCushionBias", 0.4f); }, true},
        {"a colour of the profile",
         [this] { data().colorProfile.setColor(CATEGORY_COMPOUND, 0.9f, 0.5f, 0.1f); }, false},
        {"a file selected", [this] { data().selection.toggleFile(columns[0]->fileNode); }, false},
        {"a column closed", [this] { data().columnControl.removeColumn(2); }, false},
        // Columns cut by the window's sides move only what the window shows of them.
        {"columns wider than the window, scrolled sideways",
         [this] {
             appVarTable.setInt("appColumnWidth", 50);
             canvas()->updateScrollbars();
             canvas()->setHorizontalScroll(150);
             pumpEvents();
         },
         false},
        {"scrolled with columns cut by the window's sides",
         [this] { canvas()->scrollAllColumns(-4 * lineHeight()); }, true, 1},
        // Where lines overlap, the text may not go in one pass: the columns are drawn whole.
        {"zoomed out as far as it goes",
         [this] {
             for (int step = 0; step < 30; ++step)
                 canvas()->zoomAt(200, -1);
         },
         false},
        {"scrolled where lines overlap", [this] { canvas()->scrollAllColumns(9 * lineHeight()); },
         true, 1},
    });
}

// The cells' one pass computes in floats what the passes round to 8 bits after each: a level
// or two apart here and there, never more.
TEST_F(KeptFrames, CellsShowWhatThePassesDrawWithinTwoLevels)
{
    SKIP_WITHOUT_SHADERS("Drawing the cells in one pass");
    appVarTable.setFloat("visTextAlpha", 0.6f);
    appVarTable.setFloat("visStrucAlpha", 0.2f);
    for (int zoom : {10, 3}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        appVarTable.setInt("appColumnZoom", zoom);
        const wxImage cells = fresh();
        const wxImage passes = drawnBy(new PassByPass(canvas()));
        ASSERT_EQ(cells.GetSize(), passes.GetSize());
        const int headerHeight = appVarTable.getInt("visColumnHeaderHeight");
        const int textWidth =
            canvas()->getColumnWidth() - appVarTable.getInt("visColumnBorderWidth");
        int most = 0, differing = 0, coloured = 0;
        // Below the area's top row, which the headers' outline reaches.
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (int y = headerHeight + 1; y < cells.GetHeight(); ++y)
                for (int x = c * canvas()->getColumnWidth();
                     x < std::min(cells.GetWidth(), c * canvas()->getColumnWidth() + textWidth);
                     ++x) {
                    const Rgb a = at(cells, x, y), b = at(passes, x, y);
                    const int apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                                std::abs(a.b - b.b)});
                    most = std::max(most, apart);
                    differing += apart > 0;
                    coloured += a.r != 255 || a.g != 255 || a.b != 255;
                }
        EXPECT_LE(most, 2) << differing << " pixels apart";
        // Most of the frame shows cushions and text.
        EXPECT_GT(coloured, cells.GetWidth() * cells.GetHeight() / 2);
    }
}

// The spotlight's one pass works out in floats what its passes round to 8 bits after each;
// its text comes from the column's text image.
TEST_F(KeptFrames, TheSpotlightInOnePassShowsWhatItsPassesDrawWithinTwoLevels)
{
    SKIP_WITHOUT_SHADERS("The spotlight's one pass");
    appVarTable.setFloat("visTextAlpha", 0.6f);
    appVarTable.setInt("appCursorMode", 1);
    appVarTable.setInt("visSLCursorWidth", 240);
    appVarTable.setInt("visSLCursorHeight", 160);
    qelGLTextDisplay::spotlightVisible = true;
    struct Case
    {
        int zoom;
        int x, y;
    };
    for (const Case& place : {Case{10, 130, 200}, Case{10, 560, 150}, Case{3, 400, 120}}) {
        SCOPED_TRACE("zoom " + std::to_string(place.zoom) + " at " + std::to_string(place.x) + ", " +
                     std::to_string(place.y));
        appVarTable.setInt("appColumnZoom", place.zoom);
        canvas()->hitTestPointer(place.x, place.y);
        const wxImage plain = drawnBy(new PassByPass(canvas(), Spot::none));
        const wxImage onePass = drawnBy(new PassByPass(canvas(), Spot::onePass));
        const wxImage passes = drawnBy(new PassByPass(canvas(), Spot::passes));
        ASSERT_EQ(onePass.GetSize(), passes.GetSize());
        int most = 0, differing = 0, lit = 0, darkened = 0;
        for (int y = 0; y < passes.GetHeight(); ++y)
            for (int x = 0; x < passes.GetWidth(); ++x) {
                const Rgb a = at(onePass, x, y), b = at(passes, x, y), under = at(plain, x, y);
                const int apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                            std::abs(a.b - b.b)});
                most = std::max(most, apart);
                differing += apart > 0;
                lit += b.r + b.g + b.b > under.r + under.g + under.b + 30;
                darkened += b.r + b.g + b.b + 30 < under.r + under.g + under.b;
            }
        EXPECT_LE(most, 2) << differing << " pixels apart";
        // The spot whitens a good part of its rectangle and blackens its text.
        EXPECT_GT(lit, 240 * 160 / 4);
        EXPECT_GT(darkened, 30);
    }
}

// Without columns a frame draws one of everything a frame of columns draws, where the frame
// clears it again: every pixel is white, frame after frame.
TEST_F(KeptFrames, FramesWithoutColumnsAreWhite)
{
    data().columnControl.hold();
    while (data().columnControl.getColumnCount() > 0)
        data().columnControl.removeColumn(0);
    data().columnControl.release();
    for (int drawn = 0; drawn < 2; ++drawn) {
        const wxImage image = frame();
        ASSERT_TRUE(image.IsOk());
        int coloured = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                const Rgb seen = at(image, x, y);
                coloured += seen.r != 255 || seen.g != 255 || seen.b != 255;
            }
        EXPECT_EQ(coloured, 0) << "frame " << drawn;
    }
}

} // namespace

#ifndef RAVO_VIS_GLVISUALIZER_H
#define RAVO_VIS_GLVISUALIZER_H

#include "colorprofile.h"
#include "vis/columnview.h"
#include "vis/coverageprogram.h"
#include "vis/cushionbatch.h"
#include "vis/cushioncells.h"
#include "vis/glcushionsink.h"
#include "vis/gltextimage.h"
#include "vis/glyphpainter.h"
#include "vis/helperthreads.h"
#include "vis/onepassprogram.h"
#include "vis/pixelrect.h"
#include "vis/spotlightprogram.h"
#include "vis/textimage.h"
#include "vis/textplacement.h"
#include "vis/visibleparts.h"
#include "vis/visualizer.h"

#include <vector>

class qelColumnControl;
class qelGLFont;
class qelGLTextDisplay;
class qelTextBuffer;
struct qelBlock;
struct qelCategory;
struct qelColumn;
struct qelHeaderShape;
struct qelSpotlight;

// Whether visSLCursorWidth and visSLCursorHeight count pixels (true at start) or characters
// and lines of the column font.
extern bool cursorSizeInPixels;

// The OpenGL renderer of the canvas: per column the structure pass (one cushion per visible
// block), a fade, the text and the spotlight, then its header; after all columns the layout
// preview. A frame costs what its pixels cost: a column's blocks are cut to what shows of
// them and drawn with its fade and text in one pass of a shader (the text composed into one
// picture of glyph coverage), what that pass draws is kept while the column does not change,
// and a frame in which only the pointer moved draws over the last one where the spotlight or
// the focus was or is now; a frame in which columns scrolled or zoomed draws only their text
// areas again. Where the shader cannot draw a column, the passes of the fixed-function
// pipeline draw it one after the other.
class qelGLVisualizer : public qelIVisualizer
{
public:
    explicit qelGLVisualizer(qelGLTextDisplay* canvas);
    // Frees the GL objects it keeps, when the canvas's context can be made current.
    ~qelGLVisualizer() override;
    qelGLVisualizer(const qelGLVisualizer&) = delete;
    qelGLVisualizer& operator=(const qelGLVisualizer&) = delete;

    // Clears the frame itself: a frame in which only the columns' text areas changed keeps
    // the rest of the last.
    bool drawsOverLastFrame() const override { return true; }
    void render() override;
    void drawStructure(int column);
    // Mode 0 cushion, 1 flat. False when the block lies wholly above or below the text area
    // or there is no canvas; then its children are not visited either.
    bool drawBlock(const qelBlock& block, const qelColor& color, int mode, int column);
    void drawBlockTree(const qelBlock& top, int column);
    void drawFade();
    void drawText(int column);
    void drawLines(const qelTextBuffer* text, int column);
    void drawLine(int line, int column);
    void drawSpotlight(int column);
    // The spotlight by its passes one after the other, as the renderer draws it where its
    // shader cannot.
    void drawSpotlightPasses(int column);
    void drawColumnHeader(int width, int height, int column);
    void drawColumnLayoutPreview(int width, int height);

    // The index of the first category up the first parents whose override flag is set and
    // that is visible; a category without parents answers itself.
    int findShownCategory(const qelCategory* category) const;

private:
    // What the renderer keeps of one column between frames.
    struct ColumnKeep
    {
        // The column as its cells show it.
        qelColumnView view;
        bool cellsValid = false;
        // Whether the cells draw the column in one pass; otherwise it is drawn pass by pass.
        bool inOnePass = false;
        // Whether the last frame drew the column from these cells.
        bool shown = false;
        // How far up a scroll alone moved the picture from the one the last frame drew from
        // the cells before these; 0 when something else changed it, nothing did, or the last
        // frame did not draw it from cells.
        int scrolledUp = 0;
        // When this frame moved the last frame's picture of the column with its scroll, the
        // places then left to draw again; empty when it did not.
        std::vector<qelPixelRect> shiftDamage;
        qelCushionCells cells;
        // The blocks the cells were made of: kept only to reuse their memory.
        std::vector<qelNodeShape> shapes;
        std::vector<qelColor> colors;
        // The column as its text image holds it.
        qelColumnView textView;
        bool textValid = false;
        qelTextImage text;
        qelGLTextImage textTexture;
    };

    // Everything outside the columns' text areas that a frame shows is drawn from this: when
    // it is the same, and the last frame is still in the back buffer, only the overlays'
    // places and the text areas of columns that changed need drawing again.
    struct FrameView
    {
        int width = 0;
        int height = 0;
        int columnCount = 0;
        int columnWidth = 0;
        int textWidth = 0;
        int headerHeight = 0;
        int horizontalScroll = 0;
        int headerFontHeight = 0;
        unsigned long columnChanges = 0;
        unsigned long selectionChanges = 0;
        unsigned long profileChanges = 0;
        bool preview = false;
    };

    // Draws one of everything a frame of columns draws, in the back buffer that the frame
    // then clears: the software renderer compiles a shader's code at its first draw, which
    // would otherwise fall into the first frame of the first column opened.
    void warmUp(int width, int height, int headerHeight);
    // Has the GL start on what it was given when enough cells wait for it.
    void startRasterising();
    // The frame: the whole of it, or over the last one.
    void drawWholeFrame(int width, int height, int headerHeight);
    void drawOverLastFrame(int height, int headerHeight);
    // The file's name in the header's pill.
    void drawHeaderName(const qelHeaderShape& shape, const char* name);
    // Column c's header in its viewport above the column.
    void drawHeader(int column, int height, int headerHeight);
    // The viewport of column c's header and the colour of its pill.
    void setHeaderViewport(int column, int height, int headerHeight);
    // The smoothed outline of a header's rounded ends alone.
    void drawHeaderOutline(int width, int height);
    // What column c's header reaches of the area's top row, where the rectangles drew it anew:
    // the smoothed lines of its outline fall a pixel below its viewport.
    void drawHeaderReach(int column, const std::vector<qelPixelRect>& redrawn, int height,
                         int headerHeight);
    // Whether this frame may draw over the last: nothing outside the columns' text areas
    // changed and the last frame is still in the back buffer.
    bool canDrawOverLastFrame(const FrameView& frame);
    // Leaves a mark where nothing shows (the destination alpha of one pixel) that tells the
    // next frame whether the back buffer kept this one; the window's size as the frame found it.
    void markFrame(int width, int height);
    bool lastFrameKept();

    // Where a column's blocks and lines go in its text viewport.
    qelTextLayout columnLayout(const qelColumn& column) const;
    // Everything the column's picture is drawn from, as the frame finds it.
    qelColumnView columnView(const qelColumn& column) const;
    FrameView frameView(int width, int height, int headerHeight) const;
    // The window x of column c's viewport.
    int columnX(int column) const;
    // Column c's text viewport in window pixels.
    qelPixelRect columnRect(int column) const;
    // The block of the syntactic focus when it lies in the column; null otherwise.
    const qelBlock* focusIn(int column) const;
    // The spot of column c when the spotlight is drawn there.
    bool spotIn(int column, qelSpotlight& spot) const;
    // The spot over column c in one pass of its shader, its text from the column's text
    // image; false, with nothing drawn, when it cannot go so.
    bool drawSpotInOnePass(int column, const qelSpotlight& spot);
    // The spot's passes one after the other: the bump into the destination alpha, the
    // whitening by it and the text darkened by it.
    void drawSpotPasses(int column, const qelSpotlight& spot);
    // Whether the spotlight's program can draw (built at the first ask).
    bool spotlightProgramReady();
    // The window pixels that the cursor's overlays of column c cover.
    void overlayRects(int column, std::vector<qelPixelRect>& rects);

    // The text viewport of column c with its focus; true when it went in one pass.
    bool drawColumnArea(int column);
    // The text viewport of column c drawn again over what the last frame left there; true
    // when it went in one pass.
    bool redrawColumnArea(int column);
    // The focus block over column c when it lies there, drawn as its cells when the column
    // went in one pass, else with the column again pass by pass; true when in one pass.
    bool drawFocus(int column, bool inOnePass);
    // The last frame's pictures of the columns that scrolled alone since, moved in the back
    // buffer with their scrolls.
    void shiftPictures();
    // The last frame's picture of column c moved in the back buffer as the column scrolled,
    // and the places left to draw again into damage: the rows uncovered, the top row, where
    // the last overlays went with the picture; nothing moved or added when the picture cannot
    // move so.
    void shiftPicture(int column, std::vector<qelPixelRect>& damage);
    // The column's cells drawn again over the parts of its text viewport in damage, those
    // parts into redrawn; false when its text cannot go in the pass: then the column must be
    // drawn whole.
    bool redrawDamage(int column, const std::vector<qelPixelRect>& damage,
                      std::vector<qelPixelRect>& redrawn);
    // Clears column c's text viewport, colour and stencil.
    void clearColumn(int column);
    // Brings every column's text image and cells up to what the frame shows: the columns
    // that changed are composed side by side on threads of their own, plain data without GL,
    // then their text goes into its texture. A frame over the last one moves the pictures of
    // scrolled columns meanwhile.
    void prepareColumns(bool overLastFrame);
    // Whether column text can be composed into text images (the shader built at the first
    // ask).
    bool textImagesReady();
    // The cells of column c drawn over its viewport, its text darkened by textAlpha; false,
    // with nothing drawn, when its text cannot go in the pass.
    bool drawCells(int column, const qelCushionCells& columnCells, float textAlpha);
    // Structure, fade and text of the column pass after pass, as the focus block changes
    // them (null: no focus).
    void drawColumnDirectly(int column, const qelBlock* focus);
    // Whether the one-pass program can draw (built at the first ask).
    bool onePassReady();
    // The cells of the focus block alone into focusCells; false when it cannot be drawn so.
    bool composeFocus(int column, const qelBlock& focus);
    // The structure walk with the focus block drawn white and its inner blocks left out.
    void walkStructure(const qelBlock& top, const qelColumn& column, const qelBlock* focus);
    // The blocks that the structure walk draws in the layout, into the shapes and colours;
    // reads the models only, so that columns can be chosen side by side.
    void chooseBlocks(const qelBlock& top, const qelColumn& column, const qelBlock* focus,
                      const qelTextLayout& layout, std::vector<qelNodeShape>& blockShapes,
                      std::vector<qelColor>& blockColors) const;
    // The text pass; in focus mode the text of the focus block drawn solid black.
    void drawTextPass(const qelColumn& column, const qelBlock* focus);
    // Whether the block is in view; draws it when it is and the shape has area.
    bool drawShape(const qelBlock& block, const qelColor& color, int mode,
                   const qelTextLayout& layout);
    // The lines first to last (0-based) that can show, in one go.
    void drawLineRange(const qelTextBuffer& text, const qelColumn& column, int first, int last);
    // The column's text image, composed again when the column's text moved; null when text
    // cannot be drawn so.
    ColumnKeep* textImage(const qelColumn& column);
    // The cushions of the blocks that the structure pass chose, in their order.
    void drawCushions(const qelTextLayout& layout, float bias);
    // The keep of the column at the index, made when missing.
    ColumnKeep& keepOf(int column);
    // Frees the GL objects of the keeps from the index on, and those keeps.
    void dropKeeps(size_t from);

    qelGLTextDisplay* canvas;
    int windowWidth = 0;
    int columnWidth = 0;
    int areaHeight = 0;
    qelColorProfile* colorProfile;
    qelGLFont* columnFont;
    qelColumnControl* columnControl;
    qelGLCushionSink sink;
    // Kept from frame to frame only to reuse their memory.
    std::vector<qelNodeShape> shapes;
    std::vector<qelColor> colors;
    qelVisibleParts parts;
    qelCushionBatcher batcher;
    qelCushionCells focusCells;
    std::vector<qelTextRun> textRuns;

    std::vector<ColumnKeep> keeps;
    // The threads that compose the columns that changed side by side.
    qelHelperThreads composers;
    qelCoverageProgram coverage;
    bool coverageTried = false;
    qelOnePassProgram onePass;
    bool onePassTried = false;
    qelSpotlightProgram spotlightProgram;
    bool spotlightProgramTried = false;
    // The last frame: what it showed, whether a frame may draw over it, where its overlays
    // lay and the mark it left.
    FrameView lastFrame;
    bool lastFrameKeepable = false;
    std::vector<qelPixelRect> lastOverlays;
    int lastMark = 0;
    // This frame's: whether it can be kept, and its overlays; the cells given to GL since it
    // last started on them.
    bool frameKeepable = false;
    size_t cellsQueued = 0;
    std::vector<qelPixelRect> overlays;
};

#endif

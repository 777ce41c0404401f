#ifndef RAVO_VIS_GLVISUALIZER_H
#define RAVO_VIS_GLVISUALIZER_H

#include "colorprofile.h"
#include "vis/cushionbatch.h"
#include "vis/glcushionsink.h"
#include "vis/glyphpainter.h"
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

// Whether visSLCursorWidth and visSLCursorHeight count pixels (true at start) or characters
// and lines of the column font.
extern bool cursorSizeInPixels;

// The OpenGL 1.1 renderer of the canvas: per column the structure pass (one cushion per
// visible block), a fade, the text and the spotlight, then its header; after all columns the
// layout preview. A frame costs what is on screen: only the lines, characters and blocks
// that can show are visited, each pixel of the structure is painted by the one block that
// shows there, and a column's cushions and text go in a few large draws.
class qelGLVisualizer : public qelIVisualizer
{
public:
    explicit qelGLVisualizer(qelGLTextDisplay* canvas);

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
    void drawColumnHeader(int width, int height, int column);
    void drawColumnLayoutPreview(int width, int height);

    // The index of the first category up the first parents whose override flag is set and
    // that is visible; a category without parents answers itself.
    int findShownCategory(const qelCategory* category) const;

private:
    // Where a column's blocks and lines go in its text viewport.
    qelTextLayout columnLayout(const qelColumn& column) const;
    // Whether the block is in view; draws it when it is and the shape has area.
    bool drawShape(const qelBlock& block, const qelColor& color, int mode,
                   const qelTextLayout& layout);
    // The lines first to last (0-based) that can show, in one go.
    void drawLineRange(const qelTextBuffer& text, const qelColumn& column, int first, int last);
    // The cushions of the blocks that the structure pass chose, in their order.
    void drawCushions(const qelTextLayout& layout, float bias);

    qelGLTextDisplay* canvas;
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
    std::vector<qelTextRun> textRuns;
};

#endif

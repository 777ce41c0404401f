#ifndef RAVO_VIS_GLFONT_H
#define RAVO_VIS_GLFONT_H

#include "observable.h"
#include "vis/glyphpainter.h"

#include <memory>
#include <vector>

class qelGLTextDisplay;
class qelGlyphSet;

// A monospaced bitmap font of the canvas. Every byte takes one cell of getWidth() pixels;
// bytes outside 32-127 are blank. Text is drawn with its baseline at the position, in the
// current colour and blending, clipped by the stencil. All calls need the canvas's GL
// context current, except the metrics.
class qelGLFont : public qelIObserver
{
public:
    // How the glyphs reach the screen. Both give the same pixels.
    enum class Drawing
    {
        bitmaps, // glBitmap display lists
        atlas,   // quads from one glyph texture: several times faster on llvmpipe
    };

    qelGLFont();
    // The GL objects die with the context; the destructor leaves them alone.
    ~qelGLFont() override;
    qelGLFont(const qelGLFont&) = delete;
    qelGLFont& operator=(const qelGLFont&) = delete;

    void update(qelIObservable*, void*) override {}
    // Builds the font at the pixel height (at least 1) for the canvas; nothing without a
    // canvas, or when it is built at that height already. The last few heights stay built,
    // so that zooming back to one of them costs nothing.
    virtual void create(int height, qelGLTextDisplay* window);
    // Deletes the GL objects of every height built.
    void kill();
    // The text at the current raster position, which it advances; nothing for null text or
    // before the font is built.
    void print(const char* text);
    // The text that std::printf would make of the format and arguments, as print draws it.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // length bytes of text with the first cell's pen position at (x, y) of the current
    // coordinates (one unit per pixel); the raster position stays. The fast way to draw a
    // line, or the part of it that a view shows (see qelVisibleCells).
    void printAt(int x, int y, const char* text, int length);
    // Every run as printAt draws it, in one go: the fast way to draw many lines.
    void printRuns(const std::vector<qelTextRun>& runs);

    int getWidth() const { return size.width; }
    int getHeight() const { return size.height; }
    int getDescent() const { return size.descent; }
    bool isBuilt() const { return built; }
    // The bitmaps of the built font, for composing text without GL; null before it is built.
    const qelGlyphSet* getGlyphs() const { return built ? size.glyphs.get() : nullptr; }
    Drawing getDrawing() const { return size.drawing; }

    // The drawing that fonts built from now on use when the GL allows it; the atlas unless
    // a test or benchmark asks for the other.
    static void setPreferredDrawing(Drawing preferred);

private:
    // The font at one height.
    struct Size
    {
        int height = 16;
        int width = 8;
        int descent = 0;
        Drawing drawing = Drawing::bitmaps;
        // The drawing that was preferred when it was built.
        Drawing preferred = Drawing::atlas;
        std::unique_ptr<qelGlyphSet> glyphs;
        std::unique_ptr<qelGlyphPainter> painter;
    };
    // How many heights besides the current one stay built.
    static constexpr size_t keptSizes = 8;

    static Size build(int height);

    bool built = false;
    Size size;
    // Heights built before, the most recently used last.
    std::vector<Size> kept;
};

// The font of the column text; its height is the line height of every column.
class qelColumnFont : public qelGLFont
{
};

// The font of the column headers. It follows visColumnHeaderFontHeight once built.
class qelHeaderFont : public qelGLFont
{
public:
    qelHeaderFont();
    ~qelHeaderFont() override;

    void create(int height, qelGLTextDisplay* window) override;
    void update(qelIObservable* source, void* argument) override;

private:
    qelGLTextDisplay* window = nullptr;
};

// The cells of a line of length bytes whose first pen position is x that may touch pixels
// in [left, right): first gets the first cell, the result is their number. One cell of
// margin on each side catches glyphs that overhang their cell.
int qelVisibleCells(int x, int cellWidth, int length, int left, int right, int* first);

#endif

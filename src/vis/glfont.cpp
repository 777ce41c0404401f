/*
 * Builds and keeps, per pixel height, a font's glyphs and the painter that draws them. create
 * makes a height current, reusing a kept size of the same height and preference. It also moves the
 * old size to a kept list and drops the oldest beyond keptSizes, while kill releases every
 * painter. qelHeaderFont follows the header height variable and rebuilds when it changes.
 */
#include "vis/glfont.h"

#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"
#include "vis/glyphset.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

const char headerHeightName[] = "visColumnHeaderFontHeight";

// Shared by every font, and read only when a size is built.
qelGLFont::Drawing preferredDrawing = qelGLFont::Drawing::atlas;

int floorDivide(int value, int divisor)
{
    // Rounds towards minus infinity: −7 / 3 gives −3 where C++ division gives −2.
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

} // namespace

// Counts the cells of a line starting at x that may reach [left, right), with one cell of margin
// on each side. E.g. x −25, width 10, length 20, left 0 and right 100 give begin 2 − 1 = 1 and end
// min(20, 12 + 2) = 14, so first is 1 with 13 cells.
int qelVisibleCells(int x, int cellWidth, int length, int left, int right, int* first)
{
    const int width = std::max(1, cellWidth);
    const int begin = std::max(0, floorDivide(left - x, width) - 1);
    const int end = std::min(length, floorDivide(right - x - 1, width) + 2);
    *first = std::min(begin, std::max(0, length));
    return std::max(0, end - *first);
}

qelGLFont::qelGLFont() = default;

qelGLFont::~qelGLFont() = default;

void qelGLFont::setPreferredDrawing(Drawing preferred)
{
    preferredDrawing = preferred;
}

qelGLFont::Size qelGLFont::build(int height)
{
    Size made;
    made.glyphs = std::make_unique<qelGlyphSet>();
    made.glyphs->load(height);
    made.height = height;
    made.width = std::max(1, made.glyphs->getWidth());
    made.descent = made.glyphs->getDescent();
    made.preferred = preferredDrawing;
    if (preferredDrawing == Drawing::atlas)
        made.painter.reset(qelNewAtlasPainter(*made.glyphs));
    // A failed atlas painter falls back to bitmaps, yet preferred keeps the wish, so a later
    // lookup under the same preference finds this size.
    made.drawing = made.painter ? Drawing::atlas : Drawing::bitmaps;
    if (!made.painter)
        made.painter.reset(qelNewBitmapPainter(*made.glyphs));
    return made;
}

void qelGLFont::create(int newHeight, qelGLTextDisplay* window)
{
    newHeight = std::max(1, newHeight);
    if (!window || (built && size.height == newHeight))
        return;
    if (built)
        kept.push_back(std::move(size));
    // A kept size is reused only when both its height and the preference it was built under match.
    const auto same = std::find_if(kept.begin(), kept.end(), [newHeight](const Size& k) {
        return k.height == newHeight && k.preferred == preferredDrawing;
    });
    if (same != kept.end()) {
        size = std::move(*same);
        kept.erase(same);
    } else {
        size = build(newHeight);
    }
    built = true;
    // At most one size goes per call, the oldest, and its painter is released first.
    if (kept.size() > keptSizes) {
        kept.front().painter->release();
        kept.erase(kept.begin());
    }
}

void qelGLFont::kill()
{
    for (Size& k : kept)
        k.painter->release();
    kept.clear();
    if (!built)
        return;
    size.painter->release();
    size.painter.reset();
    built = false;
}

void qelGLFont::print(const char* text)
{
    if (text && built)
        size.painter->drawAtRasterPosition(reinterpret_cast<const unsigned char*>(text),
                                      static_cast<int>(std::strlen(text)));
}

void qelGLFont::printf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    // The list is copied because the measuring vsnprintf uses it up.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    // A formatting error prints nothing.
    if (length >= 0) {
        std::vector<char> text(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, arguments);
        print(text.data());
    }
    va_end(arguments);
}

void qelGLFont::printAt(int x, int y, const char* text, int length)
{
    const qelTextRun run{x, y, reinterpret_cast<const unsigned char*>(text), length};
    if (text && built && length > 0)
        size.painter->drawRuns(&run, 1);
}

void qelGLFont::printRuns(const std::vector<qelTextRun>& runs)
{
    if (built && !runs.empty())
        size.painter->drawRuns(runs.data(), runs.size());
}

qelHeaderFont::qelHeaderFont()
{
    if (qelAppVar* height = appVarTable.find(headerHeightName))
        height->attach(this);
}

qelHeaderFont::~qelHeaderFont()
{
    // The variable table may be cleared before the canvas goes.
    if (qelAppVar* height = appVarTable.find(headerHeightName))
        height->detach(this);
}

void qelHeaderFont::create(int height, qelGLTextDisplay* canvas)
{
    window = canvas;
    qelGLFont::create(height, canvas);
}

// Acts only on the header height variable, once the font is built with a window, and rebuilds it
// at the new value.
void qelHeaderFont::update(qelIObservable* source, void*)
{
    auto* variable = dynamic_cast<qelAppVarInt*>(source);
    if (!variable || !isBuilt() || !window || std::strcmp(variable->getName(), headerHeightName))
        return;
    // The change may come from a window whose handler runs without the canvas's context.
    if (window->makeCurrent())
        create(variable->getValue(), window);
}

/*
 * Draws each column's text buffer with OpenGL in a viewport of its own, and prints only the lines
 * and characters that fall inside that view. For each column it first marks the text area in the
 * stencil buffer without touching colours, then prints the text inside that mark. The blending
 * makes the text darken its background by visTextAlpha. The canvas supplies the layout, the font
 * and the columns, and cells adds up the bytes printed.
 */
#include "gui/textpass.h"

#include "column.h"
#include "textbuffer.h"
#include "vars/appvartable.h"
#include "vis/gltextdisplay.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

void TextPassVisualizer::render()
{
    // Reset before any early return, so cells never carries a count over from an earlier render.
    cells = 0;
    const qelColumnLayout layout = canvas->getLayout();
    const int n = layout.columnCount;
    const int area = qelTextAreaHeight(layout);
    // With one column it spans the whole client width and its lines scroll sideways by lineShift;
    // with several, the columns themselves shift by horizontalScroll and every line starts at 0.
    const int width = n == 1 ? layout.clientWidth : qelColumnWidth(layout);
    const int shift = n == 1 ? 0 : layout.horizontalScroll;
    const int lineShift = n < 2 ? layout.horizontalScroll : 0;
    const int viewWidth = width - appVarTable.getInt("visColumnBorderWidth");
    if (viewWidth <= 0 || area <= 0)
        return;
    qelGLFont& font = canvas->getColumnFont();
    const int lh = font.getHeight(), cw = font.getWidth(), descent = font.getDescent();
    for (int c = 0; c < n; ++c) {
        const int x = c * width - shift;
        const qelColumn* column = canvas->getColumn(c);
        // A column lies wholly off screen when x < -width or x > clientWidth, and is skipped.
        if (x < -width || x > layout.clientWidth || !column || !column->textBuffer)
            continue;
        glViewport(x, 0, viewWidth, area);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, viewWidth, 0, area, -1, 9999);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Stencil 1 over the text area, colours untouched.
        glEnable(GL_BLEND);
        // Source weight zero and destination weight one leave the colour as it was, so the
        // rectangle writes only the stencil.
        glBlendFunc(GL_ZERO, GL_ONE);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glRecti(0, 0, viewWidth, area);
        // Text darkens its background by visTextAlpha, inside the stencil.
        glStencilFunc(GL_EQUAL, 1, 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // Result = source + destination * alpha; with a black source, each text pixel keeps alpha
        // of the colour beneath it.
        glBlendFunc(GL_ONE, GL_SRC_ALPHA);
        glColor4f(0, 0, 0, appVarTable.getFloat("visTextAlpha"));
        const qelTextBuffer& text = *column->textBuffer;
        const int offset = column->verticalOffset;
        // Starts one line above the first line scrolled in: offset 50 with lh 16 gives k = 2.
        for (int k = std::max(0, offset / lh - 1); k < text.getLineCount(); ++k) {
            const int y = area - k * lh - lh + offset + descent;
            // Later lines only go lower, so the first one below the view ends the loop.
            if (y < -lh)
                break;
            if (y > area + lh)
                continue;
            const char* line = text.getLine(static_cast<uint32_t>(k));
            int first = 0;
            // first and count pick the run of characters that falls within 0..viewWidth once the
            // line is shifted, so printAt gets only those characters.
            const int count = qelVisibleCells(-lineShift, cw, static_cast<int>(std::strlen(line)),
                                              0, viewWidth, &first);
            font.printAt(-lineShift + first * cw, y, line + first, count);
            cells += count;
        }
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_BLEND);
    }
}

#include "vis/glvisualizer.h"

#include "applicationdata.h"
#include "blocktree.h"
#include "blocktreewalk.h"
#include "categories.h"
#include "fileutil.h"
#include "syntaxdata.h"
#include "textbuffer.h"
#include "trees/xmlrep.h"
#include "vars/appvartable.h"
#include "vis/cushiontextures.h"
#include "vis/glfont.h"
#include "vis/gltextdisplay.h"
#include "vis/overlaygeometry.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cstring>

bool cursorSizeInPixels = true;

namespace {

// One unit per pixel with the origin at the viewport's lower left.
void setViewport(int x, int y, int width, int height)
{
    glViewport(x, y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 9999);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void fillBox(const qelBox& box)
{
    glRectf(box.x0, box.y0, box.x1, box.y1);
}

// Adds the spot's bump to the destination alpha and leaves the colour.
void drawSpotQuad(const qelBox& box)
{
    glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, spotTexture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The spot's corners lie on whole pixels.
    drawTexturedQuad(qelTexturedQuad{static_cast<int>(box.x0), static_cast<int>(box.y0),
                                     static_cast<int>(box.x1), static_cast<int>(box.y1),
                                     {0, 1, 1, 0}, {0, 0, 1, 1}});
    glDisable(GL_TEXTURE_2D);
}

// Moves the raster position to (x, y) of the current coordinates; an empty bitmap keeps it
// valid where glRasterPos would not.
void moveRasterPosition(float x, float y)
{
    glRasterPos2f(0.0f, 0.0f);
    glBitmap(0, 0, 0.0f, 0.0f, x, y, nullptr);
}

} // namespace

qelGLVisualizer::qelGLVisualizer(qelGLTextDisplay* canvas)
    : canvas(canvas), colorProfile(&theAppData->colorProfile),
      columnFont(canvas ? &canvas->getColumnFont() : nullptr),
      columnControl(&theAppData->columnControl)
{
}

void qelGLVisualizer::render()
{
    const int n = columnControl->getColumnCount();
    const int headerHeight = appVarTable.getInt("visColumnHeaderHeight");
    if (!canvas)
        return;
    int width = 0;
    int height = 0;
    canvas->GetClientSize(&width, &height);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (n <= 0)
        return;
    int xOffset = 0;
    if (n == 1) {
        columnWidth = width;
    } else {
        columnWidth = canvas->getColumnWidth();
        xOffset = canvas->getHorizontalScroll();
    }
    areaHeight = height - headerHeight;
    const int textWidth = columnWidth - appVarTable.getInt("visColumnBorderWidth");
    const qelSelection& selection = theAppData->selection;
    for (int c = 0; c < n; ++c) {
        const int x = c * columnWidth - xOffset;
        if (x < -columnWidth || x > width)
            continue;
        // A viewport without size draws nothing and is an error to GL.
        if (textWidth > 0 && areaHeight > 0) {
            setViewport(x, 0, textWidth, areaHeight);
            drawStructure(c);
            drawFade();
            drawText(c);
            glClear(GL_STENCIL_BUFFER_BIT);
            drawSpotlight(c);
        }
        if (columnWidth > 0 && headerHeight > 0) {
            setViewport(x, height - headerHeight, columnWidth, headerHeight);
            const qelColumn* column = columnControl->getColumn(static_cast<unsigned>(c));
            if (column && selection.containsFile(column->fileNode)) {
                const qelColor* color = colorProfile->getSelectionColor();
                glColor3f(color->red, color->green, color->blue);
            } else {
                glColor3f(0.0f, 0.0f, 0.0f);
            }
            drawColumnHeader(columnWidth, headerHeight, c);
        }
    }
    if (appVarTable.getBool("visColumnLayoutPreview") &&
        appVarTable.getBool("uiDisplayColumnLayout") && width > 0 && height > 0) {
        setViewport(0, 0, width, height);
        drawColumnLayoutPreview(width, height);
    }
}

qelTextLayout qelGLVisualizer::columnLayout(const qelColumn& column) const
{
    // With one column the content moves; with several the whole viewport does.
    const int xOffset = columnControl->getColumnCount() < 2 ? canvas->getHorizontalScroll() : 0;
    return qelTextLayout{areaHeight,
                         columnFont->getHeight(),
                         columnFont->getDescent(),
                         columnFont->getWidth(),
                         columnWidth - appVarTable.getInt("visColumnBorderWidth"),
                         column.verticalOffset,
                         xOffset};
}

void qelGLVisualizer::drawStructure(int column)
{
    // Test against the stencil without writing it.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (record && record->blockTree && record->blockTree->getRoot())
        drawBlockTree(*record->blockTree->getRoot(), column);
    glDisable(GL_STENCIL_TEST);
}

bool qelGLVisualizer::drawShape(const qelBlock& block, const qelColor& color, int mode,
                                const qelTextLayout& layout)
{
    const qelNodeShape shape =
        nodeRectangles(layout.xOffset, -layout.yOffset, layout.charWidth, layout.lineHeight,
                       blockExtent(block), layout.areaHeight);
    // A block ending before it starts has no place; its children may.
    if (block.endLine < block.startLine)
        return true;
    if (shape.bottom() > layout.areaHeight || shape.top() < 0)
        return false;
    if (!hasArea(shape))
        return true;
    if (mode == 0)
        drawNodeCushion(sink, color, appVarTable.getFloat("visCushionBias"), shape);
    else if (mode == 1)
        drawNodeFlat(sink, color, shape);
    return true;
}

bool qelGLVisualizer::drawBlock(const qelBlock& block, const qelColor& color, int mode,
                                int column)
{
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (!canvas || !record)
        return false;
    glEnable(GL_BLEND);
    return drawShape(block, color, mode, columnLayout(*record));
}

void qelGLVisualizer::drawBlockTree(const qelBlock& top, int column)
{
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (!canvas || !record || !record->blockTree)
        return;
    const qelBlockTree& tree = *record->blockTree;
    const qelTextLayout layout = columnLayout(*record);
    const qelMouseViewData& pointer = theAppData->mouseViewData;
    const qelBlock* focus =
        appVarTable.getInt("appCursorMode") == 2 && pointer.inside ? pointer.block : nullptr;
    const qelSelection& selection = theAppData->selection;
    const qelColor white(1.0f, 1.0f, 1.0f);
    auto shapeOf = [&layout](const qelBlock& block) {
        return nodeRectangles(layout.xOffset, -layout.yOffset, layout.charWidth,
                              layout.lineHeight, blockExtent(block), layout.areaHeight);
    };
    auto drawable = [&tree](const qelBlock& block, const qelNodeShape& shape) {
        return tree.isShown(block) && block.endLine >= block.startLine && hasArea(shape);
    };
    // A block that ends on a line (1-based) before this one lies wholly above the view, so
    // the siblings before the first that reaches it need no look: a namespace of 100,000
    // members costs no more at its end than at its start.
    const long long lineHeight = std::max(1, layout.lineHeight);
    const long long offset = layout.yOffset;
    const long long firstLineShown =
        offset > 0 ? (offset + lineHeight - 1) / lineHeight : -(-offset / lineHeight);
    auto firstChild = [firstLineShown](const qelBlock& block) {
        return firstChildReaching(block, static_cast<int>(std::clamp<long long>(
                                             firstLineShown, INT_MIN, INT_MAX)));
    };
    // Whether the first child in view will cover all that the block shows: a cushion
    // replaces what lies below it, and deep nesting would otherwise fill the view many times.
    auto hiddenByChild = [&](const qelBlock& block, const qelNodeShape& shape) {
        for (size_t i = firstChild(block); i < block.children.size(); ++i) {
            const qelBlock* child = block.children[i];
            const qelNodeShape front = shapeOf(*child);
            if (child->endLine >= child->startLine && front.bottom() > layout.areaHeight)
                continue;
            return drawable(*child, front) &&
                   hidesInView(front, shape, layout.viewWidth, layout.areaHeight);
        }
        return false;
    };
    shapes.clear();
    colors.clear();
    walkBlocks(&top, [&](const qelBlock& block) {
        if (block.isRoot)
            return qelWalkStep::descend;
        const qelNodeShape shape = shapeOf(block);
        // Children lie within their block's lines, and siblings follow in line order.
        if (block.endLine >= block.startLine) {
            if (shape.bottom() > layout.areaHeight)
                return qelWalkStep::skipBelow;
            if (shape.top() < 0)
                return qelWalkStep::skipSiblings;
        }
        const bool isFocus = &block == focus;
        if (drawable(block, shape) && (isFocus || !hiddenByChild(block, shape))) {
            const qelColor* color = &white;
            if (!isFocus) {
                color = colorProfile->getColor(static_cast<unsigned>(block.category));
                if (selection.containsSyntaxNode(block.node))
                    color = colorProfile->getSelectionColor();
            }
            shapes.push_back(shape);
            colors.push_back(*color);
        }
        return isFocus ? qelWalkStep::skipBelow : qelWalkStep::descend;
    }, firstChild);
    drawCushions(layout, appVarTable.getFloat("visCushionBias"));
}

void qelGLVisualizer::drawCushions(const qelTextLayout& layout, float bias)
{
    // Blocks that nest as they should are cut to what shows of them and go in a few large
    // draws; others are drawn one by one over each other.
    if (visibleParts(shapes, layout.viewWidth, layout.areaHeight, parts)) {
        batcher.clear();
        for (size_t i = 0; i < shapes.size(); ++i) {
            batcher.startBlock(shapes[i], parts.rects.data() + parts.first[i],
                               parts.first[i + 1] - parts.first[i]);
            drawNodeCushion(batcher, colors[i], bias, shapes[i]);
        }
        if (batcher.isFaithful()) {
            drawCushionBatches(batcher.inOrder());
            return;
        }
    }
    for (size_t i = 0; i < shapes.size(); ++i)
        drawNodeCushion(sink, colors[i], bias, shapes[i]);
}

void qelGLVisualizer::drawFade()
{
    const float alpha = appVarTable.getFloat("visStrucAlpha");
    // Alpha 0 leaves every pixel as it is.
    if (!canvas || alpha == 0.0f)
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    glRectf(0.0f, 0.0f, static_cast<float>(columnWidth), static_cast<float>(areaHeight));
    glDisable(GL_BLEND);
}

void qelGLVisualizer::drawText(int column)
{
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (!canvas || !record || !record->textBuffer)
        return;
    const float alpha = appVarTable.getFloat("visTextAlpha");
    const qelMouseViewData& pointer = theAppData->mouseViewData;
    const bool focusMode =
        appVarTable.getInt("appCursorMode") == 2 && pointer.block && pointer.inside;
    const float w = static_cast<float>(columnWidth);
    const float h = static_cast<float>(areaHeight);

    // Stencil 1 over the whole text area, colours unchanged.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glRectf(0.0f, 0.0f, w, h);
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (alpha < 1.0f) {
        // Glyph pixels become their background times alpha.
        glBlendFunc(GL_ONE, GL_SRC_ALPHA);
        glColor4f(0.0f, 0.0f, 0.0f, alpha);
        drawLines(record->textBuffer, column);
    }
    if (focusMode) {
        // Stencil 1 inside the focus block only, then its text solid black.
        glBlendFunc(GL_ZERO, GL_ONE);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glStencilFunc(GL_ALWAYS, 0, 0);
        glRectf(0.0f, 0.0f, w, h);
        glStencilFunc(GL_ALWAYS, 1, 1);
        if (pointer.column == column) {
            const qelColor* color =
                colorProfile->getColor(static_cast<unsigned>(pointer.block->category));
            drawBlock(*pointer.block, color ? *color : qelColor(), 1, column);
        }
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilFunc(GL_EQUAL, 1, 1);
        glBlendFunc(GL_ONE, GL_ZERO);
        glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
        drawLines(record->textBuffer, column);
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
}

void qelGLVisualizer::drawLineRange(const qelTextBuffer& text, const qelColumn& column,
                                    int first, int last)
{
    const qelTextLayout layout = columnLayout(column);
    const qelLineRange shown = visibleLines(layout, text.getLineCount());
    textRuns.clear();
    for (int line = std::max(first, shown.first); line <= std::min(last, shown.end - 1); ++line) {
        const char* bytes = text.getLine(static_cast<uint32_t>(line));
        if (!bytes)
            continue;
        int cell = 0;
        const int count = qelVisibleCells(-layout.xOffset, layout.charWidth,
                                          static_cast<int>(std::strlen(bytes)), 0,
                                          layout.viewWidth, &cell);
        if (count > 0)
            textRuns.push_back(qelTextRun{cell * layout.charWidth - layout.xOffset,
                                          static_cast<int>(lineBaseline(layout, line)),
                                          reinterpret_cast<const unsigned char*>(bytes + cell),
                                          count});
    }
    columnFont->printRuns(textRuns);
}

void qelGLVisualizer::drawLines(const qelTextBuffer* text, int column)
{
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (!canvas || !text || !record)
        return;
    drawLineRange(*text, *record, 0, text->getLineCount() - 1);
}

void qelGLVisualizer::drawLine(int line, int column)
{
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (canvas && record && record->textBuffer)
        drawLineRange(*record->textBuffer, *record, line, line);
}

void qelGLVisualizer::drawSpotlight(int column)
{
    if (appVarTable.getInt("appCursorMode") != 1 || !qelGLTextDisplay::spotlightVisible ||
        !canvas || column != appVarTable.getInt("appCursorColumnIndex"))
        return;
    const qelMouseViewData& pointer = theAppData->mouseViewData;
    qelSpotlightInput in;
    in.pointerX = pointer.x;
    in.pointerY = pointer.y;
    in.cursorWidth = appVarTable.getInt("visSLCursorWidth");
    in.cursorHeight = appVarTable.getInt("visSLCursorHeight");
    in.sizeInPixels = cursorSizeInPixels;
    in.charWidth = columnFont->getWidth();
    in.lineHeight = columnFont->getHeight();
    in.columnCount = columnControl->getColumnCount();
    in.columnWidth = columnWidth;
    in.horizontalScroll = canvas->getHorizontalScroll();
    in.headerHeight = appVarTable.getInt("visColumnHeaderHeight");
    in.areaHeight = areaHeight;
    qelSpotlight spot;
    if (!spotlightGeometry(in, spot))
        return;

    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Destination alpha 0 inside the spot, colours kept; then the spot's bump.
    glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    fillBox(spot.rect);
    drawSpotQuad(spot.rect);
    // Towards white by the bump, then once more while the spot is marked in the stencil.
    glColor3f(1.0f, 1.0f, 1.0f);
    glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA);
    fillBox(spot.rect);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    fillBox(spot.rect);
    // Black text inside the spot, faded with the bump.
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColor3f(0.0f, 0.0f, 0.0f);
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (record && record->textBuffer)
        drawLineRange(*record->textBuffer, *record, canvas->getLineAt(pointer.x, spot.lineTopY),
                      canvas->getLineAt(pointer.x, spot.lineBottomY));
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
}

void qelGLVisualizer::drawColumnHeader(int width, int height, int column)
{
    const qelHeaderShape shape = headerShape(width, height);
    // Blended outlines, which the canvas's line smoothing softens.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const qelHeaderCorner& corner : shape.corners) {
        glBegin(GL_LINE_STRIP);
        for (const qelPoint& p : corner.points)
            glVertex2f(p.x, p.y);
        glEnd();
        glBegin(GL_TRIANGLE_FAN);
        glVertex2f(corner.centre.x, corner.centre.y);
        for (const qelPoint& p : corner.points)
            glVertex2f(p.x, p.y);
        glEnd();
    }
    glDisable(GL_BLEND);
    fillBox(shape.body);

    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (!canvas || !record || !record->parsedFile)
        return;
    const xml_node_s* syntaxRoot = record->parsedFile->getSyntaxRoot();
    if (!syntaxRoot || !syntaxRoot->file || !syntaxRoot->file->name || !record->fileNode)
        return;
    qelGLFont& font = canvas->getHeaderFont();
    glColor3f(1.0f, 1.0f, 1.0f);
    moveRasterPosition(static_cast<float>(shape.radius),
                       static_cast<float>(shape.radius - font.getDescent()));
    font.print(baseName(record->fileNode->name).c_str());
}

void qelGLVisualizer::drawColumnLayoutPreview(int width, int height)
{
    if (!canvas)
        return;
    qelLayoutPreviewInput in;
    in.canvasWidth = width;
    in.canvasHeight = height;
    in.headerHeight = appVarTable.getInt("visColumnHeaderHeight");
    in.maxOffset = 0;
    in.verticalExtent = canvas->getVerticalExtent(&in.maxOffset, nullptr);
    in.totalWidth = canvas->getTotalWidth();
    in.columnWidth = canvas->getColumnWidth();
    for (int c = 0; c < columnControl->getColumnCount(); ++c) {
        const qelColumn* column = columnControl->getColumn(static_cast<unsigned>(c));
        in.textHeights.push_back(canvas->getTextHeight(column));
        in.offsets.push_back(column ? column->verticalOffset : 0);
    }
    qelLayoutPreview preview;
    if (!layoutPreviewGeometry(in, preview))
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 0.0f, 0.0f, 0.7f);
    fillBox(preview.all);
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    for (const qelBox& box : preview.columns)
        fillBox(box);
    glColor4f(0.0f, 0.0f, 1.0f, 0.5f);
    fillBox(preview.shown);
}

int qelGLVisualizer::findShownCategory(const qelCategory* category) const
{
    // The hierarchy has no cycles; the bound keeps a broken one from hanging the frame.
    for (int step = 0; step < CATEGORY_COUNT; ++step) {
        if ((category->overrideFlag && colorProfile->isVisible(static_cast<unsigned>(category->index))) ||
            category->parents.empty())
            return category->index;
        category = category->parents.front();
    }
    return category->index;
}

// The passes of a column as the fixed-function pipeline draws them one after the other: the
// structure, the fade and the text. The renderer draws a column so where its one-pass shader
// cannot.
#include "vis/glvisualizer.h"

#include "applicationdata.h"
#include "blocktree.h"
#include "blocktreewalk.h"
#include "column.h"
#include "textbuffer.h"
#include "vars/appvartable.h"
#include "vis/glfont.h"
#include "vis/gltextdisplay.h"
#include "vis/glyphset.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cstring>

// Draws the column's block tree as cushions, with the stencil test on for the draw and off after
// it; a missing column, tree or root draws nothing.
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

// Places one block in the layout and draws it as a cushion (mode 0) or flat (mode 1); any other
// mode draws nothing. Returns false only when the shape leaves 0 to the area height.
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

// Draws one block of a column with blending switched on and left on; false without a canvas or
// column, otherwise drawShape's answer.
bool qelGLVisualizer::drawBlock(const qelBlock& block, const qelColor& color, int mode,
                                int column)
{
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (!canvas || !record)
        return false;
    glEnable(GL_BLEND);
    return drawShape(block, color, mode, columnLayout(*record));
}

// In cursor mode 2, with the pointer inside the view, the pointer's block becomes the focus, which
// is drawn white and not descended into.
void qelGLVisualizer::drawBlockTree(const qelBlock& top, int column)
{
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (!canvas || !record || !record->blockTree)
        return;
    const qelMouseViewData& pointer = theAppData->mouseViewData;
    walkStructure(top, *record,
                  appVarTable.getInt("appCursorMode") == 2 && pointer.inside ? pointer.block
                                                                             : nullptr);
}

// The order matters: chooseBlocks fills the shapes and colors members that drawCushions then
// reads, so afterwards they hold the last column's choice.
void qelGLVisualizer::walkStructure(const qelBlock& top, const qelColumn& column,
                                    const qelBlock* focus)
{
    const qelTextLayout layout = columnLayout(column);
    chooseBlocks(top, column, focus, layout, shapes, colors);
    drawCushions(layout, appVarTable.getFloat("visCushionBias"));
}

// Lists in walk order, each block before its children, the shape and colour of every block to
// draw. Hidden blocks, blocks without lines or area, and blocks covered by their first child in
// view are left out; the focus stays even when covered.
void qelGLVisualizer::chooseBlocks(const qelBlock& top, const qelColumn& column,
                                   const qelBlock* focus, const qelTextLayout& layout,
                                   std::vector<qelNodeShape>& blockShapes,
                                   std::vector<qelColor>& blockColors) const
{
    const qelBlockTree& tree = *column.blockTree;
    const qelSelection& selection = theAppData->selection;
    const qelColor white(1.0f, 1.0f, 1.0f);
    auto shapeOf = [&layout](const qelBlock& block) {
        return nodeRectangles(layout.xOffset, -layout.yOffset, layout.charWidth,
                              layout.lineHeight, blockExtent(block), layout.areaHeight);
    };
    // A block is drawn only when the tree shows it, its lines are not reversed and its shape has
    // area.
    auto drawable = [&tree](const qelBlock& block, const qelNodeShape& shape) {
        return tree.isShown(block) && block.endLine >= block.startLine && hasArea(shape);
    };
    // A block that ends on a line (1-based) before this one lies wholly above the view, so
    // the siblings before the first that reaches it need no look: a namespace of 100,000
    // members costs no more at its end than at its start.
    const long long lineHeight = std::max(1, layout.lineHeight);
    const long long offset = layout.yOffset;
    // This is the ceiling of yOffset / lineHeight, e.g. lineHeight 10 with yOffset 25 gives 3 and
    // with −25 gives −2. The height is at least 1, so it cannot divide by zero.
    const long long firstLineShown =
        offset > 0 ? (offset + lineHeight - 1) / lineHeight : -(-offset / lineHeight);
    // The 64-bit line is clamped into int for firstChildReaching, whose index starts a child scan
    // both here and in walkBlocks.
    auto firstChild = [firstLineShown](const qelBlock& block) {
        return firstChildReaching(block, static_cast<int>(std::clamp<long long>(
                                             firstLineShown, INT_MIN, INT_MAX)));
    };
    // Whether the first child in view will cover all that the block shows: a cushion
    // replaces what lies below it, and deep nesting would otherwise fill the view many times.
    auto hiddenByChild = [&](const qelBlock& block, const qelNodeShape& shape) {
        // Children with lines whose shape reaches past the area height are passed over. The first
        // other child decides: the block is hidden only when that child is drawable and
        // hidesInView finds it covers the block within the view.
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
    blockShapes.clear();
    blockColors.clear();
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
                // A selected node takes the selection colour over its category's.
                if (selection.containsSyntaxNode(block.node))
                    color = colorProfile->getSelectionColor();
            }
            blockShapes.push_back(shape);
            blockColors.push_back(*color);
        }
        // Nothing below the focus is visited, so nothing is drawn over it.
        return isFocus ? qelWalkStep::skipBelow : qelWalkStep::descend;
    }, firstChild);
}

// visibleParts cuts each shape into the rectangles that show of it, and parts.first holds each
// shape's start plus one end entry. The batcher's pass batches are used only when it reports them
// faithful. Otherwise each cushion goes straight to the GL sink, later ones over earlier ones.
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
        // Nothing has been drawn yet at this point, so the fallback below draws each cushion
        // exactly once.
        if (batcher.isFaithful()) {
            drawCushionBatches(batcher.inOrder());
            return;
        }
    }
    for (size_t i = 0; i < shapes.size(); ++i)
        drawNodeCushion(sink, colors[i], bias, shapes[i]);
}

// Fades the column area towards white: each pixel becomes alpha × white + (1 − alpha) × its
// colour, e.g. alpha 0.25 over black gives 0.25 grey.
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

// The text pass gets a focus only in cursor mode 2, with the pointer inside, over a block and in
// this very column.
void qelGLVisualizer::drawText(int column)
{
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (!canvas || !record)
        return;
    const qelMouseViewData& pointer = theAppData->mouseViewData;
    drawTextPass(*record,
                 appVarTable.getInt("appCursorMode") == 2 && pointer.inside && pointer.block &&
                         pointer.column == column
                     ? pointer.block
                     : nullptr);
}

// Marks the text area in the stencil, then darkens glyph pixels by visTextAlpha. With a focus, the
// stencil is rewritten to cover that block only and its text is drawn black, so it stays dark
// while the rest fades.
void qelGLVisualizer::drawTextPass(const qelColumn& column, const qelBlock* focus)
{
    if (!canvas || !column.textBuffer)
        return;
    const float alpha = appVarTable.getFloat("visTextAlpha");
    const float w = static_cast<float>(columnWidth);
    const float h = static_cast<float>(areaHeight);
    const int lastLine = column.textBuffer->getLineCount() - 1;

    // Stencil 1 over the whole text area, colours unchanged.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glRectf(0.0f, 0.0f, w, h);
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // At alpha 1 or more the darkening would change no pixel, so it is skipped.
    if (alpha < 1.0f) {
        // Glyph pixels become their background times alpha.
        glBlendFunc(GL_ONE, GL_SRC_ALPHA);
        glColor4f(0.0f, 0.0f, 0.0f, alpha);
        drawLineRange(*column.textBuffer, column, 0, lastLine);
    }
    if (focus) {
        // Stencil 1 inside the focus block only, then its text solid black.
        glBlendFunc(GL_ZERO, GL_ONE);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        // Reference 0 with replace makes the full-area rectangle reset the stencil to 0
        // everywhere, while the zero/one blend keeps the colours.
        glStencilFunc(GL_ALWAYS, 0, 0);
        glRectf(0.0f, 0.0f, w, h);
        glStencilFunc(GL_ALWAYS, 1, 1);
        const qelColor* color = colorProfile->getColor(static_cast<unsigned>(focus->category));
        // The flat shape writes stencil 1 where the block lies, and its colour is irrelevant under
        // this blend. A block off the area draws nothing, so the stencil stays 0 and the black
        // text changes no pixel.
        drawShape(*focus, color ? *color : qelColor(), 1, columnLayout(column));
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilFunc(GL_EQUAL, 1, 1);
        // With colour (0, 0, 0, 0) this blend turns glyph pixels inside the block black again,
        // undoing the fade there.
        glBlendFunc(GL_ONE, GL_ZERO);
        glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
        drawLineRange(*column.textBuffer, column, 0, lastLine);
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
}

// Coverage is built only on the first call, even if that build fails. Text images also need the
// glyphs, and lineRowsApart must hold for their reach at the font height.
bool qelGLVisualizer::textImagesReady()
{
    if (!coverageTried) {
        coverageTried = true;
        coverage.build();
    }
    const qelGlyphSet* glyphs = columnFont->getGlyphs();
    return glyphs && coverage.isBuilt() &&
           lineRowsApart(glyphReach(*glyphs), columnFont->getHeight());
}

// Finds the column's index by address, and a column that is not there gets the count. The keep at
// that index is composed and uploaded again only when invalid or when sameText finds its view
// changed. Returns null while text images are not ready.
qelGLVisualizer::ColumnKeep* qelGLVisualizer::textImage(const qelColumn& column)
{
    if (!textImagesReady())
        return nullptr;
    const qelGlyphSet* glyphs = columnFont->getGlyphs();
    int index = 0;
    while (index < columnControl->getColumnCount() &&
           columnControl->getColumn(static_cast<unsigned>(index)) != &column)
        ++index;
    ColumnKeep& keep = keepOf(index);
    const qelColumnView view = columnView(column);
    if (!keep.textValid || !sameText(keep.textView, view)) {
        composeText(*glyphs, view.layout, *column.textBuffer, keep.text);
        keep.textTexture.upload(keep.text);
        keep.textView = view;
        keep.textValid = true;
    }
    return &keep;
}

// The column's own text, when its image is ready, comes from that image, either whole or as runs
// of the asked lines. Otherwise each visible line in the range is clipped to its visible cells,
// and all go to the font as one batch of runs.
void qelGLVisualizer::drawLineRange(const qelTextBuffer& text, const qelColumn& column,
                                    int first, int last)
{
    const qelTextLayout layout = columnLayout(column);
    if (column.textBuffer == &text) {
        if (ColumnKeep* keep = textImage(column)) {
            const bool all = first <= 0 && last >= text.getLineCount() - 1;
            keep->textTexture.draw(
                coverage, all ? allLinesPasses(keep->text)
                              : lineRunPasses(keep->text, layout,
                                              glyphReach(*columnFont->getGlyphs()), first, last));
            return;
        }
    }
    const qelLineRange shown = visibleLines(layout, text.getLineCount());
    textRuns.clear();
    // Only lines both in the range and visible are read; shown.end is one past the last visible
    // line.
    for (int line = std::max(first, shown.first); line <= std::min(last, shown.end - 1); ++line) {
        const char* bytes = text.getLine(static_cast<uint32_t>(line));
        if (!bytes)
            continue;
        int cell = 0;
        // Cells count from the line's start at −xOffset against the view 0 to viewWidth. cell is
        // the first cell drawn, so the run starts at cell × charWidth − xOffset.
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

// Draws every line of the given text in the column's layout; a text other than the column's own
// always takes the run path.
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

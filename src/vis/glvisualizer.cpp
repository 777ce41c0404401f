/*
 * Draws the column display's frames. Each open column has a ColumnKeep holding its composed text
 * image, its cushion cells and the view snapshot they were composed for. render measures the
 * window and lets prepareColumns compose what changed, on worker threads while scrolled pictures
 * move in the back buffer. It then either redraws only the damaged rectangles over the last frame
 * or clears and draws every column. Cells go through the one-pass shader; a column that cannot go
 * that way is drawn directly. Each frame ends by writing a counter into one pixel's destination
 * alpha, which tells the next frame whether the back buffer still holds it.
 */
#include "vis/glvisualizer.h"

#include "applicationdata.h"
#include "blocktree.h"
#include "column.h"
#include "vars/appvartable.h"
#include "vis/cushiontextures.h"
#include "vis/damagerects.h"
#include "vis/glfont.h"
#include "vis/glrowcopy.h"
#include "vis/gltextdisplay.h"
#include "vis/overlaygeometry.h"

#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <tuple>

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

// The rectangles of the viewport white, as a clear leaves them.
void fillWhite(const std::vector<qelPixelRect>& rects)
{
    if (rects.empty())
        return;
    // Four corners per rectangle, each with x and y: 8 integers, drawn as one quad.
    std::vector<GLint> corners;
    corners.reserve(rects.size() * 8);
    for (const qelPixelRect& r : rects)
        corners.insert(corners.end(), {r.x0, r.y0, r.x1, r.y0, r.x1, r.y1, r.x0, r.y1});
    // Blending, stencil or texturing left on by an earlier pass would tint or mask the white; with
    // them off, each pixel simply becomes white.
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Pointer and count come from the one array.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_INT, 0, corners.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(corners.size() / 2));
    glPopClientAttrib();
}

// The pixel whose destination alpha carries the frame's mark: alpha shows nowhere, and every
// pass that blends with it writes it first.
const int markX = 0;
const int markY = 0;

} // namespace

// A null canvas leaves columnFont null; render then draws nothing.
qelGLVisualizer::qelGLVisualizer(qelGLTextDisplay* canvas)
    : canvas(canvas), colorProfile(&theAppData->colorProfile),
      columnFont(canvas ? &canvas->getColumnFont() : nullptr),
      columnControl(&theAppData->columnControl)
{
}

qelGLVisualizer::~qelGLVisualizer()
{
    // Without the context the objects go with it.
    if (canvas && canvas->isGLInitialised() && canvas->makeCurrent()) {
        // GL deletes act on the current context, hence the makeCurrent in the test. Every keep's
        // text texture goes first.
        dropKeeps(0);
        coverage.release();
        onePass.release();
        spotlightProgram.release();
    }
}

// Releases the text textures of keeps from index from onwards and shrinks the vector to from. With
// 5 keeps and from 3, keeps 3 and 4 go and 3 remain; from at or past the size changes nothing.
void qelGLVisualizer::dropKeeps(size_t from)
{
    for (size_t i = from; i < keeps.size(); ++i)
        keeps[i].textTexture.release();
    if (from < keeps.size())
        keeps.resize(from);
}

// Grows keeps so that the index exists. Growing may move the elements, so a reference or pointer
// from here lasts only while the vector does not grow. render sizes the vector to the column count
// first, so within a frame, calls for existing columns do not move it.
qelGLVisualizer::ColumnKeep& qelGLVisualizer::keepOf(int column)
{
    if (keeps.size() <= static_cast<size_t>(column))
        keeps.resize(static_cast<size_t>(column) + 1);
    return keeps[static_cast<size_t>(column)];
}

// A frame runs in this order: geometry, keeps sized to the columns, the FrameView and whether the
// last frame can be kept, composition, the drawing itself, then the record that the next frame
// compares with and the alpha mark.
void qelGLVisualizer::render()
{
    const int n = columnControl->getColumnCount();
    const int headerHeight = appVarTable.getInt("visColumnHeaderHeight");
    if (!canvas)
        return;
    int width = 0;
    int height = 0;
    canvas->GetClientSize(&width, &height);
    windowWidth = width;
    // A single column spans the whole client width. Several columns share the canvas's column
    // width and scroll as a row.
    if (n == 1) {
        columnWidth = width;
    } else {
        columnWidth = canvas->getColumnWidth();
    }
    areaHeight = height - headerHeight;
    // Keeps of columns that closed are of no use; their GL objects go at once. The others
    // are made before the columns are drawn.
    dropKeeps(static_cast<size_t>(std::max(0, n)));
    // This also adds empty keeps for new columns, so keepOf does not resize the vector during the
    // frame.
    keeps.resize(static_cast<size_t>(std::max(0, n)));
    // The state that a draw's code depends on may change after the first frames of a
    // window, so every frame without columns warms up again; it costs nothing once warm.
    if (n == 0 && width > 0 && height > 0)
        warmUp(width, height, headerHeight);
    const FrameView frame = frameView(width, height, headerHeight);
    // This is decided before composing, because prepareColumns needs to know whether scrolled
    // pictures are worth moving in the back buffer.
    const bool overLast = canDrawOverLastFrame(frame);
    prepareColumns(overLast);
    lastFrameKeepable = false;
    overlays.clear();
    // Cleared by any column that falls back to drawing outside the one-pass cells; a frame with
    // such a column is not drawn over later.
    frameKeepable = true;
    cellsQueued = 0;
    if (overLast) {
        drawOverLastFrame(height, headerHeight);
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (n > 0)
            drawWholeFrame(width, height, headerHeight);
    }
    lastFrame = frame;
    // The layout preview is drawn over everything, so a frame with it is never drawn over.
    lastFrameKeepable = frameKeepable && !frame.preview;
    // This frame's overlay rectangles become the next frame's damage, since that frame must paint
    // them over.
    lastOverlays.swap(overlays);
    markFrame(width, height);
}

// Runs every shader variant, the spotlight and the header drawing once on a window without
// columns. None of it shows: lastFrameKeepable is false, so render clears the whole window right
// after.
void qelGLVisualizer::warmUp(int width, int height, int headerHeight)
{
    // The frame after this draws from a cleared window.
    lastFrameKeepable = false;
    setViewport(0, 0, width, height);
    if (onePassReady()) {
        // The code depends on whether the texture's sides are powers of two; a column's
        // seldom are.
        qelTextImage blank;
        // 3 by 3 pixels with two counts each (even and odd lines) make 18 counts, all zero.
        blank.width = blank.height = 3;
        blank.counts.assign(18, 0);
        qelGLTextImage texture;
        texture.upload(blank);
        qelOnePassProgram::Overlay overlay;
        overlay.text = texture.getTexture();
        overlay.textAlpha = 0.5f;
        onePass.drawEveryKind(overlay);
        if (spotlightProgramReady())
            spotlightProgram.draw(qelBox{0.0f, 0.0f, 1.0f, 1.0f},
                                  qelSpotlightProgram::Text{texture.getTexture(), 3, 3});
        texture.release();
    }
    fillWhite({qelPixelRect{0, 0, 1, 1}});
    if (columnWidth <= 0 || headerHeight <= 0)
        return;
    setViewport(0, height - headerHeight, columnWidth, headerHeight);
    glColor3f(0.0f, 0.0f, 0.0f);
    drawColumnHeader(columnWidth, headerHeight, -1);
    drawHeaderName(headerShape(columnWidth, headerHeight), "A");
}

// Draws every column that overlaps the window, from a cleared buffer: the text area through its
// cells or the direct path, then focus and spotlight, then the header, flushing as the queued
// cells add up.
void qelGLVisualizer::drawWholeFrame(int width, int height, int headerHeight)
{
    const int n = columnControl->getColumnCount();
    const int textWidth = columnWidth - appVarTable.getInt("visColumnBorderWidth");
    for (int c = 0; c < n; ++c) {
        const int x = columnX(c);
        // Skips columns wholly outside the window. With column width 200 and a scroll of 450,
        // column 0 starts at -450 and is skipped, while column 2 starts at -50 and is drawn in
        // part.
        if (x < -columnWidth || x > width)
            continue;
        // A viewport without size draws nothing and is an error to GL.
        if (textWidth > 0 && areaHeight > 0) {
            setViewport(x, 0, textWidth, areaHeight);
            if (!drawColumnArea(c))
                frameKeepable = false;
            overlayRects(c, overlays);
            drawSpotlight(c);
        }
        if (columnWidth > 0 && headerHeight > 0)
            drawHeader(c, height, headerHeight);
        startRasterising();
    }
    // The layout preview is drawn only when both settings are on, over the whole window after all
    // columns.
    if (appVarTable.getBool("visColumnLayoutPreview") &&
        appVarTable.getBool("uiDisplayColumnLayout") && width > 0 && height > 0) {
        setViewport(0, 0, width, height);
        drawColumnLayoutPreview(width, height);
    }
}

void qelGLVisualizer::drawHeader(int column, int height, int headerHeight)
{
    setHeaderViewport(column, height, headerHeight);
    drawColumnHeader(columnWidth, headerHeight, column);
}

// Sets the column's header viewport at the window's top and its colour: the profile's selection
// colour when the column's file is in the selection, black otherwise.
void qelGLVisualizer::setHeaderViewport(int column, int height, int headerHeight)
{
    setViewport(columnX(column), height - headerHeight, columnWidth, headerHeight);
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (record && theAppData->selection.containsFile(record->fileNode)) {
        const qelColor* color = colorProfile->getSelectionColor();
        glColor3f(color->red, color->green, color->blue);
    } else {
        glColor3f(0.0f, 0.0f, 0.0f);
    }
}

// After a partial redraw, repaints the header outline's one-pixel reach into the area's top row.
// Only the stretches that the redrawn rectangles covered there are repainted; rectangles that do
// not touch that row need nothing.
void qelGLVisualizer::drawHeaderReach(int column, const std::vector<qelPixelRect>& redrawn,
                                      int height, int headerHeight)
{
    if (columnWidth <= 0 || headerHeight <= 0)
        return;
    // The stretches of the area's top row drawn again, each once.
    const qelPixelRect view = columnRect(column);
    std::vector<std::pair<int, int>> spans;
    for (const qelPixelRect& rect : redrawn)
        if (rect.y0 < view.y1 && rect.y1 >= view.y1 && rect.x0 < rect.x1)
            spans.emplace_back(rect.x0, rect.x1);
    if (spans.empty())
        return;
    // Sorting by start lets overlapping or touching stretches follow each other and merge below.
    // For example, (10,40), (30,60) and (80,90) become (10,60) and (80,90), each drawn once.
    std::sort(spans.begin(), spans.end());
    setHeaderViewport(column, height, headerHeight);
    glEnable(GL_SCISSOR_TEST);
    for (size_t i = 0; i < spans.size();) {
        int x0 = spans[i].first, x1 = spans[i].second;
        for (++i; i < spans.size() && spans[i].first <= x1; ++i)
            x1 = std::max(x1, spans[i].second);
        // One row high, in window pixels: the area's top row at view.y1 - 1. The outline drawn
        // outside it is cut away.
        glScissor(x0, view.y1 - 1, x1 - x0, 1);
        drawHeaderOutline(columnWidth, headerHeight);
    }
    glDisable(GL_SCISSOR_TEST);
}

// The partial path, taken when the back buffer still holds the last frame with the same geometry
// and change counts. Per column it redraws only the damage: where the last frame's and this
// frame's overlays lie, and, for a column whose cells changed by a scroll alone, the rows the
// shift left behind and the moved overlays.
void qelGLVisualizer::drawOverLastFrame(int height, int headerHeight)
{
    const int n = columnControl->getColumnCount();
    for (int c = 0; c < n; ++c)
        overlayRects(c, overlays);
    // What the overlays covered and will cover, from the columns' cells; then the overlays.
    // A column whose cells changed is drawn whole, unless a scroll alone moved it.
    std::vector<qelPixelRect> damage = lastOverlays;
    damage.insert(damage.end(), overlays.begin(), overlays.end());
    joinOverlappingRects(damage);
    std::vector<qelPixelRect> redrawn, shifted;
    for (int c = 0; c < n; ++c) {
        const qelPixelRect view = columnRect(c);
        if (view.isEmpty())
            continue;
        setViewport(view.x0, view.y0, view.x1 - view.x0, view.y1 - view.y0);
        const ColumnKeep& keep = keepOf(c);
        bool overCells = false;
        // The cells are unchanged and were last drawn through the one-pass cells, so the pixels
        // outside the damage are still right.
        if (keep.shown) {
            overCells = redrawDamage(c, damage, redrawn);
        } else if (!keep.shiftDamage.empty() && keep.inOnePass) {
            // shiftDamage is filled only when the picture was moved. This frame's overlays are
            // added because they will be drawn over it too.
            shifted = keep.shiftDamage;
            shifted.insert(shifted.end(), overlays.begin(), overlays.end());
            joinOverlappingRects(shifted);
            overCells = redrawDamage(c, shifted, redrawn);
        }
        // No partial redraw was possible, so the whole text area is drawn again and counts as
        // redrawn for the header's reach.
        if (!overCells) {
            redrawn.assign(1, view);
            if (!redrawColumnArea(c))
                frameKeepable = false;
        } else if (!drawFocus(c, true)) {
            // The focus could not go through the cells, so drawFocus drew the whole column
            // directly.
            frameKeepable = false;
            redrawn.assign(1, view);
        }
        drawSpotlight(c);
        // A whole frame draws the header after the column, and its smoothed outline reaches
        // a pixel into the area.
        drawHeaderReach(c, redrawn, height, headerHeight);
        startRasterising();
    }
}

// Clears and redraws each part of the damage inside the column under a scissor, drawing the
// column's whole cell set each time and letting the scissor cut it. It returns false, leaving
// shown false, when the cells cannot be drawn, so the caller draws the column whole.
bool qelGLVisualizer::redrawDamage(int column, const std::vector<qelPixelRect>& damage,
                                   std::vector<qelPixelRect>& redrawn)
{
    const qelPixelRect view = columnRect(column);
    ColumnKeep& keep = keepOf(column);
    redrawn.clear();
    keep.shown = true;
    glEnable(GL_SCISSOR_TEST);
    for (const qelPixelRect& rect : damage) {
        const qelPixelRect part = intersection(rect, view);
        if (part.isEmpty())
            continue;
        glScissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
        // White, as the whole frame starts, then the column's cells.
        glClear(GL_COLOR_BUFFER_BIT);
        redrawn.push_back(part);
        if (!drawCells(column, keep.cells, appVarTable.getFloat("visTextAlpha"))) {
            keep.shown = false;
            break;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    return keep.shown;
}

void qelGLVisualizer::shiftPictures()
{
    // All before anything is drawn: a copy waits for what GL was given before it.
    for (int c = 0; c < columnControl->getColumnCount(); ++c) {
        ColumnKeep& keep = keepOf(c);
        keep.shiftDamage.clear();
        if (keep.scrolledUp != 0)
            shiftPicture(c, keep.shiftDamage);
    }
}

// Copies the rows of the column's picture that stay visible to their place after a scroll of
// scrolledUp rows, then lists what must still be drawn: the rows the plan leaves to redraw and the
// last frame's overlays, which moved with the pixels. When nothing is copied, damage stays empty
// and drawOverLastFrame draws the column whole.
void qelGLVisualizer::shiftPicture(int column, std::vector<qelPixelRect>& damage)
{
    const qelPixelRect view = columnRect(column);
    // Only the columns of the window hold pixels to move.
    const qelPixelRect inWindow = intersection(view, qelPixelRect{0, 0, windowWidth, view.y1});
    const int by = keepOf(column).scrolledUp;
    const qelScrollShift plan = planScrollShift(view.y1 - view.y0, by);
    if (plan.bands.empty() || inWindow.isEmpty() ||
        !qelCopyBackBufferRows(inWindow.x0, inWindow.x1, view.y0, plan.bands))
        return;
    for (const qelRowSpan& rows : plan.redraw)
        damage.push_back(qelPixelRect{view.x0, view.y0 + rows.y0, view.x1, view.y0 + rows.y1});
    // An overlay at y 100..120 with by 30 is now at 130..150. It may reach past the view;
    // redrawDamage clips it.
    for (const qelPixelRect& rect : lastOverlays) {
        const qelPixelRect moved = intersection(rect, view);
        if (!moved.isEmpty())
            damage.push_back(qelPixelRect{moved.x0, moved.y0 + by, moved.x1, moved.y1 + by});
    }
}

void qelGLVisualizer::startRasterising()
{
    // A software renderer rasterises what it was given at a flush, on threads of its own:
    // then they work on these columns while the next are given. A flush has a cost of its
    // own, which a few cells do not repay.
    const size_t worthAFlush = 1500;
    // cellsQueued counts the quads from drawCells. With 600 cells per column, the flush comes
    // after the third column (1800), and then the count restarts.
    if (cellsQueued < worthAFlush)
        return;
    glFlush();
    cellsQueued = 0;
}

// A whole frame is needed when any of these differ: geometry, scroll, header font, or the column,
// selection and profile change counts. A preview or a last frame unfit to keep also means a whole
// frame. Only when none of these apply is the back buffer read.
bool qelGLVisualizer::canDrawOverLastFrame(const FrameView& frame)
{
    const FrameView& last = lastFrame;
    if (!lastFrameKeepable || frame.preview ||
        std::tie(frame.width, frame.height, frame.columnCount, frame.columnWidth, frame.textWidth,
                 frame.headerHeight, frame.horizontalScroll, frame.headerFontHeight,
                 frame.columnChanges, frame.selectionChanges, frame.profileChanges) !=
            std::tie(last.width, last.height, last.columnCount, last.columnWidth, last.textWidth,
                     last.headerHeight, last.horizontalScroll, last.headerFontHeight,
                     last.columnChanges, last.selectionChanges, last.profileChanges))
        return false;
    return lastFrameKept();
}

void qelGLVisualizer::markFrame(int width, int height)
{
    // Cycles through 1 to 254: 253 becomes 254, and 254 becomes 1, so the mark is never 0 or 255.
    // It advances even when nothing is written below, so the next check fails and that frame is
    // drawn whole.
    lastMark = lastMark % 254 + 1;
    if (width <= 0 || height <= 0)
        return;
    setViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_TEXTURE_2D);
    // Only alpha is written. With blending off, the pixel's 8-bit alpha becomes lastMark and its
    // colour stays as it is.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glColor4f(0.0f, 0.0f, 0.0f, static_cast<float>(lastMark) / 255.0f);
    glRecti(markX, markY, markX + 1, markY + 1);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// True only when the back buffer's mark pixel still carries the value written last, that is, when
// the buffer still holds the last frame. Reading the pixel waits for the drawing before it.
bool qelGLVisualizer::lastFrameKept()
{
    GLubyte alpha = 0;
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(markX, markY, 1, 1, GL_ALPHA, GL_UNSIGNED_BYTE, &alpha);
    return alpha == lastMark;
}

// A snapshot of everything that, if changed, rules out drawing over the last frame;
// canDrawOverLastFrame compares it field by field.
qelGLVisualizer::FrameView qelGLVisualizer::frameView(int width, int height,
                                                      int headerHeight) const
{
    FrameView frame;
    frame.width = width;
    frame.height = height;
    frame.columnCount = columnControl->getColumnCount();
    frame.columnWidth = columnWidth;
    frame.textWidth = columnWidth - appVarTable.getInt("visColumnBorderWidth");
    frame.headerHeight = headerHeight;
    frame.horizontalScroll = canvas->getHorizontalScroll();
    frame.headerFontHeight = canvas->getHeaderFont().getHeight();
    frame.columnChanges = columnControl->getChangeCount();
    frame.selectionChanges = theAppData->selection.getChangeCount();
    frame.profileChanges = colorProfile->getChangeCount();
    frame.preview = appVarTable.getBool("visColumnLayoutPreview") &&
                    appVarTable.getBool("uiDisplayColumnLayout");
    return frame;
}

// With width 200 and scroll 150, column 2 of several starts at x 250; a single column stays at 0.
int qelGLVisualizer::columnX(int column) const
{
    // With one column the content moves; with several the whole viewport does.
    return column * columnWidth -
           (columnControl->getColumnCount() == 1 ? 0 : canvas->getHorizontalScroll());
}

// The column's text area in window pixels, with y up from the bottom and without the border. It is
// empty when the column is outside the window or has no area.
qelPixelRect qelGLVisualizer::columnRect(int column) const
{
    const int x = columnX(column);
    const int textWidth = columnWidth - appVarTable.getInt("visColumnBorderWidth");
    // The frame leaves out a column wholly right or left of the window.
    if (x < -columnWidth || x > windowWidth || textWidth <= 0 || areaHeight <= 0)
        return qelPixelRect();
    return qelPixelRect{x, 0, x + textWidth, areaHeight};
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

// Records everything a column's composed picture was made from. prepareColumns compares it,
// through samePicture and sameText, with the snapshot stored when the column was composed.
qelColumnView qelGLVisualizer::columnView(const qelColumn& column) const
{
    qelColumnView view;
    view.column = &column;
    view.text = column.textBuffer;
    view.blocks = column.blockTree;
    view.layout = columnLayout(column);
    view.textAlpha = appVarTable.getFloat("visTextAlpha");
    view.fadeAlpha = appVarTable.getFloat("visStrucAlpha");
    view.bias = appVarTable.getFloat("visCushionBias");
    view.columnChanges = columnControl->getChangeCount();
    view.selectionChanges = theAppData->selection.getChangeCount();
    view.profileChanges = colorProfile->getChangeCount();
    view.textureBuilds = cushionTextureBuilds;
    return view;
}

// Returns the block under the pointer when appCursorMode is 2, the pointer is inside and that
// block belongs to this column's tree; otherwise it returns null.
const qelBlock* qelGLVisualizer::focusIn(int column) const
{
    const qelMouseViewData& pointer = theAppData->mouseViewData;
    if (appVarTable.getInt("appCursorMode") != 2 || !pointer.inside || !pointer.block)
        return nullptr;
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    return record && record->blockTree && record->blockTree->owns(pointer.block) ? pointer.block
                                                                                : nullptr;
}

// Adds the column's spotlight rectangle and the focus block's up to three rectangles, in window
// pixels and clipped to the column's text area. These are what the next frame must paint over.
void qelGLVisualizer::overlayRects(int column, std::vector<qelPixelRect>& rects)
{
    const qelPixelRect view = columnRect(column);
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (view.isEmpty() || !record)
        return;
    const auto add = [&](int x0, int y0, int x1, int y1) {
        const qelPixelRect part =
            intersection(qelPixelRect{view.x0 + x0, y0, view.x0 + x1, y1}, view);
        if (!part.isEmpty())
            rects.push_back(part);
    };
    qelSpotlight spot;
    if (spotIn(column, spot))
        add(static_cast<int>(spot.rect.x0), static_cast<int>(spot.rect.y0),
            static_cast<int>(spot.rect.x1), static_cast<int>(spot.rect.y1));
    // The shape's rectangles have y at their top edge and h going down, hence the range y - h to
    // y; rectangles with h 0 are left out.
    if (const qelBlock* focus = focusIn(column)) {
        const qelTextLayout layout = columnLayout(*record);
        const qelNodeShape shape =
            nodeRectangles(layout.xOffset, -layout.yOffset, layout.charWidth, layout.lineHeight,
                           blockExtent(*focus), layout.areaHeight);
        for (const qelRect* r : {&shape.first, &shape.middle, &shape.last})
            if (r->h > 0)
                add(r->x, r->y - r->h, r->x + r->w, r->y);
    }
}

// The shader is built at most once; after a failed build, drawing falls back to the direct path.
// The cushion textures must be built as well.
bool qelGLVisualizer::onePassReady()
{
    if (!onePassTried) {
        onePassTried = true;
        onePass.build();
    }
    return onePass.isBuilt() && cushionTexturesBuilt;
}

// Uses the cells when the column was composed for the one pass and they draw, otherwise the direct
// path; then draws the focus. Returns false when any part fell back, which keeps the frame from
// being drawn over later.
bool qelGLVisualizer::drawColumnArea(int column)
{
    ColumnKeep& keep = keepOf(column);
    keep.shown = keep.inOnePass &&
                 drawCells(column, keep.cells, appVarTable.getFloat("visTextAlpha"));
    if (!keep.shown)
        drawColumnDirectly(column, nullptr);
    return drawFocus(column, keep.shown);
}

// Draws the whole area over the last frame's pixels with no clear first: the cells are drawn, then
// the cells' blank background is painted white so nothing old shows. If the cells cannot be drawn,
// the area is cleared and drawn as in a whole frame.
bool qelGLVisualizer::redrawColumnArea(int column)
{
    ColumnKeep& keep = keepOf(column);
    if (!keep.inOnePass ||
        !drawCells(column, keep.cells, appVarTable.getFloat("visTextAlpha"))) {
        clearColumn(column);
        return drawColumnArea(column);
    }
    fillWhite(keep.cells.blankBackground());
    keep.shown = true;
    return drawFocus(column, true);
}

// Without a focus in the column, the result is what the area drawing gave. Otherwise the focus
// block is composed on its own and drawn over the cells. If that fails, the column is cleared and
// drawn directly with the focus, and false marks the frame as not to be drawn over.
bool qelGLVisualizer::drawFocus(int column, bool inOnePass)
{
    const qelBlock* focus = focusIn(column);
    if (!focus)
        return inOnePass;
    if (inOnePass && composeFocus(column, *focus) && drawCells(column, focusCells, 0.0f))
        return true;
    // The column again from a clear area, with the focus.
    keepOf(column).shown = false;
    clearColumn(column);
    drawColumnDirectly(column, focus);
    return false;
}

// Clears colour and stencil both, inside the column only, because the direct path enables the
// stencil.
void qelGLVisualizer::clearColumn(int column)
{
    const qelPixelRect view = columnRect(column);
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x0, view.y0, view.x1 - view.x0, view.y1 - view.y0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Decides per visible column whether its text image or its cells must be composed again, composes
// them in parallel, then uploads the new text images. A column's scroll is measured here from the
// old and new views, before the new view replaces the old one.
void qelGLVisualizer::prepareColumns(bool overLastFrame)
{
    struct Job
    {
        ColumnKeep* keep;
        const qelColumn* column;
        qelColumnView view;
        bool text;  // the text image to compose again
        bool cells; // the cells to compose again
    };
    std::vector<Job> jobs;
    const bool cellsReady = onePassReady();
    const bool textReady = textImagesReady();
    for (int c = 0; c < columnControl->getColumnCount(); ++c) {
        const qelColumn* column = columnControl->getColumn(static_cast<unsigned>(c));
        if (!column || columnRect(c).isEmpty())
            continue;
        ColumnKeep& keep = keepOf(c);
        const qelColumnView view = columnView(*column);
        const bool text = column->textBuffer && textReady &&
                          (!keep.textValid || !sameText(keep.textView, view));
        const bool cells = !keep.cellsValid || !samePicture(keep.view, view);
        if (text || cells)
            jobs.push_back(Job{&keep, column, view, text, cells && cellsReady});
        keep.scrolledUp = 0;
        keep.shiftDamage.clear();
        // The new view is stored even when the cells cannot be composed now. inOnePass false then
        // sends drawing to the direct path, and shown false keeps the next partial frame from
        // trusting the column's pixels.
        if (cells) {
            if (keep.shown)
                keep.scrolledUp = scrolledUpBy(keep.view, view);
            keep.view = view;
            keep.cellsValid = true;
            keep.inOnePass = false;
            keep.shown = false;
        }
    }
    const qelGlyphSet* glyphs = columnFont->getGlyphs();
    const auto compose = [&](const Job& job) {
        ColumnKeep& keep = *job.keep;
        const qelTextLayout& layout = job.view.layout;
        if (job.text)
            composeText(*glyphs, layout, *job.column->textBuffer, keep.text);
        // When the column has text, the cells need its text image; without it they are left
        // uncomposed and inOnePass stays false.
        if (!job.cells || (job.column->textBuffer && !textReady))
            return;
        keep.shapes.clear();
        keep.colors.clear();
        if (job.column->blockTree && job.column->blockTree->getRoot())
            chooseBlocks(*job.column->blockTree->getRoot(), *job.column, nullptr, layout,
                         keep.shapes, keep.colors);
        // The background shows white where the text does not darken it, as a cleared view
        // does.
        keep.inOnePass = keep.cells.compose(keep.shapes, keep.colors, job.view.bias,
                                            layout.viewWidth, layout.areaHeight,
                                            job.column->textBuffer ? &keep.text : nullptr, true,
                                            cushionRampsEndAtOne);
    };
    // Each job touches its own keep and reads the models, which stay as they are meanwhile.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Meanwhile the pictures of scrolled columns move in the back buffer.
    const bool scrolled = overLastFrame && std::any_of(keeps.begin(), keeps.end(),
                                                       [](const ColumnKeep& keep) {
                                                           return keep.scrolledUp != 0;
                                                       });
    // hardware_concurrency may return 0; the max with 1 keeps cores - 1 from wrapping below zero.
    composers.run(
        jobs.size(), cores - 1, [&](size_t i) { compose(jobs[i]); },
        scrolled ? std::function<void()>([this] { shiftPictures(); }) : nullptr);
    // The text textures are uploaded only after every job has run, from the finished images;
    // textView records what they show.
    for (const Job& job : jobs) {
        if (!job.text)
            continue;
        job.keep->textTexture.upload(job.keep->text);
        job.keep->textView = job.view;
        job.keep->textValid = true;
    }
}

// Draws the given cells with the column's text image through the one-pass shader. Returns false,
// with nothing drawn, when the column is gone, the shader is not ready, or the text image is
// missing or has a count above qelOnePassProgram::mostGlyphs.
bool qelGLVisualizer::drawCells(int column, const qelCushionCells& columnCells, float textAlpha)
{
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (!record || !onePassReady())
        return false;
    qelOnePassProgram::Overlay overlay;
    overlay.fade = appVarTable.getFloat("visStrucAlpha");
    if (record->textBuffer) {
        const ColumnKeep* keep = textImage(*record);
        if (!keep || keep->text.maxCount > qelOnePassProgram::mostGlyphs)
            return false;
        overlay.textAlpha = textAlpha;
        overlay.text = keep->textTexture.getTexture();
        overlay.textWidth = keep->text.width;
        overlay.textHeight = keep->text.height;
    }
    onePass.draw(columnCells, overlay);
    // Four vertices per cell, summed over every kind, feed startRasterising's flush count.
    for (int kind = 0; kind < qelCushionCells::kinds; ++kind)
        cellsQueued += columnCells.vertices(kind).size() / 4;
    return true;
}

// Composes the focus block alone into focusCells. Returns false when the block is hidden, its
// endLine comes before its startLine, it covers no area, or its column's text image is missing.
bool qelGLVisualizer::composeFocus(int column, const qelBlock& focus)
{
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    if (!record || !record->blockTree || !onePassReady())
        return false;
    const qelTextLayout layout = columnLayout(*record);
    const qelNodeShape shape =
        nodeRectangles(layout.xOffset, -layout.yOffset, layout.charWidth, layout.lineHeight,
                       blockExtent(focus), layout.areaHeight);
    if (!record->blockTree->isShown(focus) || focus.endLine < focus.startLine || !hasArea(shape))
        return false;
    // The focus block is the last drawn where it shows: its white cushion alone, with the
    // fade, and its text solid black, as drawing the column with it gives.
    const ColumnKeep* text = record->textBuffer ? textImage(*record) : nullptr;
    if (record->textBuffer && !text)
        return false;
    // The members shapes and colors are reused as the one-block input, so each call overwrites
    // them.
    shapes.assign(1, shape);
    colors.assign(1, qelColor(1.0f, 1.0f, 1.0f));
    return focusCells.compose(shapes, colors, appVarTable.getFloat("visCushionBias"),
                              layout.viewWidth, layout.areaHeight, text ? &text->text : nullptr,
                              false, cushionRampsEndAtOne);
}

// The path for columns that cannot go through the one-pass cells: blocks by walking the structure,
// then the fade, then the text, with the focus passed on.
void qelGLVisualizer::drawColumnDirectly(int column, const qelBlock* focus)
{
    const qelColumn* record = columnControl->getColumn(static_cast<unsigned>(column));
    // Test against the stencil without writing it.
    glEnable(GL_STENCIL_TEST);
    // With GL_ALWAYS every fragment passes, and GL_KEEP leaves the stencil values as they are.
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (record && record->blockTree && record->blockTree->getRoot())
        walkStructure(*record->blockTree->getRoot(), *record, focus);
    glDisable(GL_STENCIL_TEST);
    drawFade();
    if (record)
        drawTextPass(*record, focus);
}

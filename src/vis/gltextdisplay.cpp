/*
 * Runs the wxWidgets OpenGL canvas that shows the columns. It owns the GL context, the column and
 * header fonts and the visualizer, and it turns observer notices, paints, size changes and
 * scroll-bar events into frame requests. GL set-up waits for the first paint that can make the
 * context current; after that, render only asks frameRequest for a frame, and renderNow draws it
 * through initGL, a font rebuild when a height changed, and the visualizer. Geometry questions
 * build a qelColumnLayout from the client size, the fonts and the app variables, and pass it to
 * free functions. Scrolling keeps one vertical offset per column and one horizontal offset, clamps
 * them to the layout and mirrors them in the scroll bars.
 */
#include "vis/gltextdisplay.h"

#include "applicationdata.h"
#include "blocktree.h"
#include "syntaxdata.h"
#include "textbuffer.h"
#include "vars/appvartable.h"
#include "vis/cushiontextures.h"
#include "vis/glcheck.h"
#include "vis/glvisualizer.h"

#include <wx/dcclient.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

// Static, so every display shares it; qelGLVisualizer::spotIn draws no spotlight while it is
// false.
bool qelGLTextDisplay::spotlightVisible = false;
// Called after draw rebuilds the column font because appColumnZoom changed; while it is null,
// nothing is told.
void (*qelGLTextDisplay::zoomChanged)() = nullptr;

// The 8 alpha bits carry the spotlight's bump, which the overlay passes blend by GL_DST_ALPHA. The
// stencil bit is cleared by drawFrame on every frame it clears.
const int qelGLTextDisplay::attributeList[] = {
    WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_STENCIL_SIZE, 1, WX_GL_MIN_ALPHA, 8, 0};

wxBEGIN_EVENT_TABLE(qelGLTextDisplay, wxGLCanvas)
    EVT_SIZE(qelGLTextDisplay::onSize)
    EVT_PAINT(qelGLTextDisplay::onPaint)
    EVT_ERASE_BACKGROUND(qelGLTextDisplay::onEraseBackground)
    EVT_SCROLLWIN_TOP(qelGLTextDisplay::onScrollWin)
    EVT_SCROLLWIN_BOTTOM(qelGLTextDisplay::onScrollWin)
    EVT_SCROLLWIN_LINEUP(qelGLTextDisplay::onScrollWin)
    EVT_SCROLLWIN_LINEDOWN(qelGLTextDisplay::onScrollWin)
    EVT_SCROLLWIN_PAGEUP(qelGLTextDisplay::onScrollWin)
    EVT_SCROLLWIN_PAGEDOWN(qelGLTextDisplay::onScrollWin)
    EVT_SCROLLWIN_THUMBTRACK(qelGLTextDisplay::onScrollWin)
    EVT_SCROLLWIN_THUMBRELEASE(qelGLTextDisplay::onScrollWin)
wxEND_EVENT_TABLE()

qelGLTextDisplay::qelGLTextDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name,
                                   const int* attribList, const wxPalette& palette)
    : wxGLCanvas(parent, id, attribList, pos, size, style, name, palette),
      columns(&theAppData->columnControl), context(std::make_unique<wxGLContext>(this))
{
    setScrollbarRanges();
    // With true, any earlier visualizer is deleted; the destructor deletes the last one set.
    setVisualizer(new qelGLVisualizer(this), true);
    // Observes the columns, the colour profile, the selection and the pointer. update tells these
    // sources apart, and the destructor detaches from the same four.
    columns->attach(this);
    theAppData->colorProfile.attach(this);
    theAppData->selection.attach(this);
    theAppData->mouseViewData.attach(this);
    bindInput();
}

qelGLTextDisplay::~qelGLTextDisplay()
{
    delete visualizer;
    columns->detach(this);
    theAppData->colorProfile.detach(this);
    theAppData->selection.detach(this);
    theAppData->mouseViewData.detach(this);
    // The fonts and the cushion textures are deleted only if the context can still be made
    // current.
    tearDownGL();
}

void qelGLTextDisplay::update(qelIObservable* source, void*)
{
    // Every notice leads to at most one frame request. The only notices that request none are
    // pointer moves inside the canvas in cursor modes other than 1 and 2.
    qelMouseViewData& pointer = theAppData->mouseViewData;
    if (source == columns) {
        updateScrollbars();
        // The column under the pointer may have closed or moved: look again before the
        // frame, so that no frame draws a closed column's block.
        if (pointer.inside)
            hitTestPointer(pointer.x, pointer.y);
        render();
    } else if (source == &pointer) {
        // In the normal cursor a move inside changes nothing that is drawn.
        const int mode = appVarTable.getInt("appCursorMode");
        if (!pointer.inside || mode == 1 || mode == 2)
            render();
    } else {
        render();
    }
}

bool qelGLTextDisplay::hasContext() const
{
    return context && IsShownOnScreen();
}

bool qelGLTextDisplay::makeCurrent()
{
    return hasContext() && SetCurrent(*context);
}

void qelGLTextDisplay::render()
{
    // Does nothing before setUpGL. After it, the frame is requested rather than drawn here, and
    // renderNow draws it.
    if (glInitialised)
        frameRequest.request();
}

void qelGLTextDisplay::renderNow()
{
    // A pending request is cancelled first, since this frame covers it. Nothing is drawn before
    // set-up, or when the context cannot be made current.
    frameRequest.cancel();
    if (!glInitialised || !makeCurrent())
        return;
    drawFrame();
}

void qelGLTextDisplay::drawFrame()
{
    initGL();
    // Clears colour and stencil unless the visualizer draws over the last frame's pixels, which a
    // clear would erase.
    if (!visualizer || !visualizer->drawsOverLastFrame())
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    draw();
    glFlush();
    // The frame was drawn into the back buffer of the double-buffered context; the swap shows it.
    SwapBuffers();
    qelCheckGLErrors("qelGLTextDisplay frame");
}

void qelGLTextDisplay::draw()
{
    // Also a font killed for a rebuild, and a header height set while the context could not
    // be made current, are caught up here.
    const int zoom = appVarTable.getInt("appColumnZoom");
    // Example: when appColumnZoom goes from 16 to 20, 20 != 16, so the font is built at 20 and
    // zoomChanged runs; the next frame at zoom 20 skips both.
    if (zoom != columnFont.getHeight() || !columnFont.isBuilt()) {
        columnFont.create(zoom, this);
        if (zoomChanged)
            zoomChanged();
    }
    const int headerHeight = appVarTable.getInt("visColumnHeaderFontHeight");
    if (headerHeight != headerFont.getHeight() || !headerFont.isBuilt())
        headerFont.create(headerHeight, this);
    if (visualizer)
        visualizer->render();
}

bool qelGLTextDisplay::initGL()
{
    // The size is read before the context is made current, and then the projection is reset on
    // every frame and every size change.
    int width = 0, height = 0;
    GetClientSize(&width, &height);
    if (!makeCurrent())
        return false;
    // A viewport of no size is an error; an empty window still gets one pixel.
    width = std::max(1, width);
    height = std::max(1, height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Maps one unit to one pixel with the origin at the bottom left. Example: with a client area
    // of 800 by 600, (0, 0) is the bottom-left corner and (800, 600) is the top right.
    glOrtho(0, width, 0, height, -1, 9999);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_TEXTURE_2D);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
    glClearColor(1, 1, 1, 1);
    // Glyph bitmaps are packed bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return true;
}

void qelGLTextDisplay::setUpGL()
{
    buildCushionTextures();
    // Setting this first lets render, renderNow and onSize act. The fonts are then built at the
    // heights the app variables give.
    glInitialised = true;
    columnFont.create(appVarTable.getInt("appColumnZoom"), this);
    headerFont.create(appVarTable.getInt("visColumnHeaderFontHeight"), this);
    qelCheckGLErrors("qelGLTextDisplay set-up");
}

void qelGLTextDisplay::tearDownGL()
{
    if (!glInitialised)
        return;
    // Without a current context, the GL objects cannot be deleted here. The flags are still reset,
    // so the next paint that can make the context current runs setUpGL again and rebuilds
    // everything.
    if (makeCurrent()) {
        columnFont.kill();
        headerFont.kill();
        deleteCushionTextures();
    }
    // Whatever was not deleted goes with the context.
    cushionTexturesBuilt = false;
    glInitialised = false;
}

void qelGLTextDisplay::setVisualizer(qelIVisualizer* newVisualizer, bool deleteOld)
{
    if (visualizer && deleteOld)
        delete visualizer;
    // With deleteOld false, the old visualizer is not deleted here; the destructor deletes only
    // the one set last.
    visualizer = newVisualizer;
}

// A paint asks for a frame like any other change: GTK's overlay scroll bars repaint the
// canvas on every tick of their fading, many times in one pass of the event loop.
void qelGLTextDisplay::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this); // every paint handler needs one; GL draws, not the DC
    if (!makeCurrent())
        return;
    // The first paint that can make the context current does the set-up; every paint after that
    // only requests a frame.
    if (!glInitialised && initGL())
        setUpGL();
    render();
}

void qelGLTextDisplay::onSize(wxSizeEvent& event)
{
    // Skip lets wx go on handling the size. Before set-up, there is no viewport or scroll state to
    // adjust.
    event.Skip();
    if (!glInitialised)
        return;
    initGL();
    // A new client height changes the text area, so the offsets are clamped and the ranges of the
    // bars are set again.
    updateScrollbars();
}

// Left empty so that wx paints no background over the GL canvas.
void qelGLTextDisplay::onEraseBackground(wxEraseEvent&) {}

qelColumnLayout qelGLTextDisplay::getLayout() const
{
    qelColumnLayout layout;
    layout.columnCount = columns->getColumnCount();
    GetClientSize(&layout.clientWidth, &layout.clientHeight);
    layout.headerHeight = appVarTable.getInt("visColumnHeaderHeight");
    // Both values are at least 1, so the layout never sees a zero line height or cell width, even
    // before the fonts are built.
    layout.lineHeight = std::max(1, columnFont.getHeight());
    layout.charWidth = std::max(1, columnFont.getWidth());
    layout.columnWidthPercent = appVarTable.getInt("appColumnWidth");
    layout.minColumnWidth = appVarTable.getInt("visColumnMinWidth");
    layout.horizontalScroll = horizontalScroll;
    // The longest line is measured only when there is a single column; with several columns,
    // longestLine keeps the layout's default.
    if (layout.columnCount == 1) {
        const qelTextBuffer* text = getTextBuffer(0);
        const char* longest = text ? text->getLongestLine() : nullptr;
        layout.longestLine = longest ? static_cast<int>(std::strlen(longest)) : 0;
    }
    return layout;
}

int qelGLTextDisplay::getColumnWidth() const
{
    return qelColumnWidth(getLayout());
}

int qelGLTextDisplay::getTextAreaHeight() const
{
    return qelTextAreaHeight(getLayout());
}

int qelGLTextDisplay::getClientWidth() const
{
    return GetClientSize().GetWidth();
}

int qelGLTextDisplay::getTotalWidth() const
{
    return qelTotalWidth(getLayout());
}

int qelGLTextDisplay::getTextHeight(const qelColumn* column) const
{
    if (!column || !column->textBuffer)
        return 0;
    // Example: 120 lines with a 16-pixel font give a text height of 1920 pixels.
    return column->textBuffer->getLineCount() * std::max(1, columnFont.getHeight());
}

std::vector<qelColumnExtent> qelGLTextDisplay::columnExtents() const
{
    std::vector<qelColumnExtent> extents;
    for (int i = 0; i < columns->getColumnCount(); ++i) {
        const qelColumn* column = getColumn(i);
        extents.push_back({getTextHeight(column), column->verticalOffset});
    }
    return extents;
}

int qelGLTextDisplay::getVerticalExtent(int* maxOffset, int* maxRest) const
{
    return qelVerticalExtent(columnExtents(), getTextAreaHeight(), maxOffset, maxRest);
}

int qelGLTextDisplay::getVerticalRange() const
{
    return qelVerticalRange(columnExtents(), getTextAreaHeight());
}

qelColumn* qelGLTextDisplay::getColumn(int index) const
{
    // A negative index gives null without reaching columnControl, whose index is unsigned.
    return index < 0 ? nullptr : columns->getColumn(static_cast<unsigned>(index));
}

qelTextBuffer* qelGLTextDisplay::getTextBuffer(int index) const
{
    const qelColumn* column = getColumn(index);
    return column ? column->textBuffer : nullptr;
}

int qelGLTextDisplay::getColumnAt(int x) const
{
    return qelColumnAt(getLayout(), x);
}

int qelGLTextDisplay::getCharAt(int x, int* column) const
{
    return qelCharAt(getLayout(), x, column);
}

int qelGLTextDisplay::getLineAt(int x, int y) const
{
    std::vector<int> offsets;
    for (const qelColumnExtent& extent : columnExtents())
        offsets.push_back(extent.offset);
    return qelLineAt(getLayout(), offsets, x, y);
}

int qelGLTextDisplay::getLineInColumn(int y, const qelColumn* column) const
{
    return column ? qelLineInColumn(getLayout(), y, column->verticalOffset) : 0;
}

qelBlock* qelGLTextDisplay::getBlockAt(int index, int line, int character) const
{
    const qelColumn* column = getColumn(index);
    if (!column || !column->blockTree)
        return nullptr;
    return column->blockTree->findBlock(line + 1, character + 1);
}

int qelGLTextDisplay::getMaxLineCount() const
{
    int most = 0;
    // The loop stops at the first index for which getTextBuffer returns null: past the last
    // column, or at a column without a text buffer.
    for (int i = 0; const qelTextBuffer* text = getTextBuffer(i); ++i)
        most = std::max(most, text->getLineCount());
    return most;
}

// Works out everything about the pointer from a window position and also stores the column index
// in appCursorColumnIndex. It then notifies the pointer's observers, this display among them; its
// update may then request a frame.
void qelGLTextDisplay::hitTestPointer(int x, int y)
{
    int index = 0;
    const int character = getCharAt(x, &index);
    const int line = getLineAt(x, y);
    appVarTable.setInt("appCursorColumnIndex", index);
    const qelColumn* column = getColumn(index);
    qelMouseViewData& pointer = theAppData->mouseViewData;
    pointer.column = index;
    pointer.line = line;
    pointer.characterColumn = character;
    pointer.inside = true;
    pointer.x = x;
    pointer.y = y;
    pointer.textBuffer = column ? column->textBuffer : nullptr;
    pointer.block = getBlockAt(index, line, character);
    pointer.syntaxRoot = column && column->parsedFile ? column->parsedFile->getSyntaxRoot()
                                                      : nullptr;
    pointer.setChanged();
    pointer.notify();
}

void qelGLTextDisplay::setHorizontalScroll(int x)
{
    // The raw value is stored, then clamped together with every column's offset.
    horizontalScroll = x;
    clampScrollOffsets();
}

void qelGLTextDisplay::scrollColumn(qelColumn* column, int delta)
{
    if (!column)
        return;
    // Example: an offset of 100 with a delta of -160 gives -60, which clampColumnScroll then
    // passes through qelClampedOffset.
    column->verticalOffset += delta;
    clampColumnScroll(column);
}

void qelGLTextDisplay::scrollAllColumns(int delta)
{
    for (int i = 0; i < columns->getColumnCount(); ++i)
        scrollColumn(getColumn(i), delta);
    // The bars are set once, after every column has moved.
    updateScrollbars();
}

void qelGLTextDisplay::clampColumnScroll(qelColumn* column)
{
    if (column)
        column->verticalOffset =
            qelClampedOffset(column->verticalOffset, getTextHeight(column), getTextAreaHeight());
}

void qelGLTextDisplay::clampScrollOffsets()
{
    for (int i = 0; i < columns->getColumnCount(); ++i)
        clampColumnScroll(getColumn(i));
    horizontalScroll = qelClampedHorizontalScroll(getLayout());
}

void qelGLTextDisplay::setScrollbarRanges()
{
    applyScrollbars(false);
}

void qelGLTextDisplay::updateScrollbars()
{
    applyScrollbars(true);
}

void qelGLTextDisplay::applyScrollbars(bool clampFirst)
{
    // A size event raised while the bars are being set only records that the size changed; the
    // loop that is already running sees the flag and goes round again.
    if (settingScrollbars) {
        sizeChangedMeanwhile = true;
        return;
    }
    settingScrollbars = true;
    // Showing or hiding a scroll bar changes the client size, and may send a size event
    // while the bars are being set: go again with the new size, a few times at most.
    for (int pass = 0; pass < 4; ++pass) {
        sizeChangedMeanwhile = false;
        const wxSize size = GetClientSize();
        if (clampFirst)
            clampScrollOffsets();
        const std::vector<qelColumnExtent> extents = columnExtents();
        const int area = getTextAreaHeight();
        const qelScrollbarSetting vertical = qelVerticalScrollbar(extents, area);
        // The stored position changes only when there is something to scroll. onScrollWin measures
        // thumb moves from it.
        if (qelVerticalRange(extents, area) != 0)
            verticalScrollPos = vertical.position;
        SetScrollbar(wxVERTICAL, vertical.position, vertical.thumb, vertical.range,
                     vertical.refresh);
        const qelScrollbarSetting horizontal = qelHorizontalScrollbar(getLayout());
        SetScrollbar(wxHORIZONTAL, horizontal.position, horizontal.thumb, horizontal.range,
                     horizontal.refresh);
        // After clamping, the horizontal bar is moved to the clamped offset when it shows another
        // one.
        if (clampFirst && GetScrollPos(wxHORIZONTAL) != horizontalScroll)
            SetScrollPos(wxHORIZONTAL, horizontalScroll, true);
        // The loop stops once no size event arrived and the client size held. Otherwise the next
        // pass clamps with the new size.
        if (!sizeChangedMeanwhile && GetClientSize() == size)
            break;
        clampFirst = true;
    }
    settingScrollbars = false;
}

void qelGLTextDisplay::scrollHorizontally(int x)
{
    setHorizontalScroll(x);
    SetScrollPos(wxHORIZONTAL, horizontalScroll, true);
}

void qelGLTextDisplay::onScrollWin(wxScrollWinEvent& event)
{
    const wxEventType type = event.GetEventType();
    // Track and release both set the offsets from the thumb. Track also turns the column-layout
    // preview on, and release turns it off.
    const bool thumb = type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE;
    if (type == wxEVT_SCROLLWIN_THUMBTRACK)
        appVarTable.setBool("visColumnLayoutPreview", true);
    else if (type == wxEVT_SCROLLWIN_THUMBRELEASE)
        appVarTable.setBool("visColumnLayoutPreview", false);

    const qelColumnLayout layout = getLayout();
    // A page is the text area less one line, so one line stays in view across a page. Example: a
    // 600-pixel area with 16-pixel lines pages by 584 pixels. A horizontal page is likewise the
    // client width less one cell.
    const int page = qelTextAreaHeight(layout) - layout.lineHeight;
    const int hs = horizontalScroll;
    const int widePage = layout.clientWidth - layout.charWidth;
    if (event.GetOrientation() == wxVERTICAL) {
        if (type == wxEVT_SCROLLWIN_PAGEUP) {
            scrollAllColumns(-page);
        } else if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
            scrollAllColumns(page);
        } else if (type == wxEVT_SCROLLWIN_LINEUP) {
            scrollAllColumns(-layout.lineHeight);
        } else if (type == wxEVT_SCROLLWIN_LINEDOWN) {
            scrollAllColumns(layout.lineHeight);
        } else if (type == wxEVT_SCROLLWIN_TOP || type == wxEVT_SCROLLWIN_BOTTOM) {
            // Top sets every offset to 0, and bottom sets it to the column's full text height;
            // updateScrollbars then clamps each one.
            for (int i = 0; i < columns->getColumnCount(); ++i) {
                qelColumn* column = getColumn(i);
                column->verticalOffset =
                    type == wxEVT_SCROLLWIN_TOP ? 0 : getTextHeight(column);
            }
            updateScrollbars();
        } else if (thumb) {
            // The thumb scrolls every column by its distance from the last position the bar was
            // given, so columns at different offsets keep their spacing.
            scrollAllColumns(event.GetPosition() - verticalScrollPos);
        }
    } else {
        if (type == wxEVT_SCROLLWIN_PAGEUP)
            scrollHorizontally(hs - widePage);
        else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
            scrollHorizontally(hs + widePage);
        else if (type == wxEVT_SCROLLWIN_LINEUP)
            scrollHorizontally(hs - layout.charWidth);
        else if (type == wxEVT_SCROLLWIN_LINEDOWN)
            scrollHorizontally(hs + layout.charWidth);
        else if (type == wxEVT_SCROLLWIN_TOP)
            scrollHorizontally(0);
        else if (type == wxEVT_SCROLLWIN_BOTTOM)
            scrollHorizontally(qelTotalWidth(layout));
        else if (thumb) {
            // The bar keeps the position as the user left it.
            setHorizontalScroll(event.GetPosition());
            SetScrollPos(wxHORIZONTAL, event.GetPosition(), true);
        }
    }
    // Every scroll event asks for a frame, even one that changed nothing.
    render();
}

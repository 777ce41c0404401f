#ifndef RAVO_VIS_GLTEXTDISPLAY_H
#define RAVO_VIS_GLTEXTDISPLAY_H

#include "gui/deferredupdate.h"
#include "observable.h"
#include "vis/columngeometry.h"
#include "vis/glfont.h"

#include <wx/glcanvas.h>

#include <climits>
#include <memory>

struct qelBlock;
struct qelColumn;
class qelColumnControl;
class qelIVisualizer;
class qelQuery;
class qelTextBuffer;
class wxMenu;
struct xml_file_node_s;

// The OpenGL window that shows every open column side by side below a header row. It
// observes the column control, the colour profile, the selection and the pointer record and
// draws a new frame when one of them changes: changes ask for a frame, and one frame is
// drawn per pass of the event loop. Nothing is drawn before the first paint has set up GL.
class qelGLTextDisplay : public wxGLCanvas, public qelIObserver
{
public:
    // The pixel format: true colour, double-buffered, a stencil bit and 8 bits of
    // destination alpha, no depth buffer.
    static const int attributeList[];
    // Keys as character events, and the two scroll bars.
    static const long windowStyle = wxWANTS_CHARS | wxHSCROLL | wxVSCROLL;
    // Whether the spotlight is drawn: set while the pointer moves over the canvas in the
    // spotlight mode, cleared when it leaves.
    static bool spotlightVisible;
    // Called after every change of the line height that the canvas makes or catches up
    // with, so that a control showing the zoom can follow; null calls nothing.
    static void (*zoomChanged)();

    // All arguments go to the toolkit canvas unchanged; the GL context is made here.
    qelGLTextDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style, const wxString& name, const int* attribList,
                     const wxPalette& palette);
    ~qelGLTextDisplay() override;

    void update(qelIObservable* source, void* argument) override;

    // Asks for a frame of the current state; it is drawn once at the next pass of the event
    // loop however often it is asked. Nothing before the first paint.
    void render();
    // Draws the current state now, outside a paint event (what render leads to); nothing
    // before the first paint.
    void renderNow();
    // The drawing step of paint and render: brings the fonts to their heights, then the
    // renderer.
    void draw();
    // Viewport and projection over the client area (one unit per pixel, origin at the lower
    // left) and the fixed GL state; false when the canvas has no GL context.
    bool initGL();
    // Installs the renderer that draw calls, deleting the old one when asked.
    void setVisualizer(qelIVisualizer* newVisualizer, bool deleteOld);
    qelIVisualizer* getVisualizer() const { return visualizer; }

    qelHeaderFont& getHeaderFont() { return headerFont; }
    qelColumnFont& getColumnFont() { return columnFont; }

    // The GL context exists and the window is on screen, so that it can be made current.
    bool hasContext() const;
    // Makes the canvas's context current; false when it has none.
    bool makeCurrent();
    bool isGLInitialised() const { return glInitialised; }

    // Geometry, in window pixels with y growing downwards from the top of the client area.
    int getColumnWidth() const;
    int getTextAreaHeight() const;
    int getClientWidth() const;
    int getTotalWidth() const;
    int getTextHeight(const qelColumn* column) const;
    int getVerticalExtent(int* maxOffset, int* maxRest) const;
    int getVerticalRange() const;
    // The column at the index; null when there is none (negative indices included).
    qelColumn* getColumn(int index) const;
    qelTextBuffer* getTextBuffer(int index) const;
    int getColumnAt(int x) const;
    int getCharAt(int x, int* column) const;
    int getLineAt(int x, int y) const;
    int getLineInColumn(int y, const qelColumn* column) const;
    // The deepest visible block under the 0-based position; null when none.
    qelBlock* getBlockAt(int column, int line, int character) const;
    // The most lines that a column's text has, over the columns up to the first one without
    // a text.
    int getMaxLineCount() const;
    // The same numbers as plain data, for code that lays out many things at once.
    qelColumnLayout getLayout() const;

    // Scrolling. Offsets are pixels of text above the text area (per column) and of the
    // columns left of the client area (shared).
    int getHorizontalScroll() const { return horizontalScroll; }
    // Sets and clamps; the scroll bars stay.
    void setHorizontalScroll(int x);
    void scrollColumn(qelColumn* column, int delta);
    void scrollAllColumns(int delta);
    void clampColumnScroll(qelColumn* column);
    void clampScrollOffsets();
    void setScrollbarRanges();
    // Clamps every offset, then sets both scroll bars.
    void updateScrollbars();

    // The hit test at a window position: fills the pointer record (inside) and
    // appCursorColumnIndex, then notifies.
    void hitTestPointer(int x, int y);

protected:
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onEraseBackground(wxEraseEvent& event);
    void onScrollWin(wxScrollWinEvent& event);

private:
    // One pass of scroll-bar setting; re-entered size events ask for another pass.
    void applyScrollbars(bool clampFirst);
    void setUpGL();
    void tearDownGL();
    void drawFrame();
    std::vector<qelColumnExtent> columnExtents() const;
    void scrollHorizontally(int x);

    bool glInitialised = false;
    int horizontalScroll = 0;
    qelIVisualizer* visualizer = nullptr; // owned
    int verticalScrollPos = 0;
    qelColumnControl* columns;
    qelHeaderFont headerFont;
    qelColumnFont columnFont;

    std::unique_ptr<wxGLContext> context;
    qelDeferredUpdate frameRequest{*this, [this] { renderNow(); }};
    bool settingScrollbars = false;
    bool sizeChangedMeanwhile = false;

    // Pointer, keys and popup menus (canvasinput.cpp, canvasmenus.cpp).
public:
    // Changes the line height by step pixels; the columns stay where they are.
    void zoom(int step);
    // Changes the line height by step pixels keeping the text line under window y in place
    // in every column.
    void zoomAt(int y, int step);
    // The pointer moved to (x, y): the pointer record follows.
    void onMotion(int x, int y);
    // Build and show a popup menu at the client position; they return once the menu has
    // closed and its command has run.
    void showColumnMenu(int x, int y);
    void showQueryMenu(int x, int y);
    // Runs the query on the selection, or on what the menu was opened on when nothing is
    // selected, and makes its result the selection.
    void runQuery(const qelQuery* query);

protected:
    void onMouse(wxMouseEvent& event);
    void onMotionEvent(wxMouseEvent& event);
    void onEnter(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);
    void onMouseWheel(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onRightDown(wxMouseEvent& event);
    void onRightUp(wxMouseEvent& event);
    void onChar(wxKeyEvent& event);
    void onCloseColumn(wxCommandEvent& event);
    void onCloseAll(wxCommandEvent& event);
    void onCloseSelected(wxCommandEvent& event);
    void onQueryMenu(wxCommandEvent& event);

private:
    void bindInput();
    void onRightDrag(int x, int y);
    void publishClick(int column, bool wholeColumn, const qelBlock* block);
    // Builds the column font at the height, when GL is set up, stores the zoom and calls
    // zoomChanged.
    void setZoom(int height);
    // Shows the menu, then forgets what it was built for.
    void popUp(wxMenu& menu, int x, int y);

    // Where the right button went down or the last right drag left it; outside the window
    // until the first press, so that a release without a press is no click.
    int lastMouseX = INT_MIN;
    int lastMouseY = INT_MIN;
    bool rightDragScrolled = false;
    // What the open popup offers: entry k is the query of id ID_QUERY_FIRST + k.
    std::vector<const qelQuery*> menuQueries;
    const qelBlock* clickedBlock = nullptr;
    const xml_file_node_s* clickedFile = nullptr;

    wxDECLARE_EVENT_TABLE();
};

#endif

#include "vis/gltextdisplay.h"

#include "applicationdata.h"
#include "blocktree.h"
#include "gui/toolkitsignals.h"
#include "queries/querytable.h"
#include "vars/appvartable.h"
#include "vis/canvasmenuids.h"
#include "vis/canvasseams.h"
#include "vis/pointerrules.h"

void qelGLTextDisplay::bindInput()
{
    static const wxEventTypeTag<wxMouseEvent> mouseEvents[] = {
        wxEVT_LEFT_DOWN,     wxEVT_LEFT_UP,      wxEVT_MIDDLE_DOWN,  wxEVT_MIDDLE_UP,
        wxEVT_RIGHT_DOWN,    wxEVT_RIGHT_UP,     wxEVT_MOTION,       wxEVT_LEFT_DCLICK,
        wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DCLICK, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW,
        wxEVT_MOUSEWHEEL};
    for (const auto& type : mouseEvents)
        Bind(type, &qelGLTextDisplay::onMouse, this);
    Bind(wxEVT_CHAR, &qelGLTextDisplay::onChar, this);
    // The keys that the canvas does not use go on to the menus' shortcuts only, not to the
    // bindings of GTK's scrolled window around it: Home and End would scroll it.
    qelStopKeyScrolling(GetHandle());
    Bind(wxEVT_MENU, &qelGLTextDisplay::onCloseColumn, this, ID_CLOSE_COLUMN);
    Bind(wxEVT_MENU, &qelGLTextDisplay::onCloseAll, this, ID_CLOSE_ALL_COLUMNS);
    Bind(wxEVT_MENU, &qelGLTextDisplay::onCloseSelected, this, ID_CLOSE_SELECTED_COLUMNS);
    // Once for every id a query menu can hold; the main window uses the same numbers.
    Bind(wxEVT_MENU, &qelGLTextDisplay::onQueryMenu, this, ID_QUERY_FIRST,
         ID_QUERY_FIRST + QUERY_COUNT - 1);
}

// No mouse event goes further: the canvas is the only one to act on them.
void qelGLTextDisplay::onMouse(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ENTER_WINDOW)
        onEnter(event);
    else if (type == wxEVT_LEAVE_WINDOW)
        onLeave(event);
    else if (type == wxEVT_MOTION)
        onMotionEvent(event);
    else if (type == wxEVT_MOUSEWHEEL)
        onMouseWheel(event);
    else if (type == wxEVT_LEFT_UP)
        onLeftUp(event);
    else if (type == wxEVT_RIGHT_UP)
        onRightUp(event);
    else if (type == wxEVT_RIGHT_DOWN)
        onRightDown(event);
    if (type == wxEVT_MOTION && event.RightIsDown())
        onRightDrag(event.GetX(), event.GetY());
}

void qelGLTextDisplay::onMotionEvent(wxMouseEvent& event)
{
    onMotion(event.GetX(), event.GetY());
}

void qelGLTextDisplay::onMotion(int x, int y)
{
    hitTestPointer(x, y);
    // After the notification: the first frame after entering still shows no spotlight.
    if (appVarTable.getInt("appCursorMode") == 1)
        spotlightVisible = true;
}

void qelGLTextDisplay::onEnter(wxMouseEvent& event)
{
    if (appVarTable.getBool("appVisMouseEnterFocus"))
        SetFocus();
    onMotion(event.GetX(), event.GetY());
}

void qelGLTextDisplay::onLeave(wxMouseEvent&)
{
    spotlightVisible = false;
    appVarTable.setBool("visColumnLayoutPreview", false);
    qelMouseViewData& pointer = theAppData->mouseViewData;
    if (pointer.inside) {
        pointer.inside = false;
        pointer.setChanged();
        pointer.notify();
    }
    appVarTable.setInt("appCursorColumnIndex", -1);
    render();
}

// The text follows the pointer, in the column under the previous position.
void qelGLTextDisplay::onRightDrag(int x, int y)
{
    appVarTable.setBool("visColumnLayoutPreview", true);
    // Held down outside and dragged in: nothing to measure from yet.
    if (lastMouseX != INT_MIN) {
        const int dy = lastMouseY - y;
        qelColumn* column = getColumn(getColumnAt(lastMouseX));
        if (column && dy != 0) {
            rightDragScrolled = true;
            scrollColumn(column, dy);
            updateScrollbars();
            render();
        }
    }
    lastMouseX = x;
    lastMouseY = y;
}

// Wheel positions are client coordinates already.
void qelGLTextDisplay::onMouseWheel(wxMouseEvent& event)
{
    zoomAt(event.GetY(), qelWheelStep(event.GetWheelRotation(), event.GetWheelDelta()));
}

void qelGLTextDisplay::zoom(int step)
{
    int height;
    if (qelZoomedHeight(appVarTable.getInt("appColumnZoom"), step, columnFont.getHeight(), &height))
        setZoom(height);
}

void qelGLTextDisplay::setZoom(int height)
{
    // Before the first paint there is no font to build: the paint builds it at this height.
    if (glInitialised && makeCurrent())
        columnFont.create(height, this);
    appVarTable.setInt("appColumnZoom", height);
    if (zoomChanged)
        zoomChanged();
}

void qelGLTextDisplay::zoomAt(int y, int step)
{
    std::vector<int> lines;
    for (int i = 0; i < columns->getColumnCount(); ++i)
        lines.push_back(getLineInColumn(y, getColumn(i)));
    int height;
    if (!qelZoomedHeight(appVarTable.getInt("appColumnZoom"), step, columnFont.getHeight(),
                         &height))
        return;
    setZoom(height);
    if (!glInitialised)
        return;
    const int headerHeight = appVarTable.getInt("visColumnHeaderHeight");
    for (int i = 0; i < columns->getColumnCount(); ++i) {
        qelColumn* column = getColumn(i);
        column->verticalOffset =
            qelOffsetKeepingLine(lines[static_cast<size_t>(i)], y, headerHeight, height);
        clampColumnScroll(column);
    }
    updateScrollbars();
    render();
}

void qelGLTextDisplay::onLeftUp(wxMouseEvent& event)
{
    SetFocus();
    const int x = event.GetX();
    const int y = event.GetY();
    if (columns->getColumnCount() == 0)
        return;
    qelSelection& selection = theAppData->selection;
    if (y <= appVarTable.getInt("visColumnHeaderHeight")) {
        const int index = getColumnAt(x);
        const qelColumn* column = getColumn(index);
        if (!column)
            return;
        if (column->fileNode)
            selection.toggleFile(column->fileNode);
        publishClick(index, true, nullptr);
        return;
    }
    int index;
    const int character = getCharAt(x, &index);
    const qelBlock* block = getBlockAt(index, getLineAt(x, y), character);
    publishClick(index, false, block);
    if (block && block->node)
        selection.toggleSyntaxNode(block->node);
    else
        selection.clear();
}

void qelGLTextDisplay::onRightDown(wxMouseEvent& event)
{
    lastMouseX = event.GetX();
    lastMouseY = event.GetY();
}

void qelGLTextDisplay::onRightUp(wxMouseEvent& event)
{
    SetFocus();
    appVarTable.setBool("visColumnLayoutPreview", false);
    const int x = event.GetX();
    const int y = event.GetY();
    const qelRightRelease action = qelRightReleaseAction(
        x, y, lastMouseX, lastMouseY, appVarTable.getInt("visColumnHeaderHeight"),
        columns->getColumnCount(), rightDragScrolled);
    if (action == qelRightRelease::COLUMN_MENU) {
        showColumnMenu(x, y);
        // The menu may have closed this column.
        const int index = getColumnAt(x);
        if (getColumn(index))
            publishClick(index, true, nullptr);
    } else if (action == qelRightRelease::QUERY_MENU) {
        showQueryMenu(x, y);
        int index;
        const int character = getCharAt(x, &index);
        publishClick(index, false, getBlockAt(index, getLineAt(x, y), character));
    }
    rightDragScrolled = false;
}

void qelGLTextDisplay::publishClick(int column, bool wholeColumn, const qelBlock* block)
{
    qelColumnSelection& click = theAppData->columnSelection;
    click.column = column;
    click.wholeColumn = wholeColumn;
    click.block = block;
    click.setChanged();
    click.notify();
}

// The key's own position is not used: the keys act on the column under the pointer.
void qelGLTextDisplay::onChar(wxKeyEvent& event)
{
    const int pointerX = ScreenToClient(canvasSeams().pointerOnScreen()).x;
    qelColumn* target = getColumn(getColumnAt(pointerX));
    const qelColumnLayout layout = getLayout();
    const qelKeyAction action = qelActionOfKey(event.GetKeyCode(), qelTextAreaHeight(layout),
                                               layout.lineHeight, layout.charWidth);
    switch (action.kind) {
    case qelKeyAction::SCROLL_VERTICAL:
        if (appVarTable.getBool("appVisKeyEventMouseColumn"))
            scrollColumn(target, action.delta);
        else
            scrollAllColumns(action.delta);
        updateScrollbars();
        render();
        break;
    case qelKeyAction::SCROLL_HORIZONTAL:
        scrollHorizontally(horizontalScroll + action.delta);
        render();
        break;
    case qelKeyAction::CLEAR_SELECTION:
        theAppData->selection.clear();
        break;
    case qelKeyAction::NONE:
        // On to the menus' accelerators, which GTK tries after the focused window.
        event.Skip();
        break;
    }
}

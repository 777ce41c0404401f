/*
 * The canvas's pointer, wheel and key rules, written as plain integer functions. The only toolkit
 * dependency is wxWidgets' key-code constants. Each function only returns a decision, and the
 * caller applies it to the canvas.
 */
#include "vis/pointerrules.h"

#include <wx/defs.h>

int qelWheelStep(int rotation, int delta)
{
    // Integer division truncates toward zero, so rotation 60 with delta 120 gives 0 notches and
    // rotation -240 gives -2. A non-positive delta returns before the division could divide by
    // zero.
    return delta > 0 ? rotation / delta : 0;
}

bool qelZoomedHeight(int zoom, int step, int fontHeight, int* height)
{
    int zoomed = zoom + step;
    // For example, zoom 2 and step -3 give -1, which is raised to 1, unless the font already shows
    // at height 1, in which case nothing changes.
    if (zoomed < 1) {
        if (fontHeight == 1)
            return false;
        zoomed = 1;
    }
    *height = zoomed;
    return true;
}

int qelOffsetKeepingLine(int line, int y, int headerHeight, int lineHeight)
{
    return line * lineHeight - y + headerHeight + lineHeight / 2;
}

qelRightRelease qelRightReleaseAction(int x, int y, int lastX, int lastY, int headerHeight,
                                      int columnCount, bool dragScrolled)
{
    bool atLastPosition = x == lastX && y == lastY;
    // Any movement since the press or the last drag step means the release is not a click.
    if (!atLastPosition)
        return qelRightRelease::NOTHING;
    if (y <= headerHeight && columnCount > 0)
        return qelRightRelease::COLUMN_MENU;
    return dragScrolled ? qelRightRelease::NOTHING : qelRightRelease::QUERY_MENU;
}

qelKeyAction qelActionOfKey(int keyCode, int textAreaHeight, int lineHeight, int charWidth)
{
    // A page is the text area less one line, so a 400-pixel area with 16-pixel lines scrolls 384
    // pixels and one line of the old page stays in view.
    int page = textAreaHeight - lineHeight;
    switch (keyCode) {
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return {qelKeyAction::SCROLL_VERTICAL, -page};
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return {qelKeyAction::SCROLL_VERTICAL, page};
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return {qelKeyAction::SCROLL_VERTICAL, -lineHeight};
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return {qelKeyAction::SCROLL_VERTICAL, lineHeight};
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return {qelKeyAction::SCROLL_HORIZONTAL, -charWidth};
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return {qelKeyAction::SCROLL_HORIZONTAL, charWidth};
    case WXK_ESCAPE:
        return {qelKeyAction::CLEAR_SELECTION, 0};
    default:
        return {qelKeyAction::NONE, 0};
    }
}

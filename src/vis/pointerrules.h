#ifndef RAVO_VIS_POINTERRULES_H
#define RAVO_VIS_POINTERRULES_H

// The canvas's rules for pointer, wheel and keys as plain arithmetic: no window, no GL.

// Notches of one wheel event: rotation / delta, truncated toward zero. Touchpads send
// fractions of a notch (zero notches) and horizontal wheel events; both count the same way.
// A delta of zero or less gives no notch.
int qelWheelStep(int rotation, int delta);

// The line height after a zoom by step from zoom: at least 1. False when the text already
// shows at height 1 (fontHeight) and the step would take it lower: then nothing changes.
bool qelZoomedHeight(int zoom, int step, int fontHeight, int* height);

// The offset that keeps the line under window y after a zoom to lineHeight, with y half a
// line (truncated) below the top of that line.
int qelOffsetKeepingLine(int line, int y, int headerHeight, int lineHeight);

// What a right-button release does.
enum class qelRightRelease
{
    NOTHING,
    COLUMN_MENU, // on a header, at the press (or last drag) position
    QUERY_MENU   // anywhere else at that position, unless a drag scrolled a column
};

// A release is a click when it happens where the button went down or where the last drag
// step left it; with no column open the header row has no menu of its own.
qelRightRelease qelRightReleaseAction(int x, int y, int lastX, int lastY, int headerHeight,
                                      int columnCount, bool dragScrolled);

// What a key does to the canvas.
struct qelKeyAction
{
    enum Kind
    {
        NONE,
        SCROLL_VERTICAL,   // delta pixels, the target column or all columns
        SCROLL_HORIZONTAL, // delta pixels, all columns
        CLEAR_SELECTION
    };
    Kind kind;
    int delta;
};

// The action of a key code: pages leave one line of overlap, arrows move by one line or one
// character.
qelKeyAction qelActionOfKey(int keyCode, int textAreaHeight, int lineHeight, int charWidth);

#endif

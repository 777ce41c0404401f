/*
 * Table-driven tests of the pure functions that turn pointer and key input into canvas actions. A
 * wheel rotation becomes a notch count, a notch becomes a new line height, and that height becomes
 * a scroll offset that keeps the same line under the pointer. A right-button release becomes a
 * menu choice, and a key becomes a scroll or a selection action. Each test walks its case array
 * and streams the inputs on failure.
 */
#include "vis/pointerrules.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <climits>

namespace {

// The cases expect rotation divided by delta, truncated toward zero: 250/120 gives 2 and -250/120
// gives -2, not -3. A delta of zero or below gives 0 rather than a division.
TEST(WheelStep, CountsWholeNotchesTowardZero)
{
    struct Case
    {
        int rotation, delta, step;
    } cases[] = {
        {120, 120, 1}, {-120, 120, -1}, {240, 120, 2}, {-360, 120, -3},
        {119, 120, 0}, {-119, 120, 0},  {12, 120, 0},  {0, 120, 0}, // touchpad fractions
        {250, 120, 2}, {-250, 120, -2},                             // truncated, not floored
        {120, 0, 0},   {120, -120, 0},                              // no delta: no notch
    };
    for (const Case& c : cases)
        EXPECT_EQ(qelWheelStep(c.rotation, c.delta), c.step) << c.rotation << "/" << c.delta;
}

// In every case the expected height equals zoom plus step, floored at 1: 10 - 20 gives 1 and 1 + 1
// gives 2. Only {1, -1, 1} reports no change, while {1, -1, 16} does, so the font height also
// decides whether the call reports a change.
TEST(ZoomedHeight, StepsTheZoomAndStopsAtOnePixel)
{
    struct Case
    {
        int zoom, step, fontHeight;
        bool changes;
        int height;
    } cases[] = {
        {10, 1, 10, true, 11},  {10, -1, 10, true, 9},
        {10, 0, 10, true, 10},  {3, -5, 3, true, 1}, // floored at 1
        {1, -1, 1, false, 0},                        // already at the floor: nothing changes
        {1, 0, 1, true, 1},                          // no step still repositions
        {1, 1, 1, true, 2},                          // up from the floor
        {10, -20, 16, true, 1},                      // before the first paint the font is 16 high
        {1, -1, 16, true, 1},
    };
    for (const Case& c : cases) {
        int height = 0;
        EXPECT_EQ(qelZoomedHeight(c.zoom, c.step, c.fontHeight, &height), c.changes)
            << c.zoom << " " << c.step;
        // A false return leaves no height to compare, so only the cases that change check it.
        if (c.changes) {
            EXPECT_EQ(height, c.height) << c.zoom << " " << c.step;
        }
    }
}

// Zoom 10, y = 200 and a header of 30 put line 17 under the pointer; one notch forward
// makes the line height 11 and the offset 17 * 11 - 200 + 30 + 5 = 22, so line 17 stays.
TEST(OffsetKeepingLine, KeepsTheLineUnderThePointerHalfALineBelowItsTop)
{
    struct Case
    {
        int line, y, header, height, offset;
    } cases[] = {
        {17, 200, 30, 11, 22},  {17, 200, 30, 10, 5}, // no step: y sits mid-line
        {17, 200, 30, 1, -153},                       // negative offsets are clamped by the caller
        {0, 30, 30, 9, 4},      {40, 500, 30, 25, 542},
    };
    // The expected offsets all equal line * height - y + header + height / 2 in integer
    // arithmetic: height 9 adds 4 and height 1 adds 0, giving -153. For a non-negative offset the
    // round trip must give the line back: (30 + 4 - 30) / 9 = 0.
    for (const Case& c : cases) {
        int offset = qelOffsetKeepingLine(c.line, c.y, c.header, c.height);
        EXPECT_EQ(offset, c.offset) << c.line;
        if (offset >= 0) {
            EXPECT_EQ((c.y + offset - c.header) / c.height, c.line) << c.line;
        }
    }
}

// A release counts only at the press position, and INT_MIN marks no press at all. Rows up to H
// inclusive are the header, so y = 30 gets the column menu and y = 31 the query menu. With no
// columns a header click falls through to the query menu. A scrolling drag cancels only the
// text-area menu.
TEST(RightRelease, IsAClickOnlyWhereTheButtonLastWas)
{
    const int H = 30;
    struct Case
    {
        const char* name;
        int x, y, lastX, lastY, columns;
        bool dragScrolled;
        qelRightRelease action;
    } cases[] = {
        {"header click", 50, 10, 50, 10, 2, false, qelRightRelease::COLUMN_MENU},
        {"header edge", 50, H, 50, H, 2, false, qelRightRelease::COLUMN_MENU},
        {"header after a scrolling drag", 50, 10, 50, 10, 2, true, qelRightRelease::COLUMN_MENU},
        {"text click", 50, H + 1, 50, H + 1, 2, false, qelRightRelease::QUERY_MENU},
        {"text after a scrolling drag", 50, 90, 50, 90, 2, true, qelRightRelease::NOTHING},
        {"moved since the press", 50, 90, 50, 91, 2, false, qelRightRelease::NOTHING},
        {"header with no column", 50, 10, 50, 10, 0, false, qelRightRelease::QUERY_MENU},
        {"release without a press", 0, 0, INT_MIN, INT_MIN, 2, false, qelRightRelease::NOTHING},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qelRightReleaseAction(c.x, c.y, c.lastX, c.lastY, H, c.columns, c.dragScrolled),
                  c.action)
            << c.name;
}

// Page keys scroll by one line less than the area, 370 - 10 = 360. Arrows scroll by one line
// height vertically or one character width horizontally, and the numpad keys match their main
// ones. Every other key listed gives NONE with a delta of 0.
TEST(KeyAction, PagesArrowsAndEscape)
{
    const int A = 370, fh = 10, cw = 6;
    struct Case
    {
        int key;
        qelKeyAction::Kind kind;
        int delta;
    } cases[] = {
        {WXK_PAGEUP, qelKeyAction::SCROLL_VERTICAL, -(A - fh)},
        {WXK_PAGEDOWN, qelKeyAction::SCROLL_VERTICAL, A - fh},
        {WXK_NUMPAD_PAGEDOWN, qelKeyAction::SCROLL_VERTICAL, A - fh},
        {WXK_UP, qelKeyAction::SCROLL_VERTICAL, -fh},
        {WXK_DOWN, qelKeyAction::SCROLL_VERTICAL, fh},
        {WXK_NUMPAD_UP, qelKeyAction::SCROLL_VERTICAL, -fh},
        {WXK_LEFT, qelKeyAction::SCROLL_HORIZONTAL, -cw},
        {WXK_RIGHT, qelKeyAction::SCROLL_HORIZONTAL, cw},
        {WXK_ESCAPE, qelKeyAction::CLEAR_SELECTION, 0},
        {WXK_HOME, qelKeyAction::NONE, 0},
        {WXK_END, qelKeyAction::NONE, 0},
        {'a', qelKeyAction::NONE, 0},
        {WXK_RETURN, qelKeyAction::NONE, 0},
    };
    for (const Case& c : cases) {
        qelKeyAction action = qelActionOfKey(c.key, A, fh, cw);
        EXPECT_EQ(action.kind, c.kind) << c.key;
        EXPECT_EQ(action.delta, c.delta) << c.key;
    }
}

} // namespace

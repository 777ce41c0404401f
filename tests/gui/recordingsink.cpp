/*
 * Turns each sink call into one line of text appended to calls, in call order. Colours are dropped
 * and only geometry, ramp orientation and bias are written, while cushion quads are also kept
 * whole in quads.
 */
#include "recordingsink.h"

#include <cstdarg>
#include <cstdio>

// The format attribute lets the compiler check each call's arguments against its format.
static std::string text(const char* format, ...) __attribute__((format(printf, 1, 2)));

static std::string text(const char* format, ...)
{
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts output beyond 255 characters but always terminates the buffer.
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

static std::string rectText(const qelRect& r)
{
    return text("%d %d %d %d", r.x, r.y, r.w, r.h);
}

void RecordingSink::flatRectangle(const qelColor&, const qelRect& rect)
{
    calls.push_back("flat " + rectText(rect));
}

void RecordingSink::cushionQuad(const qelColor&, const qelTexturedQuad& q)
{
    quads.push_back(q);
    // Corners 0 and 2 give the texture's range.
    calls.push_back(text("quad %d %d %d %d s %.3g..%.3g t %.3g..%.3g", q.x0, q.y0, q.x1, q.y1,
                         q.s[0], q.s[2], q.t[0], q.t[2]));
}

void RecordingSink::colorPass(const qelColor&, const qelRect& rect)
{
    calls.push_back("color " + rectText(rect));
}

void RecordingSink::edgeRamp(int x0, int y0, int x1, int y1, int orientation)
{
    calls.push_back(text("edge %d %d %d %d %d", x0, y0, x1, y1, orientation));
}

void RecordingSink::cornerRamp(int x0, int y0, int x1, int y1, int orientation)
{
    calls.push_back(text("corner %d %d %d %d %d", x0, y0, x1, y1, orientation));
}

void RecordingSink::biasOverlay(const qelColor&, float bias, const qelRect& rect)
{
    // The trailing space separates the bias from the rectangle, as in "bias 0.5 1 2 3 4".
    calls.push_back(text("bias %.3g ", bias) + rectText(rect));
}

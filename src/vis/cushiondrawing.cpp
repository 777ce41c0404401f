/*
 * Turns a block's shape of up to three line rectangles (first, middle, last) into sink calls that
 * draw it, either flat or as one shaded cushion. drawNodeCushion picks the layout: two lines with
 * no middle are drawn as two separate cushions when they do not overlap across x, or as one
 * cushion with darkened steps when they do, and every other shape goes through the general case.
 * For each non-empty rectangle a CushionDrawing emits the textured cushion quad first and the bias
 * overlay last, with the colour pass and any ramps between. Texture coordinates are affine in the
 * pixel position, which qelQuadCoordinate evaluates.
 */
#include "vis/cushiondrawing.h"

void drawNodeFlat(qelCushionSink& sink, const qelColor& color, const qelNodeShape& shape)
{
    // Only rectangles with height are drawn; their width is not checked here.
    for (const qelRect* rect : {&shape.first, &shape.middle, &shape.last})
        if (rect->h != 0)
            sink.flatRectangle(color, *rect);
}

// Takes the values at (x1, y0) and (x0, y1) as the ends along each axis, so the quad needs nonzero
// width and height. Example: s {0, 1, 1, 0} over x0 10, x1 30 gives perX 1 / 20 = 0.05 and perY 0.
qelQuadCoordinate::qelQuadCoordinate(const float value[4], const qelTexturedQuad& q)
    : at0(value[0]), perX((double(value[1]) - value[0]) / (q.x1 - q.x0)),
      perY((double(value[3]) - value[0]) / (q.y1 - q.y0))
{
}

// Evaluated in double before rounding to float; with the example above, x 20 gives 0 + 0.05 * 10 =
// 0.5.
float qelQuadCoordinate::operator()(const qelTexturedQuad& q, int x, int y) const
{
    return static_cast<float>(at0 + perX * (x - q.x0) + perY * (y - q.y0));
}

qelTexturedQuad untexturedQuad(const qelRect& r)
{
    // The quad reaches from r.y to r.y - r.h, as quadOver's does; both coordinate arrays are zero.
    return qelTexturedQuad{r.x, r.y, r.x + r.w, r.y - r.h, {0, 0, 0, 0}, {0, 0, 0, 0}};
}

bool rampQuad(int x0, int y0, int x1, int y1, int orientation, qelTexturedQuad& quad)
{
    // Orientation 0 sets t from 0 along y0 to 1 along y1 with s along x; orientation 1 sets t from
    // 0 along x0 to 1 along x1 with s from 1 at y0 to 0 at y1. Any other orientation leaves quad
    // unchanged.
    if (orientation == 0)
        quad = qelTexturedQuad{x0, y0, x1, y1, {0, 1, 1, 0}, {0, 0, 1, 1}};
    else if (orientation == 1)
        quad = qelTexturedQuad{x0, y0, x1, y1, {1, 1, 0, 0}, {0, 1, 1, 0}};
    return orientation == 0 || orientation == 1;
}

namespace {

// The texture's s range s0..s1 and t range t0..t1 over the rectangle.
qelTexturedQuad quadOver(const qelRect& r, float s0, float t0, float s1, float t1)
{
    // s runs from s0 at x to s1 at x + w, t from t0 along r.y to t1 along r.y - r.h.
    return qelTexturedQuad{r.x, r.y, r.x + r.w, r.y - r.h, {s0, s1, s1, s0}, {t0, t0, t1, t1}};
}

// Float positions are taken to whole pixels by truncation.
int pixel(float value)
{
    // The cast truncates toward zero, so a negative value moves up, not down.
    return static_cast<int>(value);
}

class CushionDrawing
{
public:
    CushionDrawing(qelCushionSink& sink, const qelColor& color, float bias)
        : sink(sink), color(color), bias(bias)
    {
    }

    void textured(const qelRect& r, float s0, float t0, float s1, float t1)
    {
        sink.cushionQuad(color, quadOver(r, s0, t0, s1, t1));
    }
    void colorPass(const qelRect& r) { sink.colorPass(color, r); }
    void biasOverlay(const qelRect& r) { sink.biasOverlay(color, bias, r); }
    // A ramp without width or height would darken nothing.
    void edge(int x0, int y0, int x1, int y1, int orientation)
    {
        if (x0 != x1 && y0 != y1)
            sink.edgeRamp(x0, y0, x1, y1, orientation);
    }
    void corner(int x0, int y0, int x1, int y1, int orientation)
    {
        if (x0 != x1 && y0 != y1)
            sink.cornerRamp(x0, y0, x1, y1, orientation);
    }

    // Two lines where the first starts right of the last line's end: two separate cushions.
    void apart(const qelRect& f, const qelRect& l)
    {
        // Each line gets the whole texture range 0..1 on both axes and its own colour pass and
        // overlay, with no ramps.
        for (const qelRect* r : {&f, &l}) {
            textured(*r, 0, 0, 1, 1);
            colorPass(*r);
            biasOverlay(*r);
        }
    }

    // Two overlapping lines: one cushion over both, darkened along the step between them.
    void overlapping(const qelRect& f, const qelRect& l, float fF, float fM)
    {
        // The last line's start to the first line's end is the width the texture spans; sF and sL
        // are each line's share. Example: f at x 40 width 60 and l at x 0 width 80 give span 100,
        // sF 0.6 (s 0.4..1 on f), sL 0.8 (s 0..0.8 on l) and ov 80 - 40 = 40.
        const float span = static_cast<float>((f.x + f.w) - l.x);
        const float sF = static_cast<float>(f.w) / span;
        const float sL = static_cast<float>(l.w) / span;
        const float ov = static_cast<float>((l.x + l.w) - f.x); // f.x + ov: the last line's end
        const bool leftStep = f.x != l.x;
        const bool rightStep = f.x + f.w != l.x + l.w;

        textured(f, 1 - sF, 0, 1, fF);
        colorPass(f);
        // Darkens the part of the first line past the last line's end, from f's lower side to its
        // half height; in the example x runs 80..100.
        edge(pixel(f.x + ov), f.y - f.h, f.x + f.w, f.y - f.h / 2, 0);
        if (f.x > l.x)
            edge(f.x, f.y, pixel(f.x + ov / 2), f.y - f.h, 1);
        if (rightStep)
            corner(pixel(f.x + ov), f.y - f.h, pixel(f.x + ov / 2), f.y - f.h / 2, 0);
        biasOverlay(f);

        // With no middle line fM is 0, so the last line's t starts where the first line's stops.
        textured(l, 0, fF + fM, sL, 1);
        colorPass(l);
        if (leftStep)
            edge(l.x, l.y, pixel(l.x + l.w - ov), l.y - l.h / 2, 0);
        if (rightStep)
            edge(l.x + l.w, l.y, pixel(l.x + l.w - ov / 2), l.y - l.h, 1);
        if (leftStep && rightStep)
            corner(f.x, l.y - l.h / 2, pixel(f.x + ov / 2), l.y, 1);
        biasOverlay(l);
    }

    // Single lines and blocks of three or more lines.
    void general(const qelRect& f, const qelRect& m, const qelRect& l, float fF, float fM)
    {
        // Widths are measured against the middle line, so the first line takes the right sF of the
        // s range and the last line the left sL.
        const int ht = f.h + m.h + l.h;
        const float sF = static_cast<float>(f.w) / static_cast<float>(m.w);
        const float sL = static_cast<float>(l.w) / static_cast<float>(m.w);
        const bool indentedFirst = m.x < f.x;
        const bool shortLast = l.x + l.w < m.x + m.w;
        // A part without height is skipped whole, so a shape of one or two lines emits only its
        // non-empty rectangles.
        if (f.h != 0) {
            textured(f, 1 - sF, 0, 1, fF);
            colorPass(f);
            if (indentedFirst)
                edge(f.x, f.y, f.x + f.w / 2, f.y - f.h, 1);
            biasOverlay(f);
        }
        if (l.h != 0) {
            textured(l, 0, fF + fM, sL, 1);
            colorPass(l);
            if (shortLast)
                edge(l.x + l.w, l.y, l.x + l.w / 2, l.y - l.h, 1);
            biasOverlay(l);
        }
        if (m.h != 0) {
            textured(m, 0, fF, 1, fF + fM);
            if (indentedFirst) {
                // The middle line's ramps reach from its top to half the total height ht beside
                // the first line's indent; the corner starts at f.x, where the indent ends.
                edge(m.x, m.y, m.x + (m.w - f.w), f.y - ht / 2, 0);
                corner(f.x, m.y, f.x + f.w / 2, f.y - ht / 2, 0);
            }
            if (shortLast) {
                edge(l.x + l.w, l.y, m.x + m.w, l.y + (f.h + m.h) / 2, 0);
                corner(l.x + l.w, l.y, l.x + l.w / 2, l.y + (f.h + m.h) / 2, 0);
            }
            colorPass(m);
            biasOverlay(m);
        }
    }

private:
    qelCushionSink& sink;
    const qelColor& color;
    float bias;
};

} // namespace

void drawNodeCushion(qelCushionSink& sink, const qelColor& color, float bias,
                     const qelNodeShape& shape)
{
    const qelRect& f = shape.first;
    const qelRect& m = shape.middle;
    const qelRect& l = shape.last;
    // The shape must have height, since fF and fM divide by it.
    const float height = static_cast<float>(f.h + m.h + l.h);
    const float fF = static_cast<float>(f.h) / height;
    const float fM = static_cast<float>(m.h) / height;
    CushionDrawing drawing(sink, color, bias);
    // Only two lines with no middle take the two-line paths. Example: l at x 0 width 30 and f at x
    // 30 give 30 > 29, so the lines are drawn apart.
    if (m.h == 0 && f.h != 0 && l.h != 0) {
        // A broken extent whose first line lies wholly left of the last is drawn apart too.
        if (f.x > l.x + l.w - 1 || f.x + f.w <= l.x)
            drawing.apart(f, l);
        else
            drawing.overlapping(f, l, fF, fM);
        return;
    }
    drawing.general(f, m, l, fF, fM);
}

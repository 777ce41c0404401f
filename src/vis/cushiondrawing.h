#ifndef RAVO_VIS_CUSHIONDRAWING_H
#define RAVO_VIS_CUSHIONDRAWING_H

#include "colorprofile.h"
#include "vis/nodeshape.h"

// A quad from (x0, y0) to (x1, y1) with a texture coordinate (s, t) at each corner, corners
// in the order (x0, y0), (x1, y0), (x1, y1), (x0, y1).
struct qelTexturedQuad
{
    int x0;
    int y0;
    int x1;
    int y1;
    float s[4];
    float t[4];
};

// One texture coordinate of such a quad as a function of the position: the quads of the
// cushion drawing are axis-aligned and each coordinate changes along one axis, so it is
// affine, and its value anywhere in the quad is what GL interpolates there.
struct qelQuadCoordinate
{
    double at0;  // at (x0, y0)
    double perX; // change per pixel along x
    double perY; // along y

    qelQuadCoordinate(const float value[4], const qelTexturedQuad& q);
    float operator()(const qelTexturedQuad& q, int x, int y) const;
};

// The rectangle as a quad without texture.
qelTexturedQuad untexturedQuad(const qelRect& rect);

// A ramp's quad: orientation 0 runs from y0 to y1, 1 from x0 to x1. False for any other
// orientation, which draws nothing.
bool rampQuad(int x0, int y0, int x1, int y1, int orientation, qelTexturedQuad& quad);

// What the cushion drawing emits. The renderer's sink draws with OpenGL; tests record.
class qelCushionSink
{
public:
    virtual ~qelCushionSink() = default;
    // Rectangles in one colour, blended as the caller set it.
    virtual void flatRectangle(const qelColor& color, const qelRect& rect) = 0;
    // The cushion texture over the quad: the destination becomes (colour, texture value).
    virtual void cushionQuad(const qelColor& color, const qelTexturedQuad& quad) = 0;
    // Every channel becomes colour times destination alpha.
    virtual void colorPass(const qelColor& color, const qelRect& rect) = 0;
    // The destination times a ramp from 0 at one side to 1 at the other: orientation 0 runs
    // from y0 to y1, 1 from x0 to x1.
    virtual void edgeRamp(int x0, int y0, int x1, int y1, int orientation) = 0;
    // The same with a radial ramp centred at (x0, y0) for orientation 0, (x0, y1) for 1.
    virtual void cornerRamp(int x0, int y0, int x1, int y1, int orientation) = 0;
    // The colour with alpha bias over the destination.
    virtual void biasOverlay(const qelColor& color, float bias, const qelRect& rect) = 0;
};

// The non-empty rectangles of the shape in the colour.
void drawNodeFlat(qelCushionSink& sink, const qelColor& color, const qelNodeShape& shape);

// One shaded cushion over the whole shape: the texture spans the bounding box, concave edges
// and corners darken, and the flat colour with alpha bias lifts the darkest parts. The shape
// must have area (hasArea).
void drawNodeCushion(qelCushionSink& sink, const qelColor& color, float bias,
                     const qelNodeShape& shape);

#endif

#ifndef RAVO_VIS_CUSHIONPROFILE_H
#define RAVO_VIS_CUSHIONPROFILE_H

// The cross-section of a cushion: p(t) over [0, 1] rises from 0 at the border to 1 within
// the ramp width, stays 1, and falls back to 0 at the other border. Single-precision maths
// without GL, so that the textures can be checked against it.

// The shapes of the ramps, numbered as visCushionProfileFunc holds them; any other number
// is a quarter circle.
enum
{
    qelProfileSine = 0,          // "sin [0, 0.5PI]"
    qelProfileSineStep = 1,      // "sin [1.5PI, 2PI]"
    qelProfileQuarterCircle = 2, // "quarter circle"
};

// The profile at t of the shape with ramps of the given width (a fraction of 1); always in
// [0, 1], never NaN.
float qelProfileValue(float t, int shape, float width);

// The profile with the shape of visCushionProfileFunc and the width visProfileParam / 100,
// read at every call.
float cushionProfile(float t);

// The four shading textures, each qelCushionTextureSize texels square.
enum class qelCushionTextureKind
{
    cushion, // p(x) p(y)
    spot,    // a sine bump, 0 on the border and 1 in the centre
    edge,    // p(x / 2): a ramp along the rows, 1 from 2w on
    corner,  // p(r / 2) with r the distance from texel (0, 0), 1 beyond r = 1
};

constexpr int qelCushionTextureSize = 256;

// Fills size x size floats row by row: texel (row i, column j) gets the value at x = i / 255,
// y = j / 255, clamped to [0, 1].
void qelFillCushionTexture(qelCushionTextureKind kind, int shape, float width, float* texels);

#endif

/*
 * Evaluates the cushion cross-section in single precision and fills the float texels of the four
 * shading textures from it. qelProfileValue is the shared core: a rising ramp over [0, width), a
 * falling ramp over (1 - width, 1], and 1 between; cushionProfile feeds it the current app
 * variables, and qelFillCushionTexture samples it over a square grid.
 */
#include "vis/cushionprofile.h"

#include "vars/appvartable.h"

#include <algorithm>
#include <cmath>

namespace {

const float pi = 3.1415927410125732f;
const float halfPi = 1.5707963705062866f;
const float threeHalvesPi = 4.71238899230957f;

// Square root of 1 - u^2; rounding can push u a little past 1.
float quarterCircle(float u)
{
    return std::sqrt(std::max(0.0f, 1.0f - u * u));
}

float clampUnit(float value)
{
    // Also turns a NaN into 0.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

} // namespace

float qelProfileValue(float t, int shape, float width)
{
    // k maps t = width to a quarter turn; zero width sets k to 0 instead of dividing. Example:
    // width 0.25, sine shape, t 0.125 give k 2pi and p sin(pi / 4), about 0.707.
    const float k = width == 0.0f ? 0.0f : pi / (2.0f * width);
    float p = 1.0f;
    // Each rising ramp reaches 1 at t = width; when width exceeds 0.5 the two ranges overlap and
    // this branch wins.
    if (t < width) {
        if (shape == qelProfileSine)
            p = std::sin(t * k);
        else if (shape == qelProfileSineStep)
            p = (std::sin(t * (2.0f * k) - halfPi) + 1.0f) / 2.0f;
        else
            p = quarterCircle(1.0f - t * (1.0f / width));
    } else if (t > 1.0f - width) {
        // d runs from 0 to width across the falling ramp, so each formula starts at 1 and ends at
        // 0 at t = 1.
        const float d = t - (1.0f - width);
        if (shape == qelProfileSine)
            p = std::sin(d * k + halfPi);
        else if (shape == qelProfileSineStep)
            p = (std::sin(d * (2.0f * k) - threeHalvesPi) + 1.0f) / 2.0f;
        else
            p = quarterCircle(d * (1.0f / width));
    }
    return clampUnit(p);
}

float cushionProfile(float t)
{
    const float width = static_cast<float>(appVarTable.getInt("visProfileParam")) / 100.0f;
    return qelProfileValue(t, appVarTable.getInt("visCushionProfileFunc"), width);
}

void qelFillCushionTexture(qelCushionTextureKind kind, int shape, float width, float* texels)
{
    const auto p = [shape, width](float t) { return qelProfileValue(t, shape, width); };
    const int size = qelCushionTextureSize;
    for (int i = 0; i < size; ++i) {
        // Dividing by 255 puts the last row and column exactly on 1.
        const float x = static_cast<float>(i) / 255.0f;
        for (int j = 0; j < size; ++j) {
            const float y = static_cast<float>(j) / 255.0f;
            float value = 1.0f;
            switch (kind) {
            case qelCushionTextureKind::cushion:
                value = p(x) * p(y);
                break;
            case qelCushionTextureKind::spot:
                value = (std::sin((y * 360.0f - 90.0f) * pi / 180.0f) + 1.0f) *
                        (std::sin((x * 360.0f - 90.0f) * pi / 180.0f) + 1.0f) * 0.25f;
                break;
            case qelCushionTextureKind::edge:
                // Only the rising half is sampled: for width up to 0.5 the last row is exactly 1,
                // and width 0.25 reaches 1 at x 0.5.
                value = p(x * 0.5f);
                break;
            case qelCushionTextureKind::corner: {
                const float r = std::sqrt(y * y + x * x);
                // Beyond distance 1 from texel (0, 0) the value is 1 outright.
                value = r <= 1.0f ? p(r * 0.5f) : 1.0f;
                break;
            }
            }
            texels[i * size + j] = clampUnit(value);
        }
    }
}

#ifndef RAVO_TESTS_GUI_PIXELLOG_H
#define RAVO_TESTS_GUI_PIXELLOG_H

#include "vis/cushionbatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// One blend that reached a pixel: the pass, its colour and the texture coordinates at the
// pixel's centre.
struct Blend
{
    qelCushionPass pass;
    float r, g, b, a;
    float s, t;
};

// What each pixel of a small view went through since the last cushion quad replaced it:
// drawing the same blends in the same order gives the same pixels.
class PixelLog
{
public:
    PixelLog(int width, int height)
        : width(width), height(height), blends(static_cast<size_t>(width * height))
    {
    }

    // A quad from corner (x0, y0) to (x1, y1) with a value at each corner, in the corner
    // order of the cushion drawing.
    void quad(qelCushionPass pass, int x0, int y0, int x1, int y1, const float s[4],
              const float t[4], const qelColor& color, float alpha)
    {
        for (int y = std::max(0, std::min(y0, y1)); y < std::min(height, std::max(y0, y1)); ++y) {
            for (int x = std::max(0, std::min(x0, x1)); x < std::min(width, std::max(x0, x1));
                 ++x) {
                const float u = (x + 0.5f - x0) / (x1 - x0), v = (y + 0.5f - y0) / (y1 - y0);
                auto at = [u, v](const float c[4]) {
                    return c[0] * (1 - u) * (1 - v) + c[1] * u * (1 - v) + c[2] * u * v +
                           c[3] * (1 - u) * v;
                };
                std::vector<Blend>& pixel = blends[static_cast<size_t>(y * width + x)];
                if (pass == qelCushionPass::cushion)
                    pixel.clear();
                pixel.push_back(
                    Blend{pass, color.red, color.green, color.blue, alpha, at(s), at(t)});
            }
        }
    }

    // The blends of the batches, drawn in their order.
    void replay(const std::vector<const qelCushionBatch*>& batches)
    {
        for (const qelCushionBatch* batch : batches) {
            ASSERT_EQ(batch->vertices.size() % 4, 0u);
            for (size_t i = 0; i < batch->vertices.size(); i += 4) {
                const qelCushionVertex* v = &batch->vertices[i];
                const float s[4] = {v[0].s, v[1].s, v[2].s, v[3].s};
                const float t[4] = {v[0].t, v[1].t, v[2].t, v[3].t};
                ASSERT_TRUE(v[1].x == v[2].x && v[0].x == v[3].x && v[0].y == v[1].y &&
                            v[2].y == v[3].y)
                    << "an axis-aligned quad";
                quad(batch->pass, int(v[0].x), int(v[0].y), int(v[2].x), int(v[2].y), s, t,
                     qelColor(v[0].r, v[0].g, v[0].b), v[0].a);
            }
        }
    }

    // The blends that reached the pixel whose lower left corner is (x, y).
    const std::vector<Blend>& at(int x, int y) const
    {
        return blends[static_cast<size_t>(y * width + x)];
    }

    ::testing::AssertionResult sameAs(const PixelLog& other) const
    {
        for (size_t p = 0; p < blends.size(); ++p) {
            const std::vector<Blend>& mine = blends[p];
            const std::vector<Blend>& theirs = other.blends[p];
            bool same = mine.size() == theirs.size();
            for (size_t i = 0; same && i < mine.size(); ++i) {
                const Blend& a = mine[i];
                const Blend& b = theirs[i];
                same = a.pass == b.pass && a.r == b.r && a.g == b.g && a.b == b.b &&
                       a.a == b.a && std::fabs(a.s - b.s) < 1e-5f && std::fabs(a.t - b.t) < 1e-5f;
            }
            if (!same)
                return ::testing::AssertionFailure()
                       << "pixel " << p % width << ", " << p / width << ": " << mine.size()
                       << " blends against " << theirs.size();
        }
        return ::testing::AssertionSuccess();
    }

private:
    int width;
    int height;
    std::vector<std::vector<Blend>> blends;
};

// Draws each primitive at once into the log, as the GL sink would.
class LoggingSink : public qelCushionSink
{
public:
    explicit LoggingSink(PixelLog& log) : log(log) {}

    void flatRectangle(const qelColor& color, const qelRect& r) override
    {
        rect(qelCushionPass::flat, color, 1, r);
    }
    void cushionQuad(const qelColor& color, const qelTexturedQuad& q) override
    {
        log.quad(qelCushionPass::cushion, q.x0, q.y0, q.x1, q.y1, q.s, q.t, color, 1);
    }
    void colorPass(const qelColor& color, const qelRect& r) override
    {
        rect(qelCushionPass::color, color, 1, r);
    }
    void edgeRamp(int x0, int y0, int x1, int y1, int orientation) override
    {
        ramp(qelCushionPass::edgeRamp, x0, y0, x1, y1, orientation);
    }
    void cornerRamp(int x0, int y0, int x1, int y1, int orientation) override
    {
        ramp(qelCushionPass::cornerRamp, x0, y0, x1, y1, orientation);
    }
    void biasOverlay(const qelColor& color, float bias, const qelRect& r) override
    {
        rect(qelCushionPass::bias, color, bias, r);
    }

private:
    void rect(qelCushionPass pass, const qelColor& color, float alpha, const qelRect& r)
    {
        const float none[4] = {0, 0, 0, 0};
        log.quad(pass, r.x, r.y, r.x + r.w, r.y - r.h, none, none, color, alpha);
    }
    void ramp(qelCushionPass pass, int x0, int y0, int x1, int y1, int orientation)
    {
        qelTexturedQuad q;
        if (rampQuad(x0, y0, x1, y1, orientation, q))
            log.quad(pass, q.x0, q.y0, q.x1, q.y1, q.s, q.t, qelColor(), 1);
    }

    PixelLog& log;
};

// The three textures of the cushion shading as functions of their coordinates.
struct ShadingTextures
{
    std::function<float(float, float)> cushion;
    std::function<float(float, float)> edge;
    std::function<float(float, float)> corner;
};

// The colour that a pixel's blends leave, worked out in floats from white: what drawing them
// with GL gives but for its rounding to 8 bits after each blend.
struct FloatColor
{
    float r, g, b;
};
FloatColor replayBlends(const std::vector<Blend>& blends, const ShadingTextures& textures);

#endif

#include "nestedshapes.h"
#include "pixellog.h"

#include "vis/cushioncells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

float clamped(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Textures that tell coordinates apart, so that a pixel shaded from the wrong place or with
// the wrong ramp comes out another colour; read with their coordinates clamped as GL does.
// As the real ones, the edge ramp runs along t and the corner ramp out from (0, 0), both up
// to 1 where they run out.
const ShadingTextures textures{
    [](float s, float t) { return 0.2f + 0.5f * clamped(s) * clamped(t) + 0.3f * clamped(t); },
    [](float, float t) { return 0.1f + 0.9f * clamped(t) * clamped(t); },
    [](float s, float t) {
        const float r = std::hypot(clamped(s), clamped(t));
        return r >= 1 ? 1.0f : 0.3f + 0.7f * r * r;
    },
};

// A text image whose every pixel may hold text, or none.
qelTextImage textImage(int width, int height, bool text)
{
    qelTextImage image;
    image.width = width;
    image.height = height;
    image.rowStart.assign(static_cast<size_t>(height), text ? 0 : width);
    image.rowEnd.assign(static_cast<size_t>(height), text ? width : 0);
    return image;
}

// A cell vertex's values at (x, y) inside the cell, as GL interpolates them.
struct CellPoint
{
    const qelCellVertex* corners = nullptr;
    int kind = 0;
    float u = 0, v = 0;

    float at(float qelCellVertex::*field) const
    {
        return corners[0].*field * (1 - u) * (1 - v) + corners[1].*field * u * (1 - v) +
               corners[2].*field * u * v + corners[3].*field * (1 - u) * v;
    }
    float ramp(int k, int i) const
    {
        return corners[0].ramps[k][i] * (1 - u) * (1 - v) + corners[1].ramps[k][i] * u * (1 - v) +
               corners[2].ramps[k][i] * u * v + corners[3].ramps[k][i] * (1 - u) * v;
    }
};

// Counts in cover how often each pixel of the view lies in a cell of the kind, and checks that
// the cell's one pass shades it as the primitives do.
void shadeCells(const std::vector<qelCellVertex>& v, int kind, const NestedShapes& scene,
                const PixelLog& atOnce, std::vector<int>& cover);

// The one-pass formula at a point of a cell.
FloatColor shade(const CellPoint& p)
{
    float ramps = 1;
    const qelRampKind kinds[2] = {qelCushionCells::firstRamp(p.kind),
                                  qelCushionCells::secondRamp(p.kind)};
    for (int k = 0; k < 2; ++k)
        if (kinds[k] != qelRampKind::none)
            ramps *= (kinds[k] == qelRampKind::corner ? textures.corner : textures.edge)(
                p.ramp(k, 0), p.ramp(k, 1));
    const float cushion = textures.cushion(p.at(&qelCellVertex::s), p.at(&qelCellVertex::t));
    const qelCellVertex& v = p.corners[0];
    const auto channel = [&](float c) { return c * v.bias + c * cushion * ramps * (1 - v.bias); };
    return FloatColor{channel(v.r), channel(v.g), channel(v.b)};
}

void shadeCells(const std::vector<qelCellVertex>& v, int kind, const NestedShapes& scene,
                const PixelLog& atOnce, std::vector<int>& cover)
{
    ASSERT_EQ(v.size() % 4, 0u);
    for (size_t c = 0; c < v.size(); c += 4) {
        const int x0 = static_cast<int>(v[c].x), y0 = static_cast<int>(v[c].y);
        const int x1 = static_cast<int>(v[c + 2].x), y1 = static_cast<int>(v[c + 2].y);
        ASSERT_TRUE(x0 < x1 && y0 < y1 && v[c + 1].x == v[c + 2].x && v[c + 3].x == v[c].x &&
                    v[c + 1].y == v[c].y && v[c + 3].y == v[c + 2].y)
            << "an axis-aligned cell in corner order";
        for (int y = std::max(0, y0); y < std::min(scene.viewHeight, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(scene.viewWidth, x1); ++x) {
                ++cover[static_cast<size_t>(y * scene.viewWidth + x)];
                const CellPoint point{&v[c], kind, (x + 0.5f - x0) / float(x1 - x0),
                                      (y + 0.5f - y0) / float(y1 - y0)};
                const FloatColor one = shade(point);
                const FloatColor all = replayBlends(atOnce.at(x, y), textures);
                ASSERT_NEAR(one.r, all.r, 1e-4f) << x << ", " << y;
                ASSERT_NEAR(one.g, all.g, 1e-4f) << x << ", " << y;
                ASSERT_NEAR(one.b, all.b, 1e-4f) << x << ", " << y;
            }
        }
    }
}

// Every pixel of a block lies in exactly one cell, and the cell's one pass gives what drawing
// each block's primitives one after the other gives (in floats; GL rounds each step to 8
// bits), whether ramps may reach over neighbouring pixels where they run out or not. The
// background gets cells only where text may darken it: the rest of it is left blank, to be
// white as a cleared view is.
TEST(CushionCells, OnePassShadesEveryPixelAsThePrimitivesDo)
{
    int composed = 0;
    size_t joined = 0;
    forRandomScenes(11, 1500, [&](const NestedShapes& scene, const qelVisibleParts&) {
        PixelLog atOnce(scene.viewWidth, scene.viewHeight);
        LoggingSink direct(atOnce);
        std::vector<qelColor> colors;
        for (size_t i = 0; i < scene.shapes.size(); ++i) {
            colors.emplace_back(0.01f * static_cast<float>(i), 0.5f, 1.0f);
            drawNodeCushion(direct, colors.back(), 0.12f, scene.shapes[i]);
        }
        size_t cellsCut[2] = {0, 0};
        for (bool runOut : {false, true})
        for (bool text : {true, false}) {
            const qelTextImage image = textImage(scene.viewWidth, scene.viewHeight, text);
            qelCushionCells cells;
            if (!cells.compose(scene.shapes, colors, 0.12f, scene.viewWidth, scene.viewHeight,
                               &image, true, runOut))
                return;
            composed += text && !runOut;
            for (int kind = 0; kind < qelCushionCells::kinds; ++kind)
                cellsCut[runOut] += cells.vertices(kind).size() / 4;
            std::vector<int> cover(static_cast<size_t>(scene.viewWidth * scene.viewHeight), 0);
            for (int kind = 0; kind < qelCushionCells::kinds; ++kind)
                shadeCells(cells.vertices(kind), kind, scene, atOnce, cover);
            std::vector<int> blank(cover.size(), 0);
            for (const qelPixelRect& r : cells.blankBackground())
                for (int y = std::max(0, r.y0); y < std::min(scene.viewHeight, r.y1); ++y)
                    for (int x = std::max(0, r.x0); x < std::min(scene.viewWidth, r.x1); ++x)
                        ++blank[static_cast<size_t>(y * scene.viewWidth + x)];
            for (int y = 0; y < scene.viewHeight; ++y)
                for (int x = 0; x < scene.viewWidth; ++x) {
                    const size_t at = static_cast<size_t>(y * scene.viewWidth + x);
                    const bool background = atOnce.at(x, y).empty();
                    ASSERT_EQ(cover[at], text || !background ? 1 : 0)
                        << "pixel " << x << ", " << y << (text ? " with" : " without")
                        << " text";
                    ASSERT_EQ(blank[at], text || !background ? 0 : 1)
                        << "blank background at " << x << ", " << y;
                }
        }
        // Ramps that run out into their neighbours join cells.
        EXPECT_LE(cellsCut[1], cellsCut[0]);
        joined += cellsCut[0] - cellsCut[1];
    });
    EXPECT_GT(joined, 0u);
    // Nearly every scene of nested blocks goes in one pass.
    EXPECT_GT(composed, 1400);
}

TEST(CushionCells, APrimitiveOutsideItsBlockOrAPixelWithoutItsCushionIsNotFaithful)
{
    const qelNodeShape shape{{0, 100, 60, 0}, {0, 100, 60, 10}, {0, 110, 60, 0}};
    const qelRect whole{0, 100, 60, 10};
    const qelColor blue(0, 0, 1);
    const auto cellsWith = [&](const std::function<void(qelCushionCells&)>& draw) {
        qelCushionCells cells;
        cells.startBlock(shape, &whole, 1);
        draw(cells);
        cells.finishBlock();
        return cells.isFaithful();
    };
    const qelTexturedQuad cushion{0, 100, 60, 90, {0, 1, 1, 0}, {0, 0, 1, 1}};
    EXPECT_TRUE(cellsWith([&](qelCushionCells& c) {
        c.cushionQuad(blue, cushion);
        c.colorPass(blue, whole);
        c.edgeRamp(0, 100, 30, 90, 0);
        c.biasOverlay(blue, 0.1f, whole);
    }));
    EXPECT_FALSE(cellsWith([&](qelCushionCells& c) {
        c.cushionQuad(blue, cushion);
        c.colorPass(blue, whole);
        c.cornerRamp(50, 100, 70, 95, 1);
        c.biasOverlay(blue, 0.1f, whole);
    })) << "past the line's end";
    EXPECT_FALSE(cellsWith([&](qelCushionCells& c) {
        c.colorPass(blue, whole);
        c.biasOverlay(blue, 0.1f, whole);
    })) << "no cushion";
    EXPECT_FALSE(cellsWith([&](qelCushionCells& c) {
        c.cushionQuad(blue, cushion);
        c.colorPass(blue, whole);
        for (int k = 0; k < 3; ++k)
            c.edgeRamp(0, 100, 30, 90, 0);
        c.biasOverlay(blue, 0.1f, whole);
    })) << "three ramps on one pixel";
}

} // namespace

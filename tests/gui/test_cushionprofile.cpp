/*
 * Tests the cushion profile: qelProfileValue of a position t, a shape number and a ramp width,
 * cushionProfile, which reads shape and width from appVarTable, and the textures
 * qelFillCushionTexture fills from the profile. Fixed points pin each shape's values, and sweeps
 * over shapes, widths and positions check that every result and texel lies in [0, 1].
 */
#include "vars/appvartable.h"
#include "vis/cushionprofile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const float pi = 3.14159265f;

struct ProfileCase
{
    int shape;
    int param; // visProfileParam: the ramp width in percent
    float t;
    float expected;
};

TEST(CushionProfile, GivesTheValuesOfItsShapes)
{
    // The quarter-circle values match sqrt(1 - u^2), with u the distance from the flat middle into
    // the ramp over w: t = 0.0625 gives u = 0.75 and 1 - 0.5625 = 0.4375, and t = 0.9 gives u =
    // 0.15 / 0.25 = 0.6, hence 0.8.
    const ProfileCase cases[] = {
        // Quarter circle, w = 0.25.
        {2, 25, 0.0f, 0.0f},
        {2, 25, 0.0625f, std::sqrt(0.4375f)},
        {2, 25, 0.125f, std::sqrt(0.75f)},
        {2, 25, 0.1875f, std::sqrt(0.9375f)},
        {2, 25, 0.25f, 1.0f}, // neither ramp: the flat middle
        {2, 25, 0.5f, 1.0f},
        {2, 25, 0.9f, 0.8f},
        {2, 25, 1.0f, 0.0f},
        // Sine quarter.
        {0, 25, 0.0625f, std::sin(pi / 8)},
        {0, 25, 0.125f, std::sin(pi / 4)},
        {0, 25, 0.875f, std::sin(pi / 4)},
        // Sine step.
        {1, 25, 0.125f, 0.5f},
        {1, 25, 0.0625f, (1 - std::sin(pi / 4)) / 2},
        {1, 25, 1.0f, 0.0f},
        // Unknown shapes are quarter circles.
        {7, 25, 0.0625f, std::sqrt(0.4375f)},
        // No ramps: flat everywhere.
        {2, 0, 0.0f, 1.0f},
        {0, 0, 0.5f, 1.0f},
        {1, 0, 1.0f, 1.0f},
    };
    for (const ProfileCase& c : cases)
        EXPECT_NEAR(qelProfileValue(c.t, c.shape, c.param / 100.0f), c.expected, 1e-5f)
            << "shape " << c.shape << ", width " << c.param << "%, t " << c.t;
}

TEST(CushionProfile, ReadsItsShapeAndWidthFromTheVariables)
{
    // Registers the variables with their defaults, so cushionProfile has values to read.
    registerApplicationVariables(appVarTable);
    EXPECT_NEAR(cushionProfile(0.0625f), std::sqrt(0.4375f), 1e-5f); // the defaults
    appVarTable.setInt("visCushionProfileFunc", 1);
    appVarTable.setInt("visProfileParam", 50);
    // Shape 1 at width 0.5 and t = 0.25 is halfway up its ramp, just as t = 0.125 is at width 0.25
    // above, hence 0.5.
    EXPECT_NEAR(cushionProfile(0.25f), 0.5f, 1e-5f);
    // Clears the table so that later tests do not see the changed shape and width.
    appVarTable.clear();
}

// Rounding carries some widths' falling ramp past 1 at t = 1, where 1 - u^2 turns negative.
TEST(CushionProfile, IsANumberInTheUnitRangeForEveryShapeAndWidth)
{
    // Widths run from -10% to 150%, past the sensible range, and the third sampling of t reaches
    // sqrt(2), beyond 1.
    for (int shape : {0, 1, 2, 7})
        for (int param = -10; param <= 150; ++param)
            for (int j = 0; j <= 255; ++j)
                for (float t : {j / 255.0f, j / 255.0f * 0.5f, std::sqrt(2.0f) * j / 255.0f}) {
                    const float p = qelProfileValue(t, shape, param / 100.0f);
                    ASSERT_TRUE(p >= 0.0f && p <= 1.0f)
                        << "shape " << shape << ", width " << param << "%, t " << t << ": " << p;
                }
}

TEST(CushionTextures, EveryTexelIsANumberInTheUnitRange)
{
    std::vector<float> texels(qelCushionTextureSize * qelCushionTextureSize);
    for (qelCushionTextureKind kind :
         {qelCushionTextureKind::cushion, qelCushionTextureKind::spot,
          qelCushionTextureKind::edge, qelCushionTextureKind::corner})
        for (int shape : {0, 1, 2})
            for (int param : {0, 1, 7, 25, 33, 50, 99, 100}) {
                qelFillCushionTexture(kind, shape, param / 100.0f, texels.data());
                for (float texel : texels)
                    ASSERT_TRUE(texel >= 0.0f && texel <= 1.0f)
                        << static_cast<int>(kind) << " shape " << shape << " width " << param;
            }
}

float texel(const std::vector<float>& texels, int row, int column)
{
    // Texels are stored row by row: index = row * size + column.
    return texels[static_cast<size_t>(row * qelCushionTextureSize + column)];
}

TEST(CushionTextures, FollowTheProfile)
{
    std::vector<float> t(qelCushionTextureSize * qelCushionTextureSize);
    const auto p = [](float x) { return qelProfileValue(x, 2, 0.25f); };
    qelFillCushionTexture(qelCushionTextureKind::cushion, 2, 0.25f, t.data());
    // Row 0 is t = 0, where the profile is 0; index 128 maps to 128/255, inside the flat middle,
    // so the centre is 1 times 1.
    EXPECT_FLOAT_EQ(texel(t, 0, 128), 0.0f);
    EXPECT_FLOAT_EQ(texel(t, 128, 128), 1.0f);
    // A cushion texel is the product of the profile at its row and at its column, each index
    // divided by 255.
    EXPECT_FLOAT_EQ(texel(t, 16, 40), p(16 / 255.0f) * p(40 / 255.0f));

    qelFillCushionTexture(qelCushionTextureKind::spot, 2, 0.25f, t.data());
    EXPECT_NEAR(texel(t, 0, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(texel(t, 0, 128), 0.0f, 1e-6f);
    EXPECT_NEAR(texel(t, 128, 128), 1.0f, 1e-3f);

    // The edge ramp runs along the rows and reaches 1 at 2w.
    qelFillCushionTexture(qelCushionTextureKind::edge, 2, 0.25f, t.data());
    EXPECT_FLOAT_EQ(texel(t, 0, 200), 0.0f);
    // The edge texture does not change along a row, and row r holds the profile at r/255 * 0.5;
    // row 130 maps to 0.255, past w, so it is 1.
    EXPECT_FLOAT_EQ(texel(t, 60, 0), texel(t, 60, 255));
    EXPECT_FLOAT_EQ(texel(t, 60, 0), p(60 / 255.0f * 0.5f));
    EXPECT_FLOAT_EQ(texel(t, 130, 7), 1.0f);

    // The corner ramp is radial around texel (0, 0) and 1 beyond radius 1.
    qelFillCushionTexture(qelCushionTextureKind::corner, 2, 0.25f, t.data());
    EXPECT_FLOAT_EQ(texel(t, 0, 0), 0.0f);
    // Swapping row and column keeps the corner value, as a radial ramp must.
    EXPECT_FLOAT_EQ(texel(t, 30, 40), texel(t, 40, 30));
    EXPECT_FLOAT_EQ(texel(t, 255, 255), 1.0f);

    // No ramps: all flat.
    for (qelCushionTextureKind kind : {qelCushionTextureKind::cushion,
                                       qelCushionTextureKind::edge,
                                       qelCushionTextureKind::corner}) {
        qelFillCushionTexture(kind, 2, 0.0f, t.data());
        EXPECT_FLOAT_EQ(texel(t, 0, 0), 1.0f);
        EXPECT_FLOAT_EQ(texel(t, 255, 17), 1.0f);
    }
}

} // namespace

/*
 * Tests joinOverlappingRects on half-open pixel rectangles. Each result is compared as sorted
 * text, must count no more pixels than its input and must still cover every input pixel.
 */
#include "vis/damagerects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Rects = std::vector<qelPixelRect>;

std::string text(const Rects& rects)
{
    std::string out;
    for (const qelPixelRect& r : rects)
        out += "(" + std::to_string(r.x0) + " " + std::to_string(r.y0) + " " +
               std::to_string(r.x1) + " " + std::to_string(r.y1) + ")";
    return out;
}

// Sorting by x0, y0, x1, y1 makes the comparison independent of the order the join leaves.
Rects sorted(Rects rects)
{
    std::sort(rects.begin(), rects.end(), [](const qelPixelRect& a, const qelPixelRect& b) {
        return std::tie(a.x0, a.y0, a.x1, a.y1) < std::tie(b.x0, b.y0, b.x1, b.y1);
    });
    return rects;
}

bool covers(const Rects& rects, int x, int y)
{
    return std::any_of(rects.begin(), rects.end(), [&](const qelPixelRect& r) {
        return r.x0 <= x && x < r.x1 && r.y0 <= y && y < r.y1;
    });
}

long long pixels(const Rects& rects)
{
    long long sum = 0;
    // Empty rectangles count 0, and each product is taken in long long.
    for (const qelPixelRect& r : rects)
        sum += r.isEmpty() ? 0 : static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
    return sum;
}

// Rectangles join where their box costs no more pixels than they do: every pixel they cover
// is still covered, and no more pixels are drawn than before.
TEST(DamageRects, RectanglesJoinWhereTheirBoxCostsNoMorePixels)
{
    struct Case
    {
        const char* name;
        Rects given;
        Rects joined;
    };
    // The moved spot joins because its box, 105 by 53 = 5565 pixels, is below 2 * 5000;
    // overlapping corners stay apart because 18 by 18 = 324 exceeds 100 + 100.
    const Case cases[] = {
        {"a spot that moved a little", {{0, 0, 100, 50}, {5, 3, 105, 53}}, {{0, 0, 105, 53}}},
        {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
        {"side by side", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
        {"corners overlapping", {{0, 0, 10, 10}, {8, 8, 18, 18}}, {{0, 0, 10, 10}, {8, 8, 18, 18}}},
        {"one inside the other", {{10, 10, 20, 20}, {0, 0, 50, 50}}, {{0, 0, 50, 50}}},
        {"a join that lets the box join another",
         {{0, 0, 10, 10}, {0, 10, 20, 20}, {10, 0, 20, 10}},
         {{0, 0, 20, 20}}},
        {"empty ones", {{5, 5, 5, 9}, {0, 0, 3, 3}, {4, 4, 8, 2}}, {{0, 0, 3, 3}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rects rects = c.given;
        joinOverlappingRects(rects);
        EXPECT_EQ(text(sorted(rects)), text(sorted(c.joined)));
        EXPECT_LE(pixels(rects), pixels(c.given));
        // Empty input rectangles run no loop, so only real pixels are checked for coverage.
        for (const qelPixelRect& r : c.given)
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x)
                    ASSERT_TRUE(covers(rects, x, y)) << x << ", " << y;
    }
}

} // namespace

#include "nestedshapes.h"

#include "vis/visibleparts.h"

#include <gtest/gtest.h>


namespace {

// A shape of whole rectangles: first line, middle lines, last line.
qelNodeShape shape(qelRect first, qelRect middle, qelRect last)
{
    return qelNodeShape{first, middle, last};
}

// One line from x0 to x1 with its top at y, 10 pixels high.
qelNodeShape line(int x0, int x1, int y)
{
    return shape({x0, y, x1 - x0, 0}, {x0, y, x1 - x0, 10}, {x0, y + 10, x1 - x0, 0});
}

// Lines 10 pixels high from top down to bottom, x0 to x1 wide.
qelNodeShape block(int x0, int x1, int top, int bottom)
{
    const int w = x1 - x0;
    return shape({x0, top, w, 10}, {x0, top - 10, w, top - bottom - 20}, {x0, bottom + 10, w, 10});
}

TEST(VisibleParts, EachPixelIsPaintedByTheLastShapeOverItOnly)
{
    int nested = 0;
    forRandomScenes(11, 1500, [&](const NestedShapes& scene, const qelVisibleParts& parts) {
        nested += scene.shapes.size() > 3;
        for (int y = -2; y < scene.viewHeight + 2; ++y) {
            for (int x = -2; x < scene.viewWidth + 2; ++x) {
                const bool inView = x >= 0 && y >= 0 && x < scene.viewWidth && y < scene.viewHeight;
                // The reference: the last shape drawn over the pixel.
                int owner = -1;
                for (size_t i = 0; i < scene.shapes.size(); ++i) {
                    const qelNodeShape& s = scene.shapes[i];
                    for (const qelRect* r : {&s.first, &s.middle, &s.last})
                        if (r->h > 0 && rectHolds(*r, x, y))
                            owner = static_cast<int>(i);
                }
                int pieces = 0, pieceOwner = -1;
                for (size_t i = 0; i < scene.shapes.size(); ++i)
                    for (size_t p = parts.first[i]; p < parts.first[i + 1]; ++p)
                        if (rectHolds(parts.rects[p], x, y)) {
                            ++pieces;
                            pieceOwner = static_cast<int>(i);
                        }
                ASSERT_EQ(pieces, inView && owner >= 0 ? 1 : 0) << "pixel " << x << ", " << y;
                ASSERT_EQ(pieceOwner, inView ? owner : -1) << "pixel " << x << ", " << y;
            }
        }
    });
    EXPECT_GT(nested, 500);
}

TEST(VisibleParts, ABlockShowsAroundItsChildInFewPieces)
{
    // Five lines from x 0 to 100; a child on the middle line from 20 to 60.
    const std::vector<qelNodeShape> shapes{block(0, 100, 100, 50), line(20, 60, 80)};
    qelVisibleParts parts;
    ASSERT_TRUE(visibleParts(shapes, 200, 200, parts));
    const std::vector<qelRect> parent(parts.rects.begin() + parts.first[0],
                                      parts.rects.begin() + parts.first[1]);
    ASSERT_EQ(parent.size(), 4u);
    EXPECT_EQ(parent[0].y, 100) << "the lines above the child, in one piece";
    EXPECT_EQ(parent[0].h, 20);
    EXPECT_EQ(parent[1].x + parent[1].w, 20) << "left of the child";
    EXPECT_EQ(parent[2].x, 60) << "right of the child";
    EXPECT_EQ(parent[3].y, 70) << "the lines below";
    EXPECT_EQ(parent[3].h, 20);
    ASSERT_EQ(parts.first[2] - parts.first[1], 1u);
    EXPECT_EQ(parts.rects[parts.first[1]].w, 40);

    // Out of view: nothing of the shapes is left.
    ASSERT_TRUE(visibleParts(shapes, 200, 40, parts));
    EXPECT_TRUE(parts.rects.empty());
}

TEST(VisibleParts, ShapesThatDoNotNestAreRefused)
{
    const struct
    {
        const char* name;
        std::vector<qelNodeShape> shapes;
    } cases[] = {
        {"overlapping siblings", {block(0, 100, 100, 50), block(0, 100, 80, 30)}},
        {"a child reaching out of its block",
         {block(0, 100, 100, 50), block(20, 120, 80, 60)}},
        {"a line left of its sibling on the same line", {line(50, 60, 100), line(10, 20, 100)}},
        // Apart from the first, but over the place that its earlier sibling took.
        {"a sibling back above an earlier one, then one over that",
         {block(0, 100, 100, 80), block(0, 100, 200, 180), line(0, 100, 90)}},
    };
    for (const auto& c : cases) {
        qelVisibleParts parts;
        EXPECT_FALSE(visibleParts(c.shapes, 200, 200, parts)) << c.name;
    }
}

TEST(VisibleParts, AShapeHoldsWhatLiesWithinItsLines)
{
    // The first line from 30, the middle lines from 0, the last line to 50.
    const qelNodeShape s = shape({30, 100, 70, 10}, {0, 90, 100, 30}, {0, 60, 50, 10});
    EXPECT_TRUE(shapeHolds(s, 30, 100, 100, 90)) << "the first line";
    EXPECT_TRUE(shapeHolds(s, 100, 60, 30, 95)) << "corners in any order";
    EXPECT_TRUE(shapeHolds(s, 0, 70, 50, 50)) << "across the last line";
    EXPECT_FALSE(shapeHolds(s, 20, 100, 40, 95)) << "left of the first line";
    EXPECT_FALSE(shapeHolds(s, 40, 65, 60, 55)) << "right of the last line";
    EXPECT_FALSE(shapeHolds(s, 0, 60, 10, 49)) << "below";
}

} // namespace

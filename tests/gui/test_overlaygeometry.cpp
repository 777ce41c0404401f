/*
 * Tests pure geometry for the canvas overlays: the rounded ends of column headers, the spotlight
 * box around the pointer, and the miniature of the column layout. Each function takes plain
 * numbers and fills a value struct, so the tests check boxes and point counts traced by hand. The
 * spotlight and preview functions return false when there is nothing to draw, and the tests also
 * check the inputs that cause that.
 */
#include "vis/overlaygeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares each edge with float tolerance and tags failures with the box's name, so a table case
// shows which box broke.
void expectBox(const qelBox& box, float x0, float y0, float x1, float y1, const char* what)
{
    EXPECT_FLOAT_EQ(box.x0, x0) << what;
    EXPECT_FLOAT_EQ(box.y0, y0) << what;
    EXPECT_FLOAT_EQ(box.x1, x1) << what;
    EXPECT_FLOAT_EQ(box.y1, y1) << what;
}

TEST(HeaderGeometry, ArcsGetOnePointPerPixelOfChord)
{
    const struct
    {
        int radius;
        int points;
    } cases[] = {{15, 23}, {2, 3}, {3, 4}, {50, 78}, {1, 0}, {0, 0}, {-4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(headerArcCount(c.radius), c.points) << "radius " << c.radius;
}

TEST(HeaderGeometry, APillWithQuarterCirclesAtBothEnds)
{
    const qelHeaderShape shape = headerShape(200, 30);
    EXPECT_EQ(shape.radius, 15);
    // The radius is half the height, so with height 30 the straight body runs from x 15 to 200 −
    // 15 = 185.
    expectBox(shape.body, 15, 0, 185, 30, "body");
    ASSERT_EQ(shape.corners.size(), 4u);
    const struct
    {
        const char* name;
        float cx, firstX, firstY, lastX, lastY;
    } corners[] = {{"upper left", 15, 0, 15, 15, 30},
                   {"lower left", 15, 0, 15, 15, 0},
                   {"lower right", 185, 200, 15, 185, 0},
                   {"upper right", 185, 200, 15, 185, 30}};
    for (size_t i = 0; i < 4; ++i) {
        const qelHeaderCorner& corner = shape.corners[i];
        const auto& c = corners[i];
        ASSERT_EQ(corner.points.size(), 23u) << c.name;
        EXPECT_FLOAT_EQ(corner.centre.x, c.cx) << c.name;
        EXPECT_FLOAT_EQ(corner.centre.y, 15) << c.name;
        EXPECT_NEAR(corner.points.front().x, c.firstX, 1e-4) << c.name;
        EXPECT_NEAR(corner.points.front().y, c.firstY, 1e-4) << c.name;
        EXPECT_NEAR(corner.points.back().x, c.lastX, 1e-4) << c.name;
        EXPECT_NEAR(corner.points.back().y, c.lastY, 1e-4) << c.name;
        for (const qelPoint& p : corner.points)
            EXPECT_NEAR(std::hypot(p.x - corner.centre.x, p.y - corner.centre.y), 15, 1e-3);
    }
}

TEST(HeaderGeometry, LowHeadersHaveSquareEnds)
{
    // A height of 3 or less gives no corners and a square body; a height of 4 is the first with
    // corners.
    for (int height : {0, 1, 2, 3}) {
        const qelHeaderShape shape = headerShape(120, height);
        EXPECT_TRUE(shape.corners.empty()) << height;
        expectBox(shape.body, 0, 0, 120, static_cast<float>(height), "body");
    }
    EXPECT_EQ(headerShape(120, 4).corners.size(), 4u);
}

// Pointer at (300, 130) on a canvas of three 266-pixel columns. Its height is 30 for the header
// plus 770 for the text area, 800 in all.
qelSpotlightInput pointerAt(int x, int y)
{
    qelSpotlightInput in{};
    in.pointerX = x;
    in.pointerY = y;
    in.cursorWidth = 800;
    in.cursorHeight = 400;
    in.sizeInPixels = true;
    in.charWidth = 6;
    in.lineHeight = 10;
    in.columnCount = 3;
    in.columnWidth = 266;
    in.horizontalScroll = 0;
    in.headerHeight = 30;
    in.areaHeight = 770;
    return in;
}

TEST(SpotlightGeometry, TheSpotCentresOnThePointerInItsColumn)
{
    const struct
    {
        const char* name;
        void (*change)(qelSpotlightInput&);
        int pointerX, pointerY;
        qelBox rect;
        int lineTop, lineBottom;
    } cases[] = {
        {"pixels", [](qelSpotlightInput&) {}, 300, 130, {-366, 470, 434, 870}, -70, 340},
        {"characters and lines",
         [](qelSpotlightInput& in) {
             in.sizeInPixels = false;
             in.cursorWidth = 10;
             in.cursorHeight = 4;
         },
         300, 130, {4, 650, 64, 690}, 110, 160},
        {"an odd width rounds down", [](qelSpotlightInput& in) { in.cursorWidth = 801; }, 300,
         130, {-366, 470, 434, 870}, -70, 340},
        {"scrolled columns", [](qelSpotlightInput& in) { in.horizontalScroll = 250; }, 300,
         130, {-382, 470, 418, 870}, -70, 340},
        {"one column takes the pointer as it is",
         [](qelSpotlightInput& in) {
             in.columnCount = 1;
             in.horizontalScroll = 250;
         },
         300, 130, {-100, 470, 700, 870}, -70, 340},
    };
    for (const auto& c : cases) {
        qelSpotlightInput in = pointerAt(c.pointerX, c.pointerY);
        c.change(in);
        qelSpotlight spot;
        ASSERT_TRUE(spotlightGeometry(in, spot)) << c.name;
        expectBox(spot.rect, c.rect.x0, c.rect.y0, c.rect.x1, c.rect.y1, c.name);
        EXPECT_EQ(spot.lineTopY, c.lineTop) << c.name;
        EXPECT_EQ(spot.lineBottomY, c.lineBottom) << c.name;
    }
}

// Several columns need a width to find the pointer's column; a single column does not.
TEST(SpotlightGeometry, NoSpotWithoutAColumnWidthToPlaceItIn)
{
    qelSpotlightInput in = pointerAt(10, 100);
    in.columnWidth = 0;
    qelSpotlight spot;
    EXPECT_FALSE(spotlightGeometry(in, spot));
    in.columnCount = 1;
    EXPECT_TRUE(spotlightGeometry(in, spot));
}

qelLayoutPreviewInput twoColumns()
{
    qelLayoutPreviewInput in;
    in.canvasWidth = 800;
    in.canvasHeight = 630;
    in.headerHeight = 30;
    in.verticalExtent = 1000;
    in.maxOffset = 100;
    in.totalWidth = 800;
    in.columnWidth = 400;
    in.textHeights = {1000, 300};
    in.offsets = {100, 0};
    return in;
}

TEST(LayoutPreviewGeometry, AMiniatureOfTheColumnsAndOfWhatIsShown)
{
    qelLayoutPreview preview;
    // The preview is centred on the canvas: its width is 800 × 0.48 = 384, starting at (800 − 384)
    // / 2 = 208. The second column's offset is 0, 100 less than the maximum, so its top sits 48
    // below the first column's top: 492.
    ASSERT_TRUE(layoutPreviewGeometry(twoColumns(), preview));
    // Scale 0.48: 0.8 of the text area's 600 pixels for the extent of 1000.
    expectBox(preview.all, 208, 60, 592, 540, "all");
    ASSERT_EQ(preview.columns.size(), 2u);
    expectBox(preview.columns[0], 208, 60, 400, 540, "first column");
    expectBox(preview.columns[1], 400, 348, 592, 492, "second column");
    expectBox(preview.shown, 208, 492, 592, 204, "shown");
}

TEST(LayoutPreviewGeometry, AWideLayoutIsScaledToTheWidth)
{
    qelLayoutPreviewInput in = twoColumns();
    in.totalWidth = 4000;
    in.columnWidth = 2000;
    qelLayoutPreview preview;
    ASSERT_TRUE(layoutPreviewGeometry(in, preview));
    // Scale 0.16: 0.8 of the 800 pixels for 4000.
    expectBox(preview.all, 80, 220, 720, 380, "all");
}

TEST(LayoutPreviewGeometry, NothingWithoutATextAreaOrColumns)
{
    qelLayoutPreview preview;
    qelLayoutPreviewInput noArea = twoColumns();
    // A canvas height equal to the header leaves no text area.
    noArea.canvasHeight = 30;
    EXPECT_FALSE(layoutPreviewGeometry(noArea, preview));
    qelLayoutPreviewInput noColumns = twoColumns();
    noColumns.textHeights.clear();
    noColumns.offsets.clear();
    EXPECT_FALSE(layoutPreviewGeometry(noColumns, preview));
    qelLayoutPreviewInput noExtent = twoColumns();
    noExtent.verticalExtent = 0;
    EXPECT_FALSE(layoutPreviewGeometry(noExtent, preview));
}

} // namespace

// A scroll moves the last picture of a column within the back buffer, band by band, and draws
// only the rows that the move leaves without their picture. Simulated here on a column of
// rows, each holding the view row it showed before the scroll.
#include "vis/scrollshift.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int stale = -1;

// The column after the plan's copies, in order, each band read as it stands when its turn
// comes; then the rows to draw again marked as such.
std::vector<int> applied(const qelScrollShift& plan, int height)
{
    std::vector<int> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = y;
    for (const qelRowBand& band : plan.bands) {
        EXPECT_LE(band.height, std::abs(band.to - band.from)) << "a band overlaps its place";
        const std::vector<int> before = rows;
        for (int i = 0; i < band.height; ++i)
            rows.at(static_cast<size_t>(band.to + i)) = before.at(static_cast<size_t>(band.from + i));
    }
    for (const qelRowSpan& span : plan.redraw)
        for (int y = span.y0; y < span.y1; ++y)
            rows.at(static_cast<size_t>(y)) = stale;
    return rows;
}

TEST(ScrollShift, EveryRowShowsWhatItShouldOrIsDrawnAgain)
{
    struct Case
    {
        int height, by;
    };
    for (const Case& c : std::vector<Case>{{770, 39},
                                           {770, -39},
                                           {770, 1},
                                           {770, -1},
                                           {770, 5},
                                           {770, 768},
                                           {770, -768},
                                           {770, 400},
                                           {770, -400},
                                           {10, 3},
                                           {10, -3},
                                           {2, 1}}) {
        SCOPED_TRACE("height " + std::to_string(c.height) + ", by " + std::to_string(c.by));
        const qelScrollShift plan = planScrollShift(c.height, c.by);
        const std::vector<int> rows = applied(plan, c.height);
        const int top = c.height - 1;
        int copied = 0;
        for (int y = 0; y < c.height; ++y) {
            const int was = y - c.by; // the row whose picture row y shows now
            if (rows[static_cast<size_t>(y)] == stale)
                continue;
            ++copied;
            EXPECT_EQ(rows[static_cast<size_t>(y)], was) << "row " << y;
            // The header's outline lies in the top row: it is never read nor kept.
            EXPECT_NE(y, top);
            EXPECT_NE(was, top);
        }
        // Only the rows that had no picture in view, and the top one, are drawn again.
        const int uncovered = std::min(c.height, std::abs(c.by));
        EXPECT_EQ(copied, std::max(0, c.height - 1 - uncovered)) << "rows kept";
        EXPECT_EQ(rows[static_cast<size_t>(top)], stale);
    }
}

TEST(ScrollShift, NoMoveOrAMoveOfTheWholeAreaDrawsItAllAgain)
{
    for (const int by : {0, 770, -770, 769, -769, 5000}) {
        SCOPED_TRACE("by " + std::to_string(by));
        const qelScrollShift plan = planScrollShift(770, by);
        EXPECT_TRUE(plan.bands.empty());
        ASSERT_EQ(plan.redraw.size(), 1u);
        EXPECT_EQ(plan.redraw[0].y0, 0);
        EXPECT_EQ(plan.redraw[0].y1, 770);
    }
    EXPECT_TRUE(planScrollShift(0, 3).redraw.empty());
    EXPECT_TRUE(planScrollShift(1, 3).bands.empty());
}

} // namespace

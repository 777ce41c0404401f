/*
 * Checks what a new pointer record and a new column-selection record hold: no character column
 * (-1), outside, zero positions, null pointers and no change pending; column 0, not a whole
 * column, no block.
 */
#include "columnselection.h"
#include "mouseviewdata.h"

#include <gtest/gtest.h>

namespace {

TEST(PointerRecords, StartOutsideWithoutColumnOrBlock)
{
    qelMouseViewData pointer;
    EXPECT_EQ(pointer.characterColumn, -1);
    EXPECT_FALSE(pointer.inside);
    EXPECT_EQ(pointer.x, 0);
    EXPECT_EQ(pointer.y, 0);
    EXPECT_EQ(pointer.line, 0);
    EXPECT_EQ(pointer.column, 0);
    EXPECT_EQ(pointer.textBuffer, nullptr);
    EXPECT_EQ(pointer.block, nullptr);
    EXPECT_EQ(pointer.syntaxRoot, nullptr);
    EXPECT_FALSE(pointer.hasChanged());

    qelColumnSelection click;
    EXPECT_EQ(click.column, 0);
    EXPECT_FALSE(click.wholeColumn);
    EXPECT_EQ(click.block, nullptr);
}

} // namespace

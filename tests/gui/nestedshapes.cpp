/*
 * Generates random nested block extents from one seeded mt19937, so the same seed always yields
 * the same scenes. Generator fills each block with children recursively, each inside its parent.
 * randomNestedShapes lays the extents out with nodeRectangles under random offsets, character
 * widths and line heights, and keeps only shapes with area. forRandomScenes asserts that
 * visibleParts succeeds and gives one more first entry than there are shapes, then runs the check
 * on each scene.
 */
#include "nestedshapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

class Generator
{
public:
    explicit Generator(std::mt19937& random) : random(random) {}

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Children of the block in reading order, each followed by its own.
    void fill(const qelBlockExtent& parent, int depth, std::vector<qelBlockExtent>& out)
    {
        int line = parent.firstLine;
        int column = parent.firstColumn; // the first free column on line
        // Recursion stops at depth 6, and each further sibling has a one-in-four chance of ending
        // the run.
        while (depth < 6 && pick(0, 3) != 0) {
            // A child starts 0 to 2 lines below the previous end, clamped to the parent's last
            // line.
            const int first = std::min(parent.lastLine, line + pick(0, 2));
            // On the line where the previous sibling ended, the child starts past that sibling; on
            // a later line it starts from the parent's left.
            const int start = (first == line ? column : parent.left) + pick(0, 3);
            const int last = std::min(parent.lastLine, first + pick(0, 4));
            // The columns that the parent holds on the child's last line, short of its right.
            const int rowEnd = std::min(last == parent.lastLine ? parent.lastColumn : parent.right,
                                        parent.right - 1);
            const int low = last == first ? start : parent.left;
            // When no column is left on either line, the remaining siblings of this parent are
            // abandoned.
            if (low > rowEnd || start > parent.right - 1)
                return;
            qelBlockExtent child;
            child.firstLine = first;
            child.firstColumn = start;
            child.lastLine = last;
            child.lastColumn = pick(low, rowEnd);
            // A child's left is at most its start and its last column, and its right is at least
            // both, yet stays short of the parent's right.
            child.left = pick(parent.left, std::min(start, child.lastColumn));
            child.right = pick(std::max(start, child.lastColumn), parent.right - 1);
            out.push_back(child);
            fill(child, depth + 1, out);
            // The next sibling may start on this child's last line, but only after its last
            // column.
            line = last;
            column = child.lastColumn + 1;
        }
    }

private:
    std::mt19937& random;
};

} // namespace

static NestedShapes randomNestedShapes(std::mt19937& random)
{
    Generator generator(random);
    std::vector<qelBlockExtent> extents;
    const qelBlockExtent whole{0, 0, 30, 40, 0, 40};
    generator.fill(whole, 0, extents);
    NestedShapes result;
    result.viewWidth = generator.pick(20, 70);
    result.viewHeight = generator.pick(20, 70);
    const int charWidth = generator.pick(1, 4);
    const int lineHeight = generator.pick(1, 5);
    const int xOffset = generator.pick(-10, 30);
    const int yOffset = generator.pick(-10, 40);
    for (const qelBlockExtent& extent : extents) {
        const qelNodeShape shape =
            nodeRectangles(xOffset, yOffset, charWidth, lineHeight, extent, result.viewHeight);
        // Shapes with no area are dropped, so a scene can hold fewer shapes than extents.
        if (hasArea(shape))
            result.shapes.push_back(shape);
    }
    return result;
}

void forRandomScenes(unsigned seed, int rounds,
                     const std::function<void(const NestedShapes&, const qelVisibleParts&)>& check)
{
    std::mt19937 random(seed);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const NestedShapes scene = randomNestedShapes(random);
        qelVisibleParts parts;
        ASSERT_TRUE(visibleParts(scene.shapes, scene.viewWidth, scene.viewHeight, parts));
        ASSERT_EQ(parts.first.size(), scene.shapes.size() + 1);
        check(scene, parts);
        // An ASSERT inside check returns only from check, so the rounds stop here on a fatal
        // failure.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

bool rectHolds(const qelRect& rect, int x, int y)
{
    // y grows upward: a rectangle with y 10 and h 4 holds pixels with y from 6 to 9.
    return rect.x <= x && x < rect.x + rect.w && rect.y - rect.h <= y && y < rect.y;
}

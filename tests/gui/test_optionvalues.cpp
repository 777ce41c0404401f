#include "gui/mainwindowids.h"
#include "gui/optionvalues.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The float variables show their value times 100 toward zero; values that single precision
// stores just below a hundredth show one less.
TEST(SliderPosition, TruncatesTheValueTimesAHundred)
{
    const struct
    {
        float value;
        int position;
    } cases[] = {
        {0.9f, 89},  // the default text alpha lies just below 0.9
        {0.12f, 11}, // the default cushion bias lies just below 0.12
        {0.0f, 0},    {0.5f, 50},
        {0.25f, 25},  {1.0f, 100},
        {0.45f, 44},                          // what position 45 stores shows as 44 again
        {0.999f, 99}, {300.0f / 255.0f, 117}, // a profile colour above 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(qelSliderPosition(c.value), c.position) << c.value;
}

TEST(SliderValue, IsThePositionOverAHundredInSinglePrecision)
{
    const struct
    {
        int position;
        float value;
    } cases[] = {{0, 0.0f}, {45, 0.45f}, {12, 0.12f}, {90, 0.9f}, {100, 1.0f}, {1, 0.01f}};
    for (const auto& c : cases) {
        EXPECT_EQ(qelSliderValue(c.position), c.value) << c.position;
        // Back on the slider: the stored value may lie below the position's hundredth.
        EXPECT_LE(qelSliderPosition(qelSliderValue(c.position)), c.position);
        EXPECT_GE(qelSliderPosition(qelSliderValue(c.position)), c.position - 1);
    }
}

TEST(SliderStatus, ShowsTheValueWhileDraggingAndClearsOnRelease)
{
    using M = qelSliderMove;
    const struct
    {
        int id;
        M move;
        int position;
        const char* text; // null: the status bar is left alone
    } cases[] = {
        {ID_TEXT_ALPHA, M::drag, 45, "text alpha: 0.45"},
        {ID_TEXT_ALPHA, M::release, 45, ""},
        {ID_TEXT_ALPHA, M::step, 45, nullptr},
        {ID_STRUCTURE_ALPHA, M::drag, 7, "structure alpha: 0.07"},
        {ID_STRUCTURE_ALPHA, M::release, 7, ""},
        {ID_CUSHION_BIAS, M::drag, 100, "cushion bias: 1.00"},
        {ID_CUSHION_BIAS, M::release, 0, ""},
        {ID_COLOR_RED, M::drag, 5, "red color intensity: 0.05"},
        {ID_COLOR_GREEN, M::drag, 50, "green color intensity: 0.50"},
        {ID_COLOR_BLUE, M::drag, 99, "blue color intensity: 0.99"},
        {ID_COLOR_BLUE, M::release, 99, ""},
        {ID_COLOR_RED, M::step, 5, nullptr},
        // The profile width in percent of the cushion; its text stays after the release.
        {ID_PROFILE_WIDTH, M::drag, 30, "profile width: 60%"},
        {ID_PROFILE_WIDTH, M::release, 30, nullptr},
        {ID_PROFILE_WIDTH, M::step, 30, nullptr},
        // These show nothing.
        {ID_COLUMN_WIDTH, M::drag, 50, nullptr},
        {ID_COLUMN_WIDTH, M::release, 50, nullptr},
        {ID_COLUMN_ZOOM, M::drag, 14, nullptr},
        {ID_CURSOR_WIDTH, M::release, 3, nullptr},
        {12345, M::drag, 3, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> text = qelSliderStatus(c.id, c.move, c.position);
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.position));
        ASSERT_EQ(text.has_value(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(*text, c.text);
        }
    }
}

// Pixels to characters and lines drop the remainder; back to pixels multiplies. Both stay
// within the spin controls' range, and nothing converts without a cell size.
TEST(CursorSizeConversion, DividesOrMultipliesByTheCellWithinTheSpinRange)
{
    const struct
    {
        qelCursorSize size;
        int charWidth;
        int lineHeight;
        bool toPixels;
        std::optional<qelCursorSize> converted;
    } cases[] = {
        {{800, 400}, 8, 10, false, qelCursorSize{100, 40}},
        {{100, 40}, 8, 10, true, qelCursorSize{800, 400}},
        {{810, 405}, 8, 10, false, qelCursorSize{101, 40}},
        {{101, 40}, 8, 10, true, qelCursorSize{808, 400}},
        {{800, 400}, 6, 10, false, qelCursorSize{133, 40}},
        // Below one cell is one cell; a size of 0 is raised to 1.
        {{5, 9}, 8, 10, false, qelCursorSize{1, 1}},
        {{0, 0}, 8, 10, true, qelCursorSize{1, 1}},
        {{0, 0}, 8, 10, false, qelCursorSize{1, 1}},
        // Above the spin range is the range's top, without overflowing.
        {{800, 400}, 8, 10, true, qelCursorSize{4000, 4000}},
        {{4000, 4000}, 1, 1, false, qelCursorSize{4000, 4000}},
        {{INT_MAX, INT_MAX}, 1000, 1000, true, qelCursorSize{4000, 4000}},
        // No cell: nothing converts.
        {{800, 400}, 0, 10, false, std::nullopt},
        {{800, 400}, 8, 0, true, std::nullopt},
        {{800, 400}, -6, 10, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height) +
                     (c.toPixels ? " to pixels" : " to cells") + " of " +
                     std::to_string(c.charWidth) + "x" + std::to_string(c.lineHeight));
        const std::optional<qelCursorSize> converted =
            qelConvertCursorSize(c.size, c.charWidth, c.lineHeight, c.toPixels);
        ASSERT_EQ(converted.has_value(), c.converted.has_value());
        if (converted) {
            EXPECT_EQ(converted->width, c.converted->width);
            EXPECT_EQ(converted->height, c.converted->height);
        }
    }
}

} // namespace

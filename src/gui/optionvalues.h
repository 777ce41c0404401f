#ifndef RAVO_GUI_OPTIONVALUES_H
#define RAVO_GUI_OPTIONVALUES_H

#include <optional>
#include <string>

// What the options panel's controls show and what they store, without the controls.

// A float variable on a 0-100 slider: the value times 100, toward zero (0.9f, stored just
// below 0.9, shows 89).
int qelSliderPosition(float value);
// What a slider position stores in a float variable: the position / 100.
float qelSliderValue(int position);

// How a slider moved: a step (top, bottom, line or page, each followed by its own end of
// scrolling), a drag of the thumb, or the thumb's release and every end of scrolling.
enum class qelSliderMove
{
    step,
    drag,
    release
};

// The status-bar text for a slider of the panel (by its id) after the move: the value while
// its thumb is dragged, "" to clear it on release; nothing when the bar is left alone.
std::optional<std::string> qelSliderStatus(int id, qelSliderMove move, int position);

// The spotlight's size range, as the spin controls hold it.
constexpr int qelCursorSizeMinimum = 1;
constexpr int qelCursorSizeMaximum = 4000;

struct qelCursorSize
{
    int width;
    int height;

    bool operator==(const qelCursorSize& other) const
    {
        return width == other.width && height == other.height;
    }
};

// The spotlight's size in the other unit: pixels from characters and lines of the column
// font (toPixels), or characters and lines from pixels, dropping the remainder; each kept
// within the spin controls' range. Nothing converts without a font of some size.
std::optional<qelCursorSize> qelConvertCursorSize(const qelCursorSize& size, int charWidth,
                                                  int lineHeight, bool toPixels);

#endif

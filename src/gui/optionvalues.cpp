/*
 * Converts between what the options panel's controls show and what the option variables store.
 * Float variables map onto 0-100 sliders by a factor of 100. Slider moves become status-bar text,
 * or leave the bar alone. The spotlight's size converts between pixels and the column font's
 * characters and lines. All of these are plain functions that touch no control.
 */
#include "gui/optionvalues.h"

#include "gui/mainwindowids.h"

#include <algorithm>
#include <cstdio>

int qelSliderPosition(float value)
{
    // In double precision, as the float widens: 0.9f times 100 stays below 90.
    return static_cast<int>(static_cast<double>(value) * 100.0);
}

float qelSliderValue(int position)
{
    // Divided in double, then narrowed: position 45 stores the float nearest 0.45.
    return static_cast<float>(position / 100.0);
}

namespace {

std::string format(const char* pattern, const char* name, double value)
{
    char text[64];
    // Text longer than 63 characters is cut off, and it always ends in a terminator.
    std::snprintf(text, sizeof text, pattern, name, value);
    return text;
}

// The text of a slider that shows a fraction; null for the others.
const char* fractionName(int id)
{
    switch (id) {
    case ID_TEXT_ALPHA:
        return "text alpha";
    case ID_STRUCTURE_ALPHA:
        return "structure alpha";
    case ID_CUSHION_BIAS:
        return "cushion bias";
    case ID_COLOR_RED:
        return "red color intensity";
    case ID_COLOR_GREEN:
        return "green color intensity";
    case ID_COLOR_BLUE:
        return "blue color intensity";
    default:
        return nullptr;
    }
}

} // namespace

std::optional<std::string> qelSliderStatus(int id, qelSliderMove move, int position)
{
    // A step leaves the status bar alone for every slider.
    if (move == qelSliderMove::step)
        return std::nullopt;
    if (id == ID_PROFILE_WIDTH) {
        // The width in percent of the cushion; the text stays after the release.
        if (move != qelSliderMove::drag)
            return std::nullopt;
        char text[64];
        // The slider runs 0-50, so position 25 shows "profile width: 50%".
        std::snprintf(text, sizeof text, "profile width: %d%%", position * 2);
        return std::string(text);
    }
    const char* name = fractionName(id);
    if (!name)
        return std::nullopt;
    // An empty string, unlike nullopt, tells the caller to clear the bar.
    if (move == qelSliderMove::release)
        return std::string();
    return format("%s: %.2f", name, position / 100.0);
}

std::optional<qelCursorSize> qelConvertCursorSize(const qelCursorSize& size, int charWidth,
                                                  int lineHeight, bool toPixels)
{
    // Width and height divide here, so a zero or negative font size would divide by zero or flip
    // the sign.
    if (charWidth < 1 || lineHeight < 1)
        return std::nullopt;
    const auto convert = [toPixels](int value, int unit) {
        // In long long, so that 4000 times a large unit cannot overflow. For example, 10
        // characters at charWidth 8 give 80 pixels, and 85 pixels give 10 characters. 0 pixels
        // becomes 0, which the clamp raises to 1.
        const long long converted = toPixels ? static_cast<long long>(value) * unit : value / unit;
        return static_cast<int>(
            std::clamp<long long>(converted, qelCursorSizeMinimum, qelCursorSizeMaximum));
    };
    return qelCursorSize{convert(size.width, charWidth), convert(size.height, lineHeight)};
}

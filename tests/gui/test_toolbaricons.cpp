/*
 * Decodes every toolbar icon and checks each one: it is 24 by 24, it has an alpha channel, it has
 * a fair share of both opaque and clear pixels, and its pixels differ from every icon before it.
 * The PNG handler is registered twice first, so decoding also shows that a repeated registration
 * does no harm.
 */
#include "gui/toolbaricons.h"
#include "gui/toolkit.h"

#include <cstring>

namespace {

using ToolbarIcons = ToolkitTest;

// Compares the RGB plane, at 3 bytes a pixel, and then the alpha plane, at 1 byte a pixel, over
// a's size. It is only called on icons whose 24 by 24 size and alpha were already asserted.
bool samePixels(const wxImage& a, const wxImage& b)
{
    const size_t pixels = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
    return std::memcmp(a.GetData(), b.GetData(), pixels * 3) == 0 &&
           std::memcmp(a.GetAlpha(), b.GetAlpha(), pixels) == 0;
}

TEST_F(ToolbarIcons, EachDecodesTo24By24WithAlphaAndNoTwoAreAlike)
{
    addPngHandler();
    addPngHandler(); // a second registration changes nothing
    const std::vector<wxImage> icons = decodeToolbarIcons();
    ASSERT_EQ(icons.size(), size_t(TOOLBAR_ICON_COUNT));
    for (size_t i = 0; i < icons.size(); ++i) {
        const wxImage& icon = icons[i];
        ASSERT_TRUE(icon.IsOk()) << i;
        EXPECT_EQ(icon.GetSize(), wxSize(24, 24)) << i;
        ASSERT_TRUE(icon.HasAlpha()) << i;
        // A drawing on a clear ground: some pixels opaque, the corners mostly clear.
        int opaque = 0, clear = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                opaque += icon.GetAlpha(x, y) == 255;
                clear += icon.GetAlpha(x, y) == 0;
            }
        // Of the 576 pixels, more than 40 must be fully opaque and more than 40 fully clear, so a
        // blank or a solid square fails.
        EXPECT_GT(opaque, 40) << i;
        EXPECT_GT(clear, 40) << i;
        // Every pair is compared once: icon i is checked against icons 0 to i-1.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(samePixels(icon, icons[j])) << i << " and " << j;
    }
}

} // namespace

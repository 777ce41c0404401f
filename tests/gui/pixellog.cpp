/*
 * Works out the colour that a pixel's logged blends leave, in floats, starting from opaque white
 * and applying each blend in order.
 */
#include "pixellog.h"

FloatColor replayBlends(const std::vector<Blend>& blends, const ShadingTextures& textures)
{
    float r = 1, g = 1, b = 1, a = 1;
    // The ramps scale alpha too, so a later color pass is darkened by them.
    const auto scale = [&](float factor) {
        r *= factor;
        g *= factor;
        b *= factor;
        a *= factor;
    };
    for (const Blend& blend : blends) {
        switch (blend.pass) {
        case qelCushionPass::flat:
            r = blend.r, g = blend.g, b = blend.b, a = 1;
            break;
        case qelCushionPass::cushion:
            // The cushion alpha waits for the color pass. For example, an alpha of 0.5 followed by
            // a red of 1 gives r = 0.5.
            r = blend.r, g = blend.g, b = blend.b, a = textures.cushion(blend.s, blend.t);
            break;
        case qelCushionPass::color:
            r = blend.r * a, g = blend.g * a, b = blend.b * a;
            break;
        case qelCushionPass::edgeRamp:
            scale(textures.edge(blend.s, blend.t));
            break;
        case qelCushionPass::cornerRamp:
            scale(textures.corner(blend.s, blend.t));
            break;
        case qelCushionPass::bias:
            // Bias mixes by its own alpha. For example, alpha 0.25 with colour 0 over r = 0.8
            // gives 0.6.
            r = blend.r * blend.a + r * (1 - blend.a);
            g = blend.g * blend.a + g * (1 - blend.a);
            b = blend.b * blend.a + b * (1 - blend.a);
            break;
        }
    }
    return FloatColor{r, g, b};
}

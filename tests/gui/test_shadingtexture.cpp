// The one-pass shader samples the cushion, edge and corner textures from the channels of one
// texture: its texels must be theirs, and cells may join over a ramp's run-out only when the
// ramp textures hold 1 there.
#include "gui/canvasfixture.h"

#include "vars/appvartable.h"
#include "vis/cushiontextures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShadingTexture : public CanvasTest
{
protected:
    // Reads mip level 0 of a texture as bytes: qelCushionTextureSize squared texels, each with the
    // given number of channels. Pack alignment 1 keeps the rows unpadded, matching the buffer's
    // size, and the binding is cleared afterwards.
    static std::vector<unsigned char> texels(GLuint texture, GLenum format, int channels)
    {
        std::vector<unsigned char> read(
            static_cast<size_t>(qelCushionTextureSize * qelCushionTextureSize * channels));
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, read.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return read;
    }
};

// For each shape and width, the textures are rebuilt under the canvas's GL context. The ramps flag
// must match the table, and channels 0 to 2 of the RGBA shading texture must equal the cushion,
// edge and corner alpha textures texel for texel.
TEST_F(ShadingTexture, HoldsTheCushionEdgeAndCornerTexelsAndTellsWhereRampsEndAtOne)
{
    showAndPaint();
    struct Profile
    {
        int shape, width;
        bool rampsEndAtOne;
    } const profiles[] = {
        {2, 25, true}, {0, 46, true}, {1, 10, true}, {2, 50, true}, {2, 60, false}, {0, 90, false},
    };
    for (const Profile& profile : profiles) {
        SCOPED_TRACE("shape " + std::to_string(profile.shape) + ", width " +
                     std::to_string(profile.width));
        appVarTable.setInt("visCushionProfileFunc", profile.shape);
        appVarTable.setInt("visProfileParam", profile.width);
        ASSERT_TRUE(canvas->makeCurrent());
        buildCushionTextures();
        EXPECT_EQ(cushionRampsEndAtOne, profile.rampsEndAtOne);
        const std::vector<unsigned char> shading = texels(shadingTexture, GL_RGBA, 4);
        const GLuint channels[] = {cushionTexture, edgeTexture, cornerTexture};
        for (int channel = 0; channel < 3; ++channel) {
            const std::vector<unsigned char> alone = texels(channels[channel], GL_ALPHA, 1);
            int wrong = 0;
            for (size_t k = 0; k < alone.size(); ++k)
                wrong += shading[k * 4 + static_cast<size_t>(channel)] != alone[k];
            EXPECT_EQ(wrong, 0) << "channel " << channel;
        }
    }
    // The textures are rebuilt with the first profile's shape and width rather than left built
    // from the last one.
    appVarTable.setInt("visCushionProfileFunc", 2);
    appVarTable.setInt("visProfileParam", 25);
    buildCushionTextures();
}

} // namespace

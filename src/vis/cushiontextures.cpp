/*
 * Builds and deletes the GL textures that cushion shading samples, held in shared globals.
 * buildCushionTextures frees any earlier set, fills the cushion, spot, edge and corner textures
 * from the current app variables, uploads each as a float alpha texture, packs cushion, edge and
 * corner into the red, green and blue of one RGBA8 shading texture, and records whether both ramp
 * textures end at exactly 1. cushionTexturesBuilt keeps deletion to names that were generated, and
 * cushionTextureBuilds counts finished builds.
 */
#include "vis/cushiontextures.h"

#include "vars/appvartable.h"
#include "vis/texturesampling.h"

#include <vector>

GLuint cushionTexture = 0;
GLuint spotTexture = 0;
GLuint edgeTexture = 0;
GLuint cornerTexture = 0;
GLuint shadingTexture = 0;
bool cushionTexturesBuilt = false;
unsigned long cushionTextureBuilds = 0;
bool cushionRampsEndAtOne = false;

void deleteCushionTextures()
{
    // The names keep their old values after deletion; only this flag marks them stale.
    if (!cushionTexturesBuilt)
        return;
    const GLuint names[] = {cushionTexture, spotTexture, edgeTexture, cornerTexture, shadingTexture};
    glDeleteTextures(5, names);
    cushionTexturesBuilt = false;
}

void buildCushionTextures()
{
    // Any earlier set is freed first, so a rebuild does not leak texture names.
    deleteCushionTextures();
    GLuint names[5];
    glGenTextures(5, names);
    cushionTexture = names[0];
    spotTexture = names[1];
    edgeTexture = names[2];
    cornerTexture = names[3];
    shadingTexture = names[4];

    // Read once, so all four textures share one profile.
    const int shape = appVarTable.getInt("visCushionProfileFunc");
    const float width = static_cast<float>(appVarTable.getInt("visProfileParam")) / 100.0f;
    const qelCushionTextureKind kinds[] = {qelCushionTextureKind::cushion,
                                           qelCushionTextureKind::spot,
                                           qelCushionTextureKind::edge,
                                           qelCushionTextureKind::corner};
    const size_t count = qelCushionTextureSize * qelCushionTextureSize;
    std::vector<float> texels(count);
    // Starting at 1 leaves the alpha channel, which no texture fills, at 1.
    std::vector<float> shading(count * 4, 1.0f);
    // The channel of the shading texture that holds each texture; the spot has none.
    const int channels[] = {0, -1, 1, 2};
    const size_t last = qelCushionTextureSize - 1;
    bool rampsEndAtOne = true;
    for (int i = 0; i < 4; ++i) {
        qelFillCushionTexture(kinds[i], shape, width, texels.data());
        glBindTexture(GL_TEXTURE_2D, names[i]);
        qelSampleClamped(GL_LINEAR);
        // Float rows of 256 are 4-byte aligned whatever the unpack alignment.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, qelCushionTextureSize, qelCushionTextureSize, 0,
                     GL_ALPHA, GL_FLOAT, texels.data());
        if (channels[i] >= 0)
            for (size_t k = 0; k < count; ++k)
                shading[k * 4 + static_cast<size_t>(channels[i])] = texels[k];
        const bool ramp = kinds[i] == qelCushionTextureKind::edge ||
                          kinds[i] == qelCushionTextureKind::corner;
        // Every texel of the last row (x = 1), and for the corner also of the last column, must be
        // exactly 1. Example: width 0.3 puts p(0.5) in the flat middle, so all are 1; width 0.6
        // leaves p(0.5) on the rising ramp, below 1, and the flag turns false.
        for (size_t k = 0; ramp && k <= last; ++k) {
            const bool corner = kinds[i] == qelCushionTextureKind::corner;
            rampsEndAtOne = rampsEndAtOne && texels[last * (last + 1) + k] == 1.0f &&
                            (!corner || texels[k * (last + 1) + last] == 1.0f);
        }
    }
    // Converted from the same floats, the channels hold the alpha textures' texels.
    glBindTexture(GL_TEXTURE_2D, shadingTexture);
    qelSampleClamped(GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, qelCushionTextureSize, qelCushionTextureSize, 0,
                 GL_RGBA, GL_FLOAT, shading.data());
    // Leaves no texture bound to GL_TEXTURE_2D for later code.
    glBindTexture(GL_TEXTURE_2D, 0);
    cushionTexturesBuilt = true;
    // The flag and the build count change only once the build has finished.
    cushionRampsEndAtOne = rampsEndAtOne;
    ++cushionTextureBuilds;
}

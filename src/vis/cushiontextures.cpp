#include "vis/cushiontextures.h"

#include "vars/appvartable.h"

#include <vector>

GLuint cushionTexture = 0;
GLuint spotTexture = 0;
GLuint edgeTexture = 0;
GLuint cornerTexture = 0;
bool cushionTexturesBuilt = false;

void deleteCushionTextures()
{
    if (!cushionTexturesBuilt)
        return;
    const GLuint names[] = {cushionTexture, spotTexture, edgeTexture, cornerTexture};
    glDeleteTextures(4, names);
    cushionTexturesBuilt = false;
}

void buildCushionTextures()
{
    deleteCushionTextures();
    GLuint names[4];
    glGenTextures(4, names);
    cushionTexture = names[0];
    spotTexture = names[1];
    edgeTexture = names[2];
    cornerTexture = names[3];

    const int shape = appVarTable.getInt("visCushionProfileFunc");
    const float width = static_cast<float>(appVarTable.getInt("visProfileParam")) / 100.0f;
    const qelCushionTextureKind kinds[] = {qelCushionTextureKind::cushion,
                                           qelCushionTextureKind::spot,
                                           qelCushionTextureKind::edge,
                                           qelCushionTextureKind::corner};
    std::vector<float> texels(qelCushionTextureSize * qelCushionTextureSize);
    for (int i = 0; i < 4; ++i) {
        qelFillCushionTexture(kinds[i], shape, width, texels.data());
        glBindTexture(GL_TEXTURE_2D, names[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Float rows of 256 are 4-byte aligned whatever the unpack alignment.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, qelCushionTextureSize, qelCushionTextureSize, 0,
                     GL_ALPHA, GL_FLOAT, texels.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    cushionTexturesBuilt = true;
}

#ifndef RAVO_VIS_CUSHIONTEXTURES_H
#define RAVO_VIS_CUSHIONTEXTURES_H

#include "vis/cushionprofile.h"

#include <GL/gl.h>

// The four alpha textures of the cushion shading, made from the profile with the canvas's GL
// context current. They belong to that context.
extern GLuint cushionTexture;
extern GLuint spotTexture;
extern GLuint edgeTexture;
extern GLuint cornerTexture;
// The cushion, edge and corner textures' texels again as the red, green and blue of one
// texture, which the one-pass shader samples faster than three alpha textures.
extern GLuint shadingTexture;
// True while the four textures exist.
extern bool cushionTexturesBuilt;
// How often they were built: what was drawn with older ones is out of date.
extern unsigned long cushionTextureBuilds;
// Whether the edge and corner textures hold 1 where their ramp has run out: the edge
// texture's last row, the corner texture's last row and column.
extern bool cushionRampsEndAtOne;

// (Re)creates the four textures and the shading texture from the current profile
// variables; old ones are deleted first.
void buildCushionTextures();
// Deletes the textures, when built, with their context current.
void deleteCushionTextures();

#endif

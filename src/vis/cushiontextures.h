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
// True while the four textures exist.
extern bool cushionTexturesBuilt;

// (Re)creates the four textures from the current profile variables; old ones are deleted
// first.
void buildCushionTextures();
// Deletes the textures, when built, with their context current.
void deleteCushionTextures();

#endif

#include "vis/spotlightprogram.h"

#include "vis/cushiontextures.h"
#include "vis/glshading.h"

#include <algorithm>

namespace {

// The passes' destination alpha as they leave it: the bump a, then after each whitening or
// darkening pass a(2 - a), each rounded to 8 bits. The picture keeps (1 - a)(1 - a') of itself
// through the two whitenings, and each glyph pixel on it keeps 1 - alpha of what is left; the
// source is then what the passes add, and its alpha one less what they keep, for blending
// with GL_ONE, GL_ONE_MINUS_SRC_ALPHA.
const char spotlightShader[] =
    "#version 110\n"
    "uniform sampler2D spot;\n"
    "uniform sampler2D text;\n"
    "uniform vec2 origin;\n"
    "uniform vec2 toText;\n"
    "uniform float withText;\n"
    "float eightBits(float v)\n"
    "{\n"
    "    return floor(v * 255.0 + 0.5) / 255.0;\n"
    "}\n"
    "float afterPass(float a)\n"
    "{\n"
    "    return eightBits(a * (2.0 - a));\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    float bump = eightBits(texture2D(spot, gl_TexCoord[0].st).a);\n"
    "    float whitened = afterPass(bump);\n"
    "    float keep = (1.0 - bump) * (1.0 - whitened);\n"
    "    vec4 counts = texture2D(text, (gl_FragCoord.xy - origin) * toText);\n"
    "    float glyphs = floor((counts.r + counts.a) * 255.0 + 0.5) * withText;\n"
    "    float first = afterPass(whitened);\n"
    "    float ink = mix(1.0, 1.0 - first, min(glyphs, 1.0))\n"
    "              * mix(1.0, 1.0 - afterPass(first), clamp(glyphs - 1.0, 0.0, 1.0));\n"
    "    gl_FragColor = vec4(vec3((1.0 - keep) * ink), 1.0 - keep * ink);\n"
    "}\n";

} // namespace

bool qelSpotlightProgram::build()
{
    release();
    program = qelBuildProgram(nullptr, spotlightShader, "qelSpotlightProgram");
    if (!program)
        return false;
    const qelShadingCalls* gl = qelShading();
    originAt = gl->uniformLocation(program, "origin");
    toTextAt = gl->uniformLocation(program, "toText");
    withTextAt = gl->uniformLocation(program, "withText");
    gl->useProgram(program);
    gl->uniform1i(gl->uniformLocation(program, "spot"), 0);
    gl->uniform1i(gl->uniformLocation(program, "text"), 1);
    gl->useProgram(0);
    return true;
}

void qelSpotlightProgram::draw(const qelBox& rect, const Text& text) const
{
    if (!isBuilt())
        return;
    const qelShadingCalls* gl = qelShading();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    gl->useProgram(program);
    gl->uniform2f(originAt, static_cast<GLfloat>(viewport[0]), static_cast<GLfloat>(viewport[1]));
    gl->uniform2f(toTextAt, 1.0f / static_cast<GLfloat>(std::max(1, text.width)),
                  1.0f / static_cast<GLfloat>(std::max(1, text.height)));
    gl->uniform1f(withTextAt, text.texture ? 1.0f : 0.0f);
    // The source adds the whitening and carries in its alpha what the picture keeps; the
    // stencil plays no part.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, text.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spotTexture);
    // The bump from 0 at the spot's border to 1 in its centre, as the spot quad maps it.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(rect.x0, rect.y0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(rect.x1, rect.y0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(rect.x1, rect.y1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(rect.x0, rect.y1);
    glEnd();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    gl->useProgram(0);
}

void qelSpotlightProgram::release()
{
    if (program)
        qelShading()->deleteProgram(program);
    program = 0;
    originAt = toTextAt = withTextAt = -1;
}

#include "vis/onepassprogram.h"

#include "vis/cushiontextures.h"
#include "vis/glshading.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The cushion drawing's passes for one pixel: the cushion texture times the ramps of the
// cell's kind, the colour by that, the bias overlay, the fade towards white, then the text's
// darkening once per glyph pixel that falls on it (the even and the odd lines counted apart;
// no pixel holds more than mostGlyphs of them).
// RAMP1 and RAMP2 name the shading texture's channel of each ramp, or are not defined; TEXT
// is defined for cells that may hold text.
const char onePassShader[] =
    "#version 110\n"
    "uniform sampler2D shading;\n"
    "uniform sampler2D text;\n"
    "uniform float textAlpha;\n"
    "uniform float fade;\n"
    "void main()\n"
    "{\n"
    "    vec3 color = gl_Color.rgb;\n"
    "    float bias = gl_Color.a;\n"
    "    float shade = texture2D(shading, coords.st).r;\n"
    "#ifdef RAMP1\n"
    "    shade *= texture2D(shading, ramps.st).RAMP1;\n"
    "#endif\n"
    "#ifdef RAMP2\n"
    "    shade *= texture2D(shading, ramps.pq).RAMP2;\n"
    "#endif\n"
    "    vec3 lit = color * bias + color * shade * (1.0 - bias);\n"
    "    lit = lit * (1.0 - fade) + vec3(fade);\n"
    "#ifdef TEXT\n"
    "    vec4 counts = texture2D(text, coords.pq);\n"
    "    float glyphs = floor((counts.r + counts.a) * 255.0 + 0.5);\n"
    "    lit *= mix(1.0, textAlpha, min(glyphs, 1.0))\n"
    "           * mix(1.0, textAlpha, clamp(glyphs - 1.0, 0.0, 1.0));\n"
    "#endif\n"
    "    gl_FragColor = vec4(lit, 1.0);\n"
    "}\n";

// The cells' corners in the viewport's pixels to the clip space of the viewport, and what
// each pixel needs in as few values as can carry it: the cushion texture's and the text
// image's coordinates (from the position: one texel per pixel) together, the ramps' together.
// The setup of each triangle costs per value, which a column's thousands of cells feel.
const char cellVertexShader[] =
    "#version 110\n"
    "uniform vec2 toClip;\n"
    "uniform vec2 toText;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = vec4(gl_Vertex.xy * toClip - 1.0, 0.0, 1.0);\n"
    "    gl_FrontColor = gl_Color;\n"
    "    coords = vec4(gl_MultiTexCoord0.st, gl_Vertex.xy * toText);\n"
    "#ifdef RAMP1\n"
    "    ramps = vec4(gl_MultiTexCoord1.st, gl_MultiTexCoord2.st);\n"
    "#endif\n"
    "}\n";

// What the cell shader hands the pixel shader: the cushion texture's and the text image's
// coordinates, and the ramps' when the kind has some.
const char cellVaryings[] = "varying vec4 coords;\n"
                            "#ifdef RAMP1\n"
                            "varying vec4 ramps;\n"
                            "#endif\n";

// The line that names a ramp's sampler, if the kind has the ramp.
std::string rampDefine(const char* name, qelRampKind kind)
{
    if (kind == qelRampKind::none)
        return "";
    return std::string("#define ") + name + (kind == qelRampKind::edge ? " g\n" : " b\n");
}

// The shader's source with what the kind of cell reads named after its version line, and the
// varyings.
std::string forKind(const char* source, int kind)
{
    std::string text = source;
    text.insert(text.find('\n') + 1,
                rampDefine("RAMP1", qelCushionCells::firstRamp(kind)) +
                    rampDefine("RAMP2", qelCushionCells::secondRamp(kind)) +
                    (qelCushionCells::readsText(kind) ? "#define TEXT\n" : "") + cellVaryings);
    return text;
}

} // namespace

bool qelOnePassProgram::build()
{
    release();
    const qelShadingCalls* gl = qelShading();
    for (int kind = 0; kind < qelCushionCells::kinds; ++kind) {
        Variant& v = variants[kind];
        v.program = qelBuildProgram(forKind(cellVertexShader, kind).c_str(),
                                    forKind(onePassShader, kind).c_str(), "qelOnePassProgram");
        if (!v.program) {
            release();
            return false;
        }
        v.textAlphaAt = gl->uniformLocation(v.program, "textAlpha");
        v.toClipAt = gl->uniformLocation(v.program, "toClip");
        v.toTextAt = gl->uniformLocation(v.program, "toText");
        v.fadeAt = gl->uniformLocation(v.program, "fade");
        gl->useProgram(v.program);
        gl->uniform1i(gl->uniformLocation(v.program, "shading"), 0);
        gl->uniform1i(gl->uniformLocation(v.program, "text"), 1);
    }
    gl->useProgram(0);
    return true;
}

void qelOnePassProgram::draw(const qelCushionCells& cells, const Overlay& overlay) const
{
    const std::vector<qelCellVertex>* perKind[qelCushionCells::kinds];
    for (int kind = 0; kind < qelCushionCells::kinds; ++kind)
        perKind[kind] = &cells.vertices(kind);
    drawKinds(perKind, overlay);
}

void qelOnePassProgram::drawEveryKind(const Overlay& overlay) const
{
    // A cell over the viewport's first pixel.
    std::vector<qelCellVertex> cell(4, qelCellVertex{});
    cell[1].x = cell[2].x = cell[2].y = cell[3].y = 1.0f;
    const std::vector<qelCellVertex>* perKind[qelCushionCells::kinds];
    std::fill(std::begin(perKind), std::end(perKind), &cell);
    drawKinds(perKind, overlay);
}

void qelOnePassProgram::drawKinds(const std::vector<qelCellVertex>* const* perKind,
                                  const Overlay& overlay) const
{
    if (!isBuilt())
        return;
    const qelShadingCalls* gl = qelShading();
    // The cells replace the pixels; the stencil plays no part. A cell has one colour and
    // bias, which need no interpolation.
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glShadeModel(GL_FLAT);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, overlay.text);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadingTexture);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    for (int kind = 0; kind < qelCushionCells::kinds; ++kind) {
        const std::vector<qelCellVertex>& vertices = *perKind[kind];
        if (vertices.empty())
            continue;
        const Variant& v = variants[kind];
        gl->useProgram(v.program);
        // As fixed-function colours are, both are taken within [0, 1].
        gl->uniform1f(v.fadeAt, std::clamp(overlay.fade, 0.0f, 1.0f));
        gl->uniform1f(v.textAlphaAt, std::clamp(overlay.textAlpha, 0.0f, 1.0f));
        gl->uniform2f(v.toClipAt, 2.0f / static_cast<GLfloat>(std::max(1, viewport[2])),
                      2.0f / static_cast<GLfloat>(std::max(1, viewport[3])));
        gl->uniform2f(v.toTextAt, 1.0f / static_cast<GLfloat>(std::max(1, overlay.textWidth)),
                      1.0f / static_cast<GLfloat>(std::max(1, overlay.textHeight)));
        // Pointers and count come from the one array.
        const GLsizei stride = sizeof(qelCellVertex);
        const qelCellVertex* first = vertices.data();
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, stride, &first->x);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, stride, &first->r);
        glClientActiveTexture(GL_TEXTURE0);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, &first->s);
        for (int ramp = 0; ramp < 2; ++ramp) {
            glClientActiveTexture(GL_TEXTURE1 + ramp);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, stride, first->ramps[ramp]);
        }
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices.size()));
    }
    glPopClientAttrib();
    glClientActiveTexture(GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glShadeModel(GL_SMOOTH);
    gl->useProgram(0);
}

void qelOnePassProgram::release()
{
    for (Variant& v : variants) {
        if (v.program)
            qelShading()->deleteProgram(v.program);
        v = Variant();
    }
}

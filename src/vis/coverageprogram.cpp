#include "vis/coverageprogram.h"

#include "vis/glshading.h"

namespace {

// The shading language rather than an ARB assembly program: Mesa's software renderer reads
// memory that glProgramStringARB has freed at every draw with such a program, which crashed
// the text pass now and then.
const char coverageShader[] = "#version 110\n"
                              "uniform sampler2D coverage;\n"
                              "uniform vec2 channels;\n"
                              "uniform float level;\n"
                              "void main()\n"
                              "{\n"
                              "    vec4 texel = texture2D(coverage, gl_TexCoord[0].st);\n"
                              "    if (dot(texel.ra, channels) * 255.0 < level - 0.5)\n"
                              "        discard;\n"
                              "    gl_FragColor = gl_Color;\n"
                              "}\n";

} // namespace

bool qelCoverageProgram::build()
{
    release();
    program = qelBuildProgram(nullptr, coverageShader, "qelCoverageProgram");
    if (!program)
        return false;
    const qelShadingCalls* gl = qelShading();
    channelsAt = gl->uniformLocation(program, "channels");
    levelAt = gl->uniformLocation(program, "level");
    gl->useProgram(program);
    gl->uniform1i(gl->uniformLocation(program, "coverage"), 0);
    gl->useProgram(0);
    return true;
}

void qelCoverageProgram::use(Channels channels, int level)
{
    const qelShadingCalls* gl = qelShading();
    gl->useProgram(program);
    gl->uniform2f(channelsAt, channels & luminance ? 1.0f : 0.0f, channels & alpha ? 1.0f : 0.0f);
    gl->uniform1f(levelAt, static_cast<GLfloat>(level));
}

void qelCoverageProgram::stop()
{
    qelShading()->useProgram(0);
}

void qelCoverageProgram::release()
{
    if (program)
        qelShading()->deleteProgram(program);
    program = 0;
    channelsAt = levelAt = -1;
}

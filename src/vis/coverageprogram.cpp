#include "vis/coverageprogram.h"

#include <GL/glext.h>
#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>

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

struct ShaderCalls
{
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC uniformLocation = nullptr;
    PFNGLUNIFORM1IPROC uniform1i = nullptr;
    PFNGLUNIFORM1FPROC uniform1f = nullptr;
    PFNGLUNIFORM2FPROC uniform2f = nullptr;

    template <typename Call> static void find(Call& call, const char* name)
    {
        call = reinterpret_cast<Call>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
    }

    // The entry points of OpenGL 2.0, when the current context offers it.
    bool load()
    {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (!version || std::atoi(version) < 2)
            return false;
        find(createShader, "glCreateShader");
        find(shaderSource, "glShaderSource");
        find(compileShader, "glCompileShader");
        find(getShaderiv, "glGetShaderiv");
        find(deleteShader, "glDeleteShader");
        find(createProgram, "glCreateProgram");
        find(attachShader, "glAttachShader");
        find(linkProgram, "glLinkProgram");
        find(getProgramiv, "glGetProgramiv");
        find(deleteProgram, "glDeleteProgram");
        find(useProgram, "glUseProgram");
        find(uniformLocation, "glGetUniformLocation");
        find(uniform1i, "glUniform1i");
        find(uniform1f, "glUniform1f");
        find(uniform2f, "glUniform2f");
        return createShader && shaderSource && compileShader && getShaderiv && deleteShader &&
               createProgram && attachShader && linkProgram && getProgramiv && deleteProgram &&
               useProgram && uniformLocation && uniform1i && uniform1f && uniform2f;
    }
};

ShaderCalls calls;

} // namespace

bool qelCoverageProgram::build()
{
    release();
    if (!calls.load())
        return false;
    const GLuint shader = calls.createShader(GL_FRAGMENT_SHADER);
    const char* source = coverageShader;
    calls.shaderSource(shader, 1, &source, nullptr);
    calls.compileShader(shader);
    GLint compiled = GL_FALSE;
    calls.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    GLint linked = GL_FALSE;
    if (compiled) {
        program = calls.createProgram();
        calls.attachShader(program, shader);
        calls.linkProgram(program);
        calls.getProgramiv(program, GL_LINK_STATUS, &linked);
    }
    // The program keeps what it needs of the shader.
    calls.deleteShader(shader);
    if (!linked) {
        std::fprintf(stderr, "qelCoverageProgram: the text shader does not build\n");
        release();
        return false;
    }
    channelsAt = calls.uniformLocation(program, "channels");
    levelAt = calls.uniformLocation(program, "level");
    calls.useProgram(program);
    calls.uniform1i(calls.uniformLocation(program, "coverage"), 0);
    calls.useProgram(0);
    return true;
}

void qelCoverageProgram::use(Channels channels, int level)
{
    calls.useProgram(program);
    calls.uniform2f(channelsAt, channels & luminance ? 1.0f : 0.0f, channels & alpha ? 1.0f : 0.0f);
    calls.uniform1f(levelAt, static_cast<GLfloat>(level));
}

void qelCoverageProgram::stop()
{
    calls.useProgram(0);
}

void qelCoverageProgram::release()
{
    if (program)
        calls.deleteProgram(program);
    program = 0;
    channelsAt = levelAt = -1;
}

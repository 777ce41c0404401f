#include "vis/glshading.h"

#include <GL/glx.h>

#include <cstdio>
#include <cstdlib>

namespace {

template <typename Call> void find(Call& call, const char* name)
{
    call = reinterpret_cast<Call>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

bool load(qelShadingCalls& c)
{
    find(c.createShader, "glCreateShader");
    find(c.shaderSource, "glShaderSource");
    find(c.compileShader, "glCompileShader");
    find(c.getShaderiv, "glGetShaderiv");
    find(c.deleteShader, "glDeleteShader");
    find(c.createProgram, "glCreateProgram");
    find(c.attachShader, "glAttachShader");
    find(c.linkProgram, "glLinkProgram");
    find(c.getProgramiv, "glGetProgramiv");
    find(c.deleteProgram, "glDeleteProgram");
    find(c.useProgram, "glUseProgram");
    find(c.uniformLocation, "glGetUniformLocation");
    find(c.uniform1i, "glUniform1i");
    find(c.uniform1f, "glUniform1f");
    find(c.uniform2f, "glUniform2f");
    return c.createShader && c.shaderSource && c.compileShader && c.getShaderiv &&
           c.deleteShader && c.createProgram && c.attachShader && c.linkProgram &&
           c.getProgramiv && c.deleteProgram && c.useProgram && c.uniformLocation &&
           c.uniform1i && c.uniform1f && c.uniform2f;
}

} // namespace

const qelShadingCalls* qelShading()
{
    static qelShadingCalls calls;
    static const bool loaded = load(calls);
    return loaded ? &calls : nullptr;
}

namespace {

// The shader of the kind compiled from the source; 0 when it does not compile.
GLuint compile(const qelShadingCalls* gl, GLenum kind, const char* source)
{
    const GLuint shader = gl->createShader(kind);
    gl->shaderSource(shader, 1, &source, nullptr);
    gl->compileShader(shader);
    GLint compiled = GL_FALSE;
    gl->getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    gl->deleteShader(shader);
    return 0;
}

} // namespace

GLuint qelBuildProgram(const char* vertexSource, const char* fragmentSource, const char* what)
{
    const qelShadingCalls* gl = qelShading();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!gl || !version || std::atoi(version) < 2)
        return 0;
    const GLuint vertex = vertexSource ? compile(gl, GL_VERTEX_SHADER, vertexSource) : 0;
    const GLuint fragment = compile(gl, GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    GLint linked = GL_FALSE;
    if (fragment && (vertex || !vertexSource)) {
        program = gl->createProgram();
        if (vertex)
            gl->attachShader(program, vertex);
        gl->attachShader(program, fragment);
        gl->linkProgram(program);
        gl->getProgramiv(program, GL_LINK_STATUS, &linked);
    }
    // The program keeps what it needs of the shaders.
    if (vertex)
        gl->deleteShader(vertex);
    if (fragment)
        gl->deleteShader(fragment);
    if (linked)
        return program;
    std::fprintf(stderr, "%s: the shader does not build\n", what);
    if (program)
        gl->deleteProgram(program);
    return 0;
}

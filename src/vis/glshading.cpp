/*
 * Loads the entry points of the shading language and builds shader programs from source.
 * qelShading looks up all fifteen calls on its first call and hands out the table only when every
 * one was found. qelContextRunsShaders adds the check for an OpenGL 2.0 context, and
 * qelBuildProgram passes that check before it uses any call. A program is compiled and linked, and
 * its shaders are deleted whether or not the link succeeds.
 */
#include "vis/glshading.h"

#include "vis/glentrypoint.h"

#include <cstdio>

namespace {

bool load(qelShadingCalls& c)
{
    qelFindGLEntryPoint(c.createShader, "glCreateShader");
    qelFindGLEntryPoint(c.shaderSource, "glShaderSource");
    qelFindGLEntryPoint(c.compileShader, "glCompileShader");
    qelFindGLEntryPoint(c.getShaderiv, "glGetShaderiv");
    qelFindGLEntryPoint(c.deleteShader, "glDeleteShader");
    qelFindGLEntryPoint(c.createProgram, "glCreateProgram");
    qelFindGLEntryPoint(c.attachShader, "glAttachShader");
    qelFindGLEntryPoint(c.linkProgram, "glLinkProgram");
    qelFindGLEntryPoint(c.getProgramiv, "glGetProgramiv");
    qelFindGLEntryPoint(c.deleteProgram, "glDeleteProgram");
    qelFindGLEntryPoint(c.useProgram, "glUseProgram");
    qelFindGLEntryPoint(c.uniformLocation, "glGetUniformLocation");
    qelFindGLEntryPoint(c.uniform1i, "glUniform1i");
    qelFindGLEntryPoint(c.uniform1f, "glUniform1f");
    qelFindGLEntryPoint(c.uniform2f, "glUniform2f");
    return c.createShader && c.shaderSource && c.compileShader && c.getShaderiv &&
           c.deleteShader && c.createProgram && c.attachShader && c.linkProgram &&
           c.getProgramiv && c.deleteProgram && c.useProgram && c.uniformLocation &&
           c.uniform1i && c.uniform1f && c.uniform2f;
}

} // namespace

const qelShadingCalls* qelShading()
{
    static qelShadingCalls calls;
    // The lookup runs once, on the first call, and its result holds for the rest of the process:
    // it is never tried again.
    static const bool loaded = load(calls);
    return loaded ? &calls : nullptr;
}

bool qelContextRunsShaders()
{
    return qelShading() && qelGLVersionAtLeast(2);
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
    if (!qelContextRunsShaders())
        return 0;
    const qelShadingCalls* gl = qelShading();
    const GLuint vertex = vertexSource ? compile(gl, GL_VERTEX_SHADER, vertexSource) : 0;
    const GLuint fragment = compile(gl, GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    GLint linked = GL_FALSE;
    // Links only when every given source compiled. A null vertex source leaves the fixed vertex
    // pipeline in place, but a vertex source that failed to compile stops the build.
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
    // linked stays GL_FALSE when no program was made, so a shader that does not compile also
    // reaches the message below.
    if (linked)
        return program;
    std::fprintf(stderr, "%s: the shader does not build\n", what);
    if (program)
        gl->deleteProgram(program);
    return 0;
}

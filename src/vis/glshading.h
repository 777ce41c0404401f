#ifndef RAVO_VIS_GLSHADING_H
#define RAVO_VIS_GLSHADING_H

#include <GL/gl.h>
#include <GL/glext.h>

// The OpenGL 2.0 entry points of the shading language, which the GL library need not export.
struct qelShadingCalls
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
};

// The entry points, null when the GL library lacks them; they work in contexts of OpenGL 2.0
// and later.
const qelShadingCalls* qelShading();

// Whether the current context runs shaders: where it does not, the renderer draws every column
// by the passes of the fixed-function pipeline and text by glBitmap.
bool qelContextRunsShaders();

// A program of the shaders' sources in the current context, over the fixed vertex pipeline
// when the vertex source is null; 0 when the context is older than OpenGL 2.0, and with a
// line on standard error naming what when a shader does not build.
GLuint qelBuildProgram(const char* vertexSource, const char* fragmentSource, const char* what);

#endif

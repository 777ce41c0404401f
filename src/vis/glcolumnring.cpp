/*
 * Keeps a column's picture in a texture behind a frame buffer object, so it can be shown again
 * without shading the column. The frame buffer calls are looked up once, on first use. ensure
 * makes the objects for a size, startDrawing and stopDrawing bind and unbind the frame buffer,
 * present draws the texture split at base, and release frees both.
 */
#include "vis/glcolumnring.h"

#include "vis/glentrypoint.h"
#include "vis/texturesampling.h"

#include <GL/glext.h>

namespace {

// The frame buffer objects of OpenGL 3.0, which the GL library need not export.
struct FrameBufferCalls
{
    PFNGLGENFRAMEBUFFERSPROC generate = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC remove = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC attach = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC status = nullptr;
};

const FrameBufferCalls* frameBufferCalls()
{
    static FrameBufferCalls calls;
    // The lambda runs only on the first call; when any call is missing, every later call returns
    // null.
    static const bool loaded = [] {
        qelFindGLEntryPoint(calls.generate, "glGenFramebuffers");
        qelFindGLEntryPoint(calls.remove, "glDeleteFramebuffers");
        qelFindGLEntryPoint(calls.bind, "glBindFramebuffer");
        qelFindGLEntryPoint(calls.attach, "glFramebufferTexture2D");
        qelFindGLEntryPoint(calls.status, "glCheckFramebufferStatus");
        return calls.generate && calls.remove && calls.bind && calls.attach && calls.status;
    }();
    return loaded ? &calls : nullptr;
}

} // namespace

bool qelGLColumnRing::ensure(int w, int h)
{
    if (w <= 0 || h <= 0)
        return false;
    // At the same size and already made, the objects and holds stay as they are.
    if (texture && w == width && h == height)
        return true;
    // Any other case frees the old objects first, which clears holds, since the new texture's
    // contents are undefined.
    release();
    const FrameBufferCalls* gl = frameBufferCalls();
    // Needs both the entry points and a context of version 3 or later.
    if (!gl || !qelGLVersionAtLeast(3))
        return false;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Each pixel takes its own texel.
    qelSampleClamped(GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl->generate(1, &frameBuffer);
    gl->bind(GL_FRAMEBUFFER, frameBuffer);
    gl->attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = gl->status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl->bind(GL_FRAMEBUFFER, 0);
    width = w;
    height = h;
    // An incomplete frame buffer is released again, leaving the size 0 and ensure returning false.
    if (!complete)
        release();
    return complete;
}

void qelGLColumnRing::startDrawing() const
{
    frameBufferCalls()->bind(GL_FRAMEBUFFER, frameBuffer);
}

void qelGLColumnRing::stopDrawing()
{
    frameBufferCalls()->bind(GL_FRAMEBUFFER, 0);
}

void qelGLColumnRing::present() const
{
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // View rows [0, h - base) from ring rows [base, h), the rest from ring rows [0, base):
    // texel centres on pixel centres.
    const float split = h - static_cast<float>(base);
    // E.g. height 100 and base 30 give a split at 70: window rows 0–70 take t 0.3 to 1 (ring rows
    // 30–100), and rows 70–100 take t 0 to 0.3.
    const float baseT = static_cast<float>(base) / h;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, baseT);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(1.0f, baseT);
    glVertex2f(w, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(w, split);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, split);
    // At base 0 the first quad already covers every row.
    if (base > 0) {
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(0.0f, split);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(w, split);
        glTexCoord2f(1.0f, baseT);
        glVertex2f(w, h);
        glTexCoord2f(0.0f, baseT);
        glVertex2f(0.0f, h);
    }
    glEnd();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void qelGLColumnRing::release()
{
    // The frame buffer can only be deleted when the calls were found.
    if (frameBuffer && frameBufferCalls())
        frameBufferCalls()->remove(1, &frameBuffer);
    if (texture)
        glDeleteTextures(1, &texture);
    frameBuffer = 0;
    texture = 0;
    width = height = 0;
    holds = false;
}

/*
 * Copies bands of back-buffer rows with glBlitFramebuffer, which is looked up only in contexts of
 * OpenGL 3.0 or later; without it, the function copies nothing and returns false.
 */
#include "vis/glrowcopy.h"

#include "vis/glentrypoint.h"

#include <GL/gl.h>
#include <GL/glext.h>

bool qelCopyBackBufferRows(int x0, int x1, int y0, const std::vector<qelRowBand>& bands)
{
    // Because it is static, a found entry point is kept for every later call; while it is null,
    // each call tries again.
    static PFNGLBLITFRAMEBUFFERPROC blit = nullptr;
    if (!blit && qelGLVersionAtLeast(3))
        qelFindGLEntryPoint(blit, "glBlitFramebuffer");
    if (!blit)
        return false;
    glReadBuffer(GL_BACK);
    // A copy is clipped by the scissor like a draw.
    glDisable(GL_SCISSOR_TEST);
    for (const qelRowBand& band : bands) {
        const int from = y0 + band.from, to = y0 + band.to;
        blit(x0, from, x1, from + band.height, x0, to, x1, to + band.height, GL_COLOR_BUFFER_BIT,
             GL_NEAREST);
    }
    return true;
}

/*
 * Renders one frame into the canvas's back buffer and reads it back as tightly packed RGB bytes,
 * bottom row first.
 */
#include "gui/drawnframe.h"

#include "vis/gltextdisplay.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

std::vector<unsigned char> drawnFrame(qelGLTextDisplay* canvas)
{
    const wxSize size = canvas->GetClientSize();
    // The buffer is sized before the context check, so a failed check returns zeros of the full
    // size.
    std::vector<unsigned char> pixels(static_cast<size_t>(size.x * size.y * 3));
    if (!canvas->makeCurrent() || !canvas->initGL()) {
        ADD_FAILURE() << "the canvas has no GL context";
        return pixels;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    canvas->draw();
    glFinish();
    glReadBuffer(GL_BACK);
    // With alignment 1, rows are not padded: a width of 5 gives rows of 15 bytes, not 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

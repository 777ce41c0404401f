/*
 * Keeps a qelTextImage's counts in a two-channel byte texture and draws bands of it through the
 * coverage program. upload makes the texture on first use and later refills it in place when the
 * size is unchanged. draw covers each pass's rows with a quad whose texture coordinates give one
 * texel per pixel. release deletes the texture and zeroes the size, so the next upload allocates
 * anew.
 */
#include "vis/gltextimage.h"

#include "vis/texturesampling.h"

#include "vis/coverageprogram.h"

void qelGLTextImage::upload(const qelTextImage& image)
{
    if (!texture) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Each pixel takes its own texel.
        qelSampleClamped(GL_NEAREST);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    // Pushed and popped so these unpack settings reach only this upload. Alignment 1 is needed
    // because rows are width × 2 bytes: 6 bytes for a 3-pixel image, which is not a multiple of
    // the default 4.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // Luminance holds the even lines' count, alpha the odd lines'. New pixels into the old
    // texture when it has the size.
    const GLvoid* pixels = image.counts.empty() ? nullptr : image.counts.data();
    // With the same size and data, the pixels go into the existing storage. Otherwise the texture
    // is allocated anew; with no counts it gets storage of undefined content.
    if (image.width == width && image.height == height && pixels) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_LUMINANCE_ALPHA,
                        GL_UNSIGNED_BYTE, pixels);
    } else {
        width = image.width;
        height = image.height;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE8_ALPHA8, width, height, 0, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, pixels);
    }
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void qelGLTextImage::draw(qelCoverageProgram& program,
                          const std::vector<qelCoveragePass>& passes) const
{
    // When nothing was uploaded or the image has no size, nothing is drawn.
    if (!texture || width <= 0 || height <= 0)
        return;
    glBindTexture(GL_TEXTURE_2D, texture);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const qelCoveragePass& pass : passes) {
        // Each pass reads the even lines' channel, the odd lines' channel, or both.
        const auto channels = static_cast<qelCoverageProgram::Channels>(
            (pass.evenLines ? qelCoverageProgram::luminance : 0) |
            (pass.oddLines ? qelCoverageProgram::alpha : 0));
        program.use(channels, pass.level);
        const float y0 = static_cast<float>(pass.bottom), y1 = static_cast<float>(pass.top);
        // Texel centres meet pixel centres: one texel per pixel from the viewport's origin.
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, y0 / h);
        glVertex2f(0.0f, y0);
        glTexCoord2f(1.0f, y0 / h);
        glVertex2f(w, y0);
        glTexCoord2f(1.0f, y1 / h);
        glVertex2f(w, y1);
        glTexCoord2f(0.0f, y1 / h);
        glVertex2f(0.0f, y1);
        glEnd();
    }
    program.stop();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void qelGLTextImage::release()
{
    if (texture)
        glDeleteTextures(1, &texture);
    texture = 0;
    width = height = 0;
}

#include "vis/glcushionsink.h"

#include "vis/cushiontextures.h"

#include <GL/gl.h>

static void fill(const qelRect& r)
{
    glRectf(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
            static_cast<float>(r.y - r.h));
}

void drawTexturedQuad(const qelTexturedQuad& q)
{
    const float x[4] = {static_cast<float>(q.x0), static_cast<float>(q.x1),
                        static_cast<float>(q.x1), static_cast<float>(q.x0)};
    const float y[4] = {static_cast<float>(q.y0), static_cast<float>(q.y0),
                        static_cast<float>(q.y1), static_cast<float>(q.y1)};
    glBegin(GL_QUADS);
    for (int corner = 0; corner < 4; ++corner) {
        glTexCoord2f(q.s[corner], q.t[corner]);
        glVertex2f(x[corner], y[corner]);
    }
    glEnd();
}

void qelGLCushionSink::flatRectangle(const qelColor& color, const qelRect& rect)
{
    // Blending and stencil as the caller set them: the focus pass writes only the stencil.
    glColor3f(color.red, color.green, color.blue);
    fill(rect);
}

void qelGLCushionSink::cushionQuad(const qelColor& color, const qelTexturedQuad& quad)
{
    // Replace: colour from the current colour, destination alpha from the cushion texture.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glColor4f(color.red, color.green, color.blue, 1.0f);
    glBindTexture(GL_TEXTURE_2D, cushionTexture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    drawTexturedQuad(quad);
    glDisable(GL_TEXTURE_2D);
}

void qelGLCushionSink::colorPass(const qelColor& color, const qelRect& rect)
{
    // Colour times destination alpha.
    glEnable(GL_BLEND);
    glColor4f(color.red, color.green, color.blue, 1.0f);
    glBlendFunc(GL_DST_ALPHA, GL_ZERO);
    fill(rect);
}

// A ramp texture over the quad: the destination is multiplied by the ramp.
static void ramp(GLuint texture, int x0, int y0, int x1, int y1, int orientation)
{
    static const float along[2][2][4] = {
        {{0, 1, 1, 0}, {0, 0, 1, 1}}, // from y0 to y1
        {{1, 1, 0, 0}, {0, 1, 1, 0}}, // from x0 to x1
    };
    if (orientation != 0 && orientation != 1)
        return;
    const auto& st = along[orientation];
    qelTexturedQuad quad{x0, y0, x1, y1, {st[0][0], st[0][1], st[0][2], st[0][3]},
                         {st[1][0], st[1][1], st[1][2], st[1][3]}};
    // Multiply by the texture's alpha: replace mode hands it on as the fragment alpha.
    glEnable(GL_BLEND);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    drawTexturedQuad(quad);
    glDisable(GL_TEXTURE_2D);
}

void qelGLCushionSink::edgeRamp(int x0, int y0, int x1, int y1, int orientation)
{
    ramp(edgeTexture, x0, y0, x1, y1, orientation);
}

void qelGLCushionSink::cornerRamp(int x0, int y0, int x1, int y1, int orientation)
{
    ramp(cornerTexture, x0, y0, x1, y1, orientation);
}

void qelGLCushionSink::biasOverlay(const qelColor& color, float bias, const qelRect& rect)
{
    // The flat colour mixed in by the bias.
    glEnable(GL_BLEND);
    glColor4f(color.red, color.green, color.blue, bias);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    fill(rect);
}

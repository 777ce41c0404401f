/*
 * Draws cushion primitives at once with immediate-mode OpenGL 1.1, one pass each: startPass sets a
 * pass's blend and texture state and endPass switches texturing off. The cushion pass leaves its
 * texture's alpha as destination alpha and the colour pass scales the colour by it. The ramps
 * scale by their textures' alpha and the bias mixes the flat colour back in. drawCushionBatches
 * replays the same passes from vertex arrays.
 */
#include "vis/glcushionsink.h"

#include "vis/cushiontextures.h"

#include <GL/gl.h>

namespace {

void fill(const qelRect& r)
{
    // y is one edge, and the rectangle reaches to y − h.
    glRectf(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
            static_cast<float>(r.y - r.h));
}

void useTexture(GLuint texture, GLint mode)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}

// The blend and texture state of a pass; endPass takes the texture away again.
void startPass(qelCushionPass pass)
{
    switch (pass) {
    case qelCushionPass::flat:
        // Blending and stencil as the caller set them: the focus pass writes only the stencil.
        return;
    case qelCushionPass::cushion:
        // Replace: colour from the fragment's colour, destination alpha from the texture.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        useTexture(cushionTexture, GL_MODULATE);
        return;
    case qelCushionPass::color:
        // Colour times destination alpha.
        glEnable(GL_BLEND);
        glBlendFunc(GL_DST_ALPHA, GL_ZERO);
        return;
    case qelCushionPass::edgeRamp:
    case qelCushionPass::cornerRamp:
        // Multiply by the texture's alpha: replace mode hands it on as the fragment alpha.
        glEnable(GL_BLEND);
        // The result is the pixel times the texel alpha, so alpha 0.6 keeps 60 % of it.
        glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
        useTexture(pass == qelCushionPass::edgeRamp ? edgeTexture : cornerTexture, GL_REPLACE);
        return;
    case qelCushionPass::bias:
        // The flat colour mixed in by the bias.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        return;
    }
}

void endPass()
{
    // Blending stays on after a pass; only texturing is switched off.
    glDisable(GL_TEXTURE_2D);
}

void rampAt(qelCushionPass pass, int x0, int y0, int x1, int y1, int orientation)
{
    qelTexturedQuad quad;
    // With no quad, nothing is drawn and no state changes.
    if (!rampQuad(x0, y0, x1, y1, orientation, quad))
        return;
    startPass(pass);
    // Only alpha reaches the blend: replace takes it from the texture, and the ZERO source factor
    // drops the colour.
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    drawTexturedQuad(quad);
    endPass();
}

} // namespace

void drawTexturedQuad(const qelTexturedQuad& q)
{
    // Corners run (x0, y0), (x1, y0), (x1, y1), (x0, y1), each paired with the s and t of the same
    // index.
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
    // No pass state is set, so blend and stencil stay the caller's; glColor3f makes alpha 1.
    glColor3f(color.red, color.green, color.blue);
    fill(rect);
}

void qelGLCushionSink::cushionQuad(const qelColor& color, const qelTexturedQuad& quad)
{
    startPass(qelCushionPass::cushion);
    // Alpha 1 makes the modulated alpha exactly the texel's.
    glColor4f(color.red, color.green, color.blue, 1.0f);
    drawTexturedQuad(quad);
    endPass();
}

void qelGLCushionSink::colorPass(const qelColor& color, const qelRect& rect)
{
    startPass(qelCushionPass::color);
    glColor4f(color.red, color.green, color.blue, 1.0f);
    // The colour times the destination alpha replaces the pixel, so alpha 0.5 halves it.
    fill(rect);
}

void qelGLCushionSink::edgeRamp(int x0, int y0, int x1, int y1, int orientation)
{
    rampAt(qelCushionPass::edgeRamp, x0, y0, x1, y1, orientation);
}

void qelGLCushionSink::cornerRamp(int x0, int y0, int x1, int y1, int orientation)
{
    rampAt(qelCushionPass::cornerRamp, x0, y0, x1, y1, orientation);
}

void qelGLCushionSink::biasOverlay(const qelColor& color, float bias, const qelRect& rect)
{
    startPass(qelCushionPass::bias);
    // E.g. bias 0.2 gives 0.2 × colour + 0.8 × pixel.
    glColor4f(color.red, color.green, color.blue, bias);
    fill(rect);
}

void drawCushionBatches(const std::vector<const qelCushionBatch*>& batches)
{
    // Client array state is saved and restored, so the caller's array setup survives.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (const qelCushionBatch* batch : batches) {
        const qelCushionVertex* v = batch->vertices.data();
        const GLsizei stride = sizeof(qelCushionVertex);
        // The three arrays point into the batch's own interleaved vertices, one vertex per stride.
        glVertexPointer(2, GL_FLOAT, stride, &v->x);
        glTexCoordPointer(2, GL_FLOAT, stride, &v->s);
        glColorPointer(4, GL_FLOAT, stride, &v->r);
        startPass(batch->pass);
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(batch->vertices.size()));
        endPass();
    }
    glPopClientAttrib();
}

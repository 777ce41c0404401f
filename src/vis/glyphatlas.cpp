/*
 * Draws text from one alpha texture that holds every printable byte's glyph, sixteen cells across,
 * as textured quads through the coverage program. build fills the texture and a quad per byte
 * once, and must succeed before anything is drawn. drawRuns gathers four corners per non-blank
 * glyph of all runs into one array and draws them in one call. drawAtRasterPosition turns the
 * current raster position and colour into a single run in window coordinates, then moves the
 * raster position past the text as glBitmap would.
 */
#include "vis/coverageprogram.h"
#include "vis/glyphpainter.h"
#include "vis/glyphset.h"
#include "vis/texturesampling.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Where one byte's glyph lies in the texture and against its pen position.
struct Quad
{
    // Bytes outside the printable range keep blank set, so drawRuns skips them while still
    // advancing the pen.
    bool blank = true;
    GLfloat x0 = 0, y0 = 0, x1 = 0, y1 = 0; // from the pen position on the baseline
    GLfloat s0 = 0, t0 = 0, s1 = 0, t1 = 0;
};

// Doubles from 1 until it reaches value: 40 gives 64, and any value of 1 or less gives 1.
int powerOfTwoAtLeast(int value)
{
    int result = 1;
    while (result < value)
        result *= 2;
    return result;
}

class qelAtlasPainter : public qelGlyphPainter
{
public:
    bool build(const qelGlyphSet& glyphs);
    void drawAtRasterPosition(const unsigned char* bytes, int length) override;
    void drawRuns(const qelTextRun* runs, size_t count) override;
    void release() override;

private:
    qelCoverageProgram program;
    GLuint texture = 0;
    int advance = 1;
    // Indexed by the byte itself, so every unsigned char lands in range.
    Quad quads[256];
    // Interleaved with a stride of four floats; glTexCoordPointer reads from the start and
    // glVertexPointer from two floats in.
    std::vector<GLfloat> vertices; // s, t, x, y per corner
};

bool qelAtlasPainter::build(const qelGlyphSet& glyphs)
{
    if (!program.build())
        return false;
    advance = glyphs.getWidth();
    const int first = qelGlyphSet::firstPrintable;
    const int count = qelGlyphSet::lastPrintable - first + 1;
    // Starting at 1 keeps the texture size above zero even when every glyph is blank.
    int cellWidth = 1, cellHeight = 1;
    for (int byte = first; byte < first + count; ++byte) {
        const qelGlyph& glyph = glyphs.glyph(static_cast<unsigned char>(byte));
        cellWidth = std::max(cellWidth, glyph.width);
        cellHeight = std::max(cellHeight, glyph.rows);
    }
    // For 95 printable bytes, down is (95 + 15) / 16 = 6; with cells 9 pixels wide, 144 pixels
    // across round up to a texture 256 wide.
    const int across = 16, down = (count + across - 1) / across;
    const int textureWidth = powerOfTwoAtLeast(across * cellWidth);
    const int textureHeight = powerOfTwoAtLeast(down * cellHeight);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // The program is released so a failed build holds no GL objects when qelNewAtlasPainter
    // deletes the painter.
    if (textureWidth > largest || textureHeight > largest) {
        program.release();
        return false;
    }

    // Texture rows run upwards, as window rows do.
    std::vector<unsigned char> texels(static_cast<size_t>(textureWidth) * textureHeight, 0);
    for (int k = 0; k < count; ++k) {
        const qelGlyph& glyph = glyphs.glyph(static_cast<unsigned char>(first + k));
        if (glyph.isBlank())
            continue;
        // Cell k sits in column k % 16 and row k / 16: k = 17 with 9 by 16 cells gives cellX 9 and
        // cellY 16.
        const int cellX = k % across * cellWidth, cellY = k / across * cellHeight;
        // Glyph row 0 is the top, so it goes to the highest texel row of the cell.
        for (int row = 0; row < glyph.rows; ++row)
            for (int x = 0; x < glyph.width; ++x)
                if (glyph.pixel(x, row))
                    texels[static_cast<size_t>(cellY + glyph.rows - 1 - row) * textureWidth +
                           static_cast<size_t>(cellX + x)] = 255;
        Quad& quad = quads[first + k];
        quad.blank = false;
        quad.x0 = static_cast<GLfloat>(glyph.left);
        quad.x1 = static_cast<GLfloat>(glyph.left + glyph.width);
        // The quad spans from glyph.top - glyph.rows to glyph.top against the baseline: top 10
        // with 12 rows gives y0 -2 and y1 10.
        quad.y0 = static_cast<GLfloat>(glyph.top - glyph.rows);
        quad.y1 = static_cast<GLfloat>(glyph.top);
        // Powers of two keep these exact, so each pixel centre meets its texel's centre.
        quad.s0 = static_cast<GLfloat>(cellX) / textureWidth;
        quad.s1 = static_cast<GLfloat>(cellX + glyph.width) / textureWidth;
        quad.t0 = static_cast<GLfloat>(cellY) / textureHeight;
        quad.t1 = static_cast<GLfloat>(cellY + glyph.rows) / textureHeight;
    }

    // The caller's texture binding is restored afterwards, here and in drawRuns.
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    qelSampleClamped(GL_NEAREST);
    // Rows are tightly packed single bytes, so unpacking is set to match whatever the caller had,
    // then restored.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, textureWidth, textureHeight, 0, GL_ALPHA,
                 GL_UNSIGNED_BYTE, texels.data());
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    return true;
}

void qelAtlasPainter::drawRuns(const qelTextRun* runs, size_t count)
{
    vertices.clear();
    for (const qelTextRun* run = runs; run != runs + count; ++run) {
        GLfloat penX = static_cast<GLfloat>(run->x);
        const GLfloat penY = static_cast<GLfloat>(run->y);
        for (int i = 0; i < run->length; ++i, penX += static_cast<GLfloat>(advance)) {
            const Quad& q = quads[run->bytes[i]];
            if (q.blank)
                continue;
            const GLfloat x0 = penX + q.x0, x1 = penX + q.x1, y0 = penY + q.y0,
                          y1 = penY + q.y1;
            const GLfloat corners[] = {q.s0, q.t0, x0, y0, q.s1, q.t0, x1, y0,
                                       q.s1, q.t1, x1, y1, q.s0, q.t1, x0, y1};
            vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
        }
    }
    // When every byte is blank, no GL state is touched at all.
    if (vertices.empty())
        return;
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindTexture(GL_TEXTURE_2D, texture);
    program.use(qelCoverageProgram::alpha, 1);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), vertices.data());
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), vertices.data() + 2);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices.size() / 4));
    glPopClientAttrib();
    program.stop();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
}

void qelAtlasPainter::drawAtRasterPosition(const unsigned char* bytes, int length)
{
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    // With an invalid raster position nothing is drawn and the position is not advanced.
    if (!valid)
        return;
    GLfloat position[4], color[4];
    GLint viewport[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    glGetFloatv(GL_CURRENT_RASTER_COLOR, color);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Draw in window coordinates, in the raster colour, as glBitmap does.
    glPushAttrib(GL_CURRENT_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // An orthographic projection matching the viewport makes run coordinates window pixels.
    glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4fv(color);
    // Flooring snaps the pen to a whole pixel so texels meet pixel centres.
    const qelTextRun run{static_cast<int>(std::floor(position[0])),
                         static_cast<int>(std::floor(position[1])), bytes, length};
    drawRuns(&run, 1);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    // This comes after glPopAttrib, which restores the raster position; a zero-size bitmap then
    // moves it by advance times length, 8 by 5 bytes giving 40 pixels.
    glBitmap(0, 0, 0, 0, static_cast<GLfloat>(advance * length), 0, nullptr);
}

void qelAtlasPainter::release()
{
    program.release();
    // Resetting texture to 0 makes a second release leave the texture alone.
    if (texture)
        glDeleteTextures(1, &texture);
    texture = 0;
}

} // namespace

qelGlyphPainter* qelNewAtlasPainter(const qelGlyphSet& glyphs)
{
    auto* painter = new qelAtlasPainter;
    if (painter->build(glyphs))
        return painter;
    delete painter;
    return nullptr;
}

#include "vis/glyphpainter.h"
#include "vis/glyphset.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

class qelBitmapPainter : public qelGlyphPainter
{
public:
    explicit qelBitmapPainter(const qelGlyphSet& glyphs);
    void drawAtRasterPosition(const unsigned char* bytes, int length) override;
    void drawRuns(const qelTextRun* runs, size_t count) override;
    void release() override;

private:
    GLuint listBase;
};

qelBitmapPainter::qelBitmapPainter(const qelGlyphSet& glyphs) : listBase(glGenLists(256))
{
    // Glyph rows are packed bytes; glBitmap takes them from the bottom row up.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    std::vector<unsigned char> bottomUp;
    const GLfloat advance = static_cast<GLfloat>(glyphs.getWidth());
    // Mesa draws lists of lone glBitmap calls through its own glyph atlas, which loses the
    // advance of a bitmap of no size: a blank cell is one unset pixel instead.
    const unsigned char unset = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const qelGlyph& glyph = glyphs.glyph(static_cast<unsigned char>(byte));
        glNewList(listBase + static_cast<GLuint>(byte), GL_COMPILE);
        if (glyph.isBlank()) {
            glBitmap(1, 1, 0, 0, advance, 0, &unset);
        } else {
            bottomUp.resize(glyph.bits.size());
            const size_t pitch = static_cast<size_t>(glyph.pitch);
            for (int row = 0; row < glyph.rows; ++row)
                std::copy_n(&glyph.bits[static_cast<size_t>(row) * pitch], pitch,
                            &bottomUp[static_cast<size_t>(glyph.rows - 1 - row) * pitch]);
            glBitmap(glyph.width, glyph.rows, static_cast<GLfloat>(-glyph.left),
                     static_cast<GLfloat>(glyph.rows - glyph.top), advance, 0, bottomUp.data());
        }
        glEndList();
    }
    glPopClientAttrib();
}

void qelBitmapPainter::drawAtRasterPosition(const unsigned char* bytes, int length)
{
    glPushAttrib(GL_LIST_BIT);
    glListBase(listBase);
    glCallLists(length, GL_UNSIGNED_BYTE, bytes);
    glPopAttrib();
}

void qelBitmapPainter::drawRuns(const qelTextRun* runs, size_t count)
{
    // The raster position (and its colour) are part of the current state: keep them.
    glPushAttrib(GL_CURRENT_BIT);
    for (size_t i = 0; i < count; ++i) {
        glRasterPos2i(0, 0);
        // A raster position moved by glBitmap stays valid outside the view.
        glBitmap(0, 0, 0, 0, static_cast<GLfloat>(runs[i].x), static_cast<GLfloat>(runs[i].y),
                 nullptr);
        drawAtRasterPosition(runs[i].bytes, runs[i].length);
    }
    glPopAttrib();
}

void qelBitmapPainter::release()
{
    glDeleteLists(listBase, 256);
}

} // namespace

qelGlyphPainter* qelNewBitmapPainter(const qelGlyphSet& glyphs)
{
    return new qelBitmapPainter(glyphs);
}

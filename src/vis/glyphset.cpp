/*
 * Finds a fixed-width face through fontconfig, opens it with FreeType at the requested pixel
 * height and renders each printable byte as a monochrome bitmap. load resets the set, tries
 * "Courier New" and then "monospace" through findMonospacedFace, takes the cell width from the
 * rounded advance of "A" and the descent from the size metrics, then fills each printable slot
 * with renderGlyph. renderGlyph copies FreeType's bitmap into top-down rows of whole bytes and
 * also lists its set pixels against the pen on the baseline. The FreeType library and face are
 * opened and closed within load.
 */
#include "vis/glyphset.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

struct FaceFile
{
    std::string path;
    int index = 0;
};

// The file of the face that fontconfig answers for the family at the pixel height; empty when
// the answer is not a fixed-width face.
FaceFile findMonospacedFace(const char* family, int pixelHeight)
{
    // Stays empty on every failure path, so an empty path tells the caller that no fixed-width
    // face answered.
    FaceFile found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern)
        return found;
    // Substitution fills in configured and default properties, which fontconfig needs before
    // FcFontMatch.
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelHeight);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return found;
    FcChar8* path = nullptr;
    // A match without a spacing property keeps the proportional default and is rejected; mono and
    // charcell both pass the test, dual-width does not.
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(match, FC_SPACING, 0, &spacing);
    if (spacing >= FC_MONO && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // The string belongs to match, so it is copied before match is destroyed.
        found.path = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
    }
    FcPatternDestroy(match);
    return found;
}

// Any FreeType error, a non-mono result or an empty bitmap gives a blank glyph.
qelGlyph renderGlyph(FT_Face face, unsigned char byte)
{
    qelGlyph glyph;
    if (FT_Load_Char(face, byte, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
        return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.width == 0 || bitmap.rows == 0)
        return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    // Row bytes come from the width alone: a 9-pixel-wide glyph gets (9 + 7) / 8 = 2 bytes per
    // row, however FreeType padded its rows.
    glyph.pitch = (glyph.width + 7) / 8;
    glyph.bits.resize(static_cast<size_t>(glyph.pitch * glyph.rows));
    // FreeType's pitch may pad rows or run bottom-up.
    for (int row = 0; row < glyph.rows; ++row) {
        // A negative pitch stores rows bottom-up, so row 0 here reads the last stored row; the
        // absolute pitch is the stride either way.
        const int source = bitmap.pitch >= 0 ? row : glyph.rows - 1 - row;
        std::memcpy(&glyph.bits[static_cast<size_t>(row * glyph.pitch)],
                    bitmap.buffer + source * std::abs(bitmap.pitch),
                    static_cast<size_t>(glyph.pitch));
    }
    // A bitmap without a set pixel (the space) draws nothing.
    if (std::all_of(glyph.bits.begin(), glyph.bits.end(), [](unsigned char b) { return !b; }))
        return qelGlyph();
    // dy counts up from the baseline: with top 10 the first row sits at dy 9 and row 9 at dy 0.
    for (int row = 0; row < glyph.rows; ++row)
        for (int x = 0; x < glyph.width; ++x)
            if (glyph.pixel(x, row))
                glyph.setPixels.push_back(qelGlyphPixel{glyph.left + x, glyph.top - 1 - row});
    return glyph;
}

} // namespace

bool qelGlyphSet::load(int pixelHeight)
{
    // Reset first, so a failed load leaves a blank set of the clamped height.
    height = std::max(1, pixelHeight);
    width = 0;
    descent = 0;
    glyphs.fill(qelGlyph());
    FaceFile face = findMonospacedFace("Courier New", height);
    if (face.path.empty())
        face = findMonospacedFace("monospace", height);
    file = face.path;
    if (file.empty()) {
        std::fprintf(stderr, "qelGlyphSet::load: no fixed-width font found\n");
        return false;
    }

    FT_Library library;
    if (FT_Init_FreeType(&library))
        return false;
    FT_Face ftFace;
    bool loaded = false;
    if (!FT_New_Face(library, file.c_str(), face.index, &ftFace)) {
        if (!FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(height)) &&
            !FT_Load_Char(ftFace, 'A', FT_LOAD_TARGET_MONO)) {
            // advance.x is 26.6 fixed point; adding 32 before the shift rounds to the nearest
            // pixel, so 608 (9.5 pixels) gives 10.
            width = std::max(1, static_cast<int>((ftFace->glyph->advance.x + 32) >> 6));
            // The descender is negative below the baseline; negated and shifted, -256 gives 4
            // pixels.
            descent = static_cast<int>(-ftFace->size->metrics.descender >> 6);
            // Bytes outside 32 to 127 stay blank from the reset.
            for (int byte = firstPrintable; byte <= lastPrintable; ++byte)
                glyphs[byte] = renderGlyph(ftFace, static_cast<unsigned char>(byte));
            loaded = true;
        }
        FT_Done_Face(ftFace);
    }
    FT_Done_FreeType(library);
    if (!loaded)
        std::fprintf(stderr, "qelGlyphSet::load: cannot load %s\n", file.c_str());
    return loaded;
}

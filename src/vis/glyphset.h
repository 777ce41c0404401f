#ifndef RAVO_VIS_GLYPHSET_H
#define RAVO_VIS_GLYPHSET_H

#include <array>
#include <string>
#include <vector>

// A set pixel of a glyph against the pen position on the baseline, y upwards.
struct qelGlyphPixel
{
    int dx;
    int dy;
};

// One glyph as a 1-bit bitmap placed against the pen position on the baseline.
struct qelGlyph
{
    int left = 0;  // pixels from the pen position to the bitmap's first column
    int top = 0;   // pixels from the baseline up to the bitmap's top row
    int width = 0; // bitmap columns
    int rows = 0;
    int pitch = 0; // bytes per row
    // Rows from the top, each pitch bytes, the leftmost pixel in the most significant bit.
    std::vector<unsigned char> bits;
    // The same pixels as a list, for composing text without GL.
    std::vector<qelGlyphPixel> setPixels;

    bool isBlank() const { return width == 0 || rows == 0; }
    // Whether the pixel in column x of row row (from the top) is set.
    bool pixel(int x, int row) const
    {
        return (bits[static_cast<size_t>(row * pitch + x / 8)] >> (7 - x % 8)) & 1;
    }
};

// The glyphs of a monospaced face at a pixel height, rendered by FreeType as bitmaps. Every
// byte has a glyph; those outside 32-127 are blank. No display is needed.
class qelGlyphSet
{
public:
    static constexpr int firstPrintable = 32;
    static constexpr int lastPrintable = 127;

    // Asks fontconfig for "Courier New" at the height (heights below 1 are 1), or for
    // "monospace" when no fixed-width face answers. False, with the set blank, when no face
    // loads.
    bool load(int pixelHeight);

    int getHeight() const { return height; }
    // The advance of "A", which every byte takes.
    int getWidth() const { return width; }
    // Pixels below the baseline.
    int getDescent() const { return descent; }
    const std::string& getFile() const { return file; }
    const qelGlyph& glyph(unsigned char byte) const { return glyphs[byte]; }

private:
    int height = 0;
    int width = 0;
    int descent = 0;
    std::string file;
    std::array<qelGlyph, 256> glyphs;
};

#endif

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DataSetError.h"

namespace ordelin {

class Surface;

// A glyph font that cannot be used: the font file and the reason (on no one
// line of the file).
class FontError : public FileError {
public:
    FontError(std::string file, Wording reason);
};

// The glyph font, and the one function that prints a glyph on the surface.
//
// The rendering is fixed so that a data set made for it fits on every machine:
// FreeType only (no fontconfig, no user settings, no screen density), an em of
// exactly 400 pixels, no hinting, no anti-aliasing, the outline emboldened by a
// fixed amount, the top of the character cell (the font's ascender) at y = 0
// and the pen origin at x = 0. The data set builder renders with this same code.
class GlyphFont {
public:
    static constexpr int kEmPixels = 400;
    // Total widening of every stroke by the bold synthesis, in 1/64 pixel.
    static constexpr long kBoldStrength = 4 * 64;

    // Opens a TrueType/OpenType font file. Throws FontError naming the file
    // when it cannot be read as a scalable font or none of its glyphs has an
    // outline: a font cut short loses its glyph table, loads and draws nothing.
    static std::unique_ptr<GlyphFont> Open(const std::string& path);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    const std::string& Path() const { return path_; }

    // Glyph index of a character, 0 when the font has none.
    unsigned GlyphIndex(char32_t ch) const;
    // Glyph index of a named glyph (e.g. "uni6C38.s1"), 0 when there is none.
    unsigned GlyphIndexByName(const std::string& name) const;

    // Rasterises glyph `index` into a width x height coverage mask, row-major,
    // 1 where the glyph covers the pixel. Throws FontError when FreeType fails.
    std::vector<unsigned char> Render(unsigned index, int width, int height) const;

    // Render() of the glyph of `ch` for the whole of `surface`. Throws
    // FontError, naming the character, when it cannot be drawn or covers no
    // pixel: a damaged glyph, which would leave nothing to press. The font
    // must have a glyph for `ch`.
    std::vector<unsigned char> RenderDrawn(char32_t ch, const Surface& surface) const;

private:
    struct Impl;
    explicit GlyphFont(std::unique_ptr<Impl> impl, std::string path);
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

// Prints `ch` on the surface with its cell's top-left corner at (0, 0), every
// covered pixel set to the surface's fore colour; no other pixel changes.
// Returns false (and prints nothing) when the font has no glyph for it.
bool PrintGlyph(Surface& surface, const GlyphFont& font, char32_t ch);

// Prints a glyph by index, as PrintGlyph does.
void PrintGlyphIndex(Surface& surface, const GlyphFont& font, unsigned index);

// Sets every pixel that `mask` (as Render() makes it for the whole surface)
// covers to the surface's fore colour.
void PrintMask(Surface& surface, const std::vector<unsigned char>& mask);

}  // namespace ordelin

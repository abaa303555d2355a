#include "practice/GlyphFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>

#include "data/Items.h"
#include "practice/FontFile.h"

#include "practice/Surface.h"

namespace ordelin {

struct GlyphFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphFont::GlyphFont(std::unique_ptr<Impl> impl, std::string path)
    : impl_(std::move(impl)), path_(std::move(path)) {}

GlyphFont::~GlyphFont() = default;

FontError::FontError(std::string file, Wording reason)
    : FileError("漢字のフォントを使えません。", std::move(file), 0, std::move(reason)) {}

namespace {
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_NO_AUTOHINT | FT_LOAD_TARGET_MONO;

// Whether some glyph other than the missing-character glyph has an outline.
// In a sound font the first one has, so this loads one glyph.
bool SomeGlyphHasOutline(FT_Face face) {
    for (FT_Long i = 1; i < face->num_glyphs; ++i)
        if (FT_Load_Glyph(face, FT_UInt(i), kLoadFlags) == 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE &&
            face->glyph->outline.n_points > 0)
            return true;
    return false;
}
}  // namespace

std::unique_ptr<GlyphFont> GlyphFont::Open(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0)
        throw FontError(path, {"cannot start FreeType", "フォントを扱う部品を始められません"});
    if (OpenFontFile(impl->library, path, &impl->face) != 0)
        throw FontError(path, {"cannot open the glyph font",
                               "フォントを開けません（ファイルがないか、フォントの形式ではありません）"});
    if (!FT_IS_SCALABLE(impl->face))
        throw FontError(path, {"the glyph font has no outlines", "フォントの字形に輪郭がありません"});
    if (FT_Set_Pixel_Sizes(impl->face, kEmPixels, kEmPixels) != 0)
        throw FontError(path, {"cannot set the glyph size", "字形の大きさを決められません"});
    if (!SomeGlyphHasOutline(impl->face))
        throw FontError(path, {"the glyph font draws nothing: none of its glyphs has an outline (is the file cut short?)",
                               "フォントが何も描きません。どの字形にも輪郭がありません（ファイルが途中で切れていませんか）"});
    return std::unique_ptr<GlyphFont>(new GlyphFont(std::move(impl), path));
}

unsigned GlyphFont::GlyphIndex(char32_t ch) const { return FT_Get_Char_Index(impl_->face, FT_ULong(ch)); }

unsigned GlyphFont::GlyphIndexByName(const std::string& name) const {
    if (!FT_HAS_GLYPH_NAMES(impl_->face)) return 0;
    return FT_Get_Name_Index(impl_->face, name.c_str());
}

std::vector<unsigned char> GlyphFont::Render(unsigned index, int width, int height) const {
    FT_Face face = impl_->face;
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        throw FontError(path_, {"cannot load glyph " + std::to_string(index), "字形 " + std::to_string(index) + " を読めません"});

    FT_Outline& outline = face->glyph->outline;
    // Keep only the fill rule of the font; the scan conversion itself is
    // pinned so that it never depends on what the glyph loader chose.
    outline.flags = (outline.flags & (FT_OUTLINE_EVEN_ODD_FILL | FT_OUTLINE_REVERSE_FILL)) |
                    FT_OUTLINE_HIGH_PRECISION | FT_OUTLINE_SMART_DROPOUTS;
    if (FT_Outline_EmboldenXY(&outline, kBoldStrength, kBoldStrength) != 0)
        throw FontError(path_, {"cannot embolden glyph " + std::to_string(index),
                                "字形 " + std::to_string(index) + " を太くできません"});

    // FreeType's bitmap has y up with the outline's origin at its bottom-left
    // corner; move the ascender line to the top edge of the image.
    const FT_Pos ascender = FT_MulFix(face->ascender, face->size->metrics.y_scale);
    FT_Outline_Translate(&outline, 0, FT_Pos(height) * 64 - ascender);

    const int pitch = (width + 7) / 8;
    std::vector<unsigned char> bits(std::size_t(pitch) * std::size_t(height), 0);
    FT_Bitmap bitmap;
    std::memset(&bitmap, 0, sizeof bitmap);
    bitmap.rows = unsigned(height);
    bitmap.width = unsigned(width);
    bitmap.pitch = pitch;
    bitmap.buffer = bits.data();
    bitmap.num_grays = 2;
    bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
    if (FT_Outline_Get_Bitmap(impl_->library, &outline, &bitmap) != 0)
        throw FontError(path_, {"cannot rasterise glyph " + std::to_string(index),
                                "字形 " + std::to_string(index) + " を描けません"});

    std::vector<unsigned char> mask(std::size_t(width) * std::size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[std::size_t(y) * width + x] = (bits[std::size_t(y) * pitch + x / 8] >> (7 - x % 8)) & 1;
    return mask;
}

// The learner knows the kanji, not the glyph's number in the font: the
// reason names the kanji first.
std::vector<unsigned char> GlyphFont::RenderDrawn(char32_t ch, const Surface& surface) const {
    const std::string glyph = CodePointToUtf8(ch);
    std::vector<unsigned char> mask;
    try {
        mask = Render(GlyphIndex(ch), surface.Width(), surface.Height());
    } catch (const FontError& e) {
        throw FontError(path_, {"the glyph of " + glyph + " cannot be drawn: " + e.Reason(),
                                "「" + glyph + "」の字形を描けません（" + e.JapaneseReason() + "）"});
    }
    if (std::find(mask.begin(), mask.end(), 1) == mask.end())
        throw FontError(path_, {"the glyph of " + glyph + " draws nothing", "「" + glyph + "」の字形が何も描きません"});
    return mask;
}

void PrintGlyphIndex(Surface& surface, const GlyphFont& font, unsigned index) {
    PrintMask(surface, font.Render(index, surface.Width(), surface.Height()));
}

void PrintMask(Surface& surface, const std::vector<unsigned char>& mask) {
    const std::uint32_t fore = surface.ForeColor().Rgb();
    std::uint32_t* px = surface.MutablePixels();
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) px[i] = fore;
}

bool PrintGlyph(Surface& surface, const GlyphFont& font, char32_t ch) {
    const unsigned index = font.GlyphIndex(ch);
    if (index == 0) return false;
    PrintGlyphIndex(surface, font, index);
    return true;
}

}  // namespace ordelin

/* Renders glyphs of an Ordelin font the way the practice window does, for
 * checking the fonts by eye: 400 pixels per em, no hinting, monochrome
 * rasteriser, outline emboldened, ascender at surface y = 0, pen x = 0.
 * Writes a 400 x 400 PGM (black glyph on white; a stroke glyph given with
 * -s is drawn grey on top of the whole glyph when both are given).
 *
 *   cc -O2 -o build/render_glyph tools/font/render_glyph.c \
 *      $(pkg-config --cflags --libs freetype2)
 *   build/render_glyph FONT OUT.pgm KANJI [GLYPHNAME]
 *
 * KANJI is looked up in the cmap; GLYPHNAME (e.g. uni6C38.s3) by name.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { SIZE = 400 };
static unsigned char surface[SIZE][SIZE];

static unsigned long decode_utf8(const char *s)
{
    const unsigned char *u = (const unsigned char *)s;
    if (u[0] < 0x80) return u[0];
    if ((u[0] & 0xE0) == 0xC0) return ((u[0] & 0x1Fu) << 6) | (u[1] & 0x3Fu);
    if ((u[0] & 0xF0) == 0xE0)
        return ((u[0] & 0x0Fu) << 12) | ((u[1] & 0x3Fu) << 6) | (u[2] & 0x3Fu);
    return ((u[0] & 0x07u) << 18) | ((u[1] & 0x3Fu) << 12) |
           ((u[2] & 0x3Fu) << 6) | (u[3] & 0x3Fu);
}

static int paint(FT_Face face, FT_UInt index, unsigned char value)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        return -1;
    /* Moderate emboldening: 1/64 em (about 6 px at 400 px per em). */
    FT_Outline_Embolden(&face->glyph->outline, (SIZE * 64) / 64);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO)) return -1;
    FT_GlyphSlot g = face->glyph;
    int ascender = (int)(face->size->metrics.ascender >> 6);
    for (unsigned r = 0; r < g->bitmap.rows; ++r)
        for (unsigned c = 0; c < g->bitmap.width; ++c) {
            unsigned char byte = g->bitmap.buffer[r * g->bitmap.pitch + c / 8];
            if (!(byte & (0x80 >> (c % 8)))) continue;
            int x = g->bitmap_left + (int)c;
            int y = ascender - g->bitmap_top + (int)r;
            if (x >= 0 && x < SIZE && y >= 0 && y < SIZE) surface[y][x] = value;
        }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s FONT OUT.pgm KANJI [GLYPHNAME]\n", argv[0]);
        return 2;
    }
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[1], 0, &face)) {
        fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, SIZE, SIZE);
    memset(surface, 255, sizeof surface);
    FT_UInt whole = FT_Get_Char_Index(face, decode_utf8(argv[3]));
    if (!whole || paint(face, whole, 0)) {
        fprintf(stderr, "no glyph for %s\n", argv[3]);
        return 1;
    }
    if (argc > 4) {
        FT_UInt part = FT_Get_Name_Index(face, argv[4]);
        if (!part || paint(face, part, 160)) {
            fprintf(stderr, "no glyph named %s\n", argv[4]);
            return 1;
        }
    }
    FILE *out = fopen(argv[2], "wb");
    if (!out) return 1;
    fprintf(out, "P5\n%d %d\n255\n", SIZE, SIZE);
    fwrite(surface, 1, sizeof surface, out);
    fclose(out);
    printf("ascender %ld px, lsb check: bitmap_left %d\n",
           face->size->metrics.ascender >> 6, face->glyph->bitmap_left);
    return 0;
}

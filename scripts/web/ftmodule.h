/*
 * The FreeType modules of Ordelin's WebAssembly build, in place of
 * FreeType's own list (scripts/freetype/build.sh --modules): only those that
 * read its TrueType glyph font and draw it unhinted in black and white, as
 * practice/GlyphFont.cpp does, so that the page's module stays small. The
 * TrueType driver and the monochrome rasteriser are the ones every other
 * build uses (tests/web/ compares every glyph with the Linux build).
 */

FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )

/* EOF */

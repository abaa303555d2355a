#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace ordelin {

// Opens face 0 of the font file at `path` (UTF-8) as FT_New_Face does. On
// Linux and in WebAssembly it is FT_New_Face, or FT_New_Memory_Face for a
// held file (data/HeldFiles.h) (FontFilePosix.cpp). On Windows (FontFileWindows.cpp)
// the file is opened by its UTF-16 name (OpenForReading) and handed to
// FreeType as a stream, since FreeType's own opening goes through the
// narrow fopen, which depends on the process's code page and path length.
FT_Error OpenFontFile(FT_Library library, const std::string& path, FT_Face* face);

}  // namespace ordelin

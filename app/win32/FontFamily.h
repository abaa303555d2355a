#pragma once

#include <string>
#include <string_view>

namespace ordelin::win {

// The family name that a TrueType or OpenType font file gives its font, as
// GDI asks for it (CreateFontW): the Windows-platform family name (name
// table, name 1), US English when the font has it, else the first one.
// The cells ask for the glyph font of the kanji set in use by this name,
// whatever the set's font calls itself.

// From the bytes of a font file; empty when they hold no such name.
std::wstring FontFamilyIn(std::string_view font);
// From the font file at `path`; empty when it cannot be read or names none.
std::wstring FontFamilyOf(const std::wstring& path);

}  // namespace ordelin::win

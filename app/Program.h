#pragma once

// What names the program, whichever window runs it: its version text and the
// files it reads from its folder besides the data sets (data/DataSetTable.h)
// and the sounds (practice/Session.h).

namespace ordelin {

inline constexpr const char* kVersionText = "Ordelin ver1.33";

// The glyph font, in the program folder.
inline constexpr const char* kGlyphFontFile = "OrdelinKyokasho.ttf";

}  // namespace ordelin

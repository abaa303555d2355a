#pragma once

// What names the program, whichever window runs it: its version text. The
// files it reads from its folder are named by the core: the data sets and
// glyph fonts in data/DataSetTable.h and data/KanjiSets.h, the sounds in
// practice/Session.h.

namespace ordelin {

inline constexpr const char* kVersionText = "Ordelin ver1.33";

}  // namespace ordelin

#pragma once

#include <map>
#include <string>
#include <vector>

#include "databuilder/Plan.h"

namespace ordelin {
class GlyphFont;
}

namespace ordelin::dataset {

struct SelectionEntry {
    int group = 0;
    std::string kanji;  // UTF-8
    int strokes = 0;
    int line = 0;       // in the selection file
};

// Reads a selection file: lines "group<TAB>kanji<TAB>strokes", '#' comments.
// Throws std::runtime_error naming file and line.
std::vector<SelectionEntry> ReadSelection(const std::string& path);

// Reads medians: lines "kanji<TAB>stroke<TAB>x,y x,y ...", coordinates in
// surface pixels. Result: kanji -> strokes in order.
std::map<std::string, std::vector<std::vector<Point>>> ReadMedians(const std::string& path);

// Name of a stroke's glyph in the stroke font: "uni6C38.s1", "u20B9F.s1".
std::string StrokeGlyphName(char32_t ch, int stroke);

// Renders `ch` from the glyph font and each of its `strokes` strokes from the
// stroke font. Throws std::runtime_error when a glyph is missing or when the
// kanji has no code in code page 932, so that no data set can hold it.
KanjiShape LoadShape(const GlyphFont& glyphFont, const GlyphFont& strokeFont, const std::string& kanji, int strokes,
                     const std::vector<std::vector<Point>>& medians);

// Stroke masks only (for checking fidelity of a record): empty when the
// stroke font has no glyphs for `ch`.
std::vector<Mask> StrokeMasks(const GlyphFont& strokeFont, char32_t ch);

}  // namespace ordelin::dataset

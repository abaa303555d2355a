#pragma once

#include <string>

#include "data/KanjiRecord.h"

namespace ordelin {

class LineReader;

// Data set coordinates fit the 400 x 400 drawing surface.
inline constexpr int kSurfaceExtent = 400;

// Reads the record whose group line is line `firstLine` of the file open in
// `reader` (which must still be at its start): skips `firstLine` lines, then
// reads the record's items. The start-direction codes are kept only when
// `strict` is true; otherwise every code is 0. The whole record is checked:
// counts of at least 1 (markers 0 or more), marker strokes 1 to StrokeCount,
// coordinates on the surface, region counts of at least 1 that add up to
// RegionCount, and its closing line. Throws DataSetError otherwise.
KanjiRecord ReadKanjiRecord(LineReader& reader, long firstLine, bool strict);

// Parses line 2 of a record: the glyph and the four counts (S, R, T, M), each
// checked against its lower bound. Shared by the index build and the loader.
// The glyph is checked in form only and kept in code page 932 (one or two
// bytes): the loader decodes it with DecodeGlyph, the index build decodes the
// glyphs of all records at once.
struct RecordCounts {
    std::string glyphBytes;
    long line = 0;  // the line read
    long separators = 0, regions = 0, strokes = 0, markers = 0;
};
RecordCounts ReadCountsLine(LineReader& reader);

}  // namespace ordelin

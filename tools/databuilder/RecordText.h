#pragma once

#include <string>

#include "data/KanjiRecord.h"

namespace ordelin::dataset {

// One record as data set bytes: code page 932, CR LF after every line, the
// closing line holding where each stroke begins and ends (record.StrokeLines,
// empty when there are none). The start-direction codes are taken from
// record.StrokeStartDir. Throws std::runtime_error when the glyph has no code
// in code page 932.
std::string RecordBytes(int group, const KanjiRecord& record);

}  // namespace ordelin::dataset

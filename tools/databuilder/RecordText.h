#pragma once

#include <string>

#include "data/KanjiRecord.h"

namespace ordelin::dataset {

// One record as data set bytes: code page 932, CR LF after every line, the
// closing line empty. The start-direction codes are taken from
// record.StrokeStartDir. Throws std::runtime_error when the glyph has no code
// in code page 932.
std::string RecordBytes(int group, const KanjiRecord& record);

}  // namespace ordelin::dataset

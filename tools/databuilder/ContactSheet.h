#pragma once

#include <string>
#include <vector>

#include "practice/Surface.h"

namespace ordelin::dataset {

// Writes a PNG with one row per kanji: the surfaces of that row side by side,
// each shrunk to `cell` pixels. Returns false when the file cannot be written.
bool WriteContactSheet(const std::string& path, const std::vector<std::vector<Surface>>& rows, int cell = 160);

}  // namespace ordelin::dataset

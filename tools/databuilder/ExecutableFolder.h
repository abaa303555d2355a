#pragma once

#include <filesystem>

namespace ordelin::dataset {

// The folder of the running executable, where the tools look for the data
// set and the glyph font by default.
std::filesystem::path ExecutableFolder();

}  // namespace ordelin::dataset

#pragma once

#include <filesystem>
#include <string>

namespace ordelin::dataset {

// The folder of the running executable, where the tools look for the data
// set and the glyph font by default.
std::filesystem::path ExecutableFolder();

// The file `name` in that folder, as the UTF-8 path that the core's readers
// take (a path's string() is in the ANSI code page on Windows).
std::string BesideExecutable(const std::string& name);

}  // namespace ordelin::dataset

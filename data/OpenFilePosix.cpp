#include <cerrno>
#include <filesystem>

#include "data/OpenFile.h"

namespace ordelin {

// A folder opens here and fails at the first read, which says EISDIR.
std::FILE* OpenForReading(const std::string& path, int& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = errno;
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) error = EISDIR;
    }
    return file;
}

}  // namespace ordelin

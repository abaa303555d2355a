#ifndef _GNU_SOURCE
#define _GNU_SOURCE 1  // fopencookie
#endif
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/types.h>

#include "data/HeldFiles.h"
#include "data/OpenFile.h"

namespace ordelin {

namespace {
// A held file read through a FILE of its own, with its own place in it.
struct HeldReading {
    held_files::Bytes Bytes;
    off64_t At = 0;
};

ssize_t ReadHeld(void* cookie, char* buffer, std::size_t size) {
    auto* reading = static_cast<HeldReading*>(cookie);
    const auto left = static_cast<std::size_t>(off64_t(reading->Bytes.Size) - reading->At);
    if (size > left) size = left;
    std::memcpy(buffer, reading->Bytes.Data + reading->At, size);
    reading->At += off64_t(size);
    return ssize_t(size);
}

int SeekHeld(void* cookie, off64_t* offset, int whence) {
    auto* reading = static_cast<HeldReading*>(cookie);
    const off64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? reading->At : off64_t(reading->Bytes.Size);
    const off64_t to = from + *offset;
    if (to < 0) {
        errno = EINVAL;
        return -1;
    }
    reading->At = to;
    *offset = to;
    return 0;
}

int CloseHeld(void* cookie) {
    delete static_cast<HeldReading*>(cookie);
    return 0;
}

std::FILE* OpenHeld(const held_files::Bytes& bytes, int& error) {
    auto* reading = new HeldReading{bytes};
    std::FILE* file = fopencookie(reading, "rb", {ReadHeld, nullptr, SeekHeld, CloseHeld});
    if (!file) {
        error = errno;
        delete reading;
    }
    return file;
}
}  // namespace

// A held file first (HeldFiles.h). A folder opens here and fails at the
// first read, which says EISDIR.
std::FILE* OpenForReading(const std::string& path, int& error) {
    if (const held_files::Bytes* held = held_files::Find(path)) return OpenHeld(*held, error);
    if (held_files::HeldOnly()) {
        error = ENOENT;
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = errno;
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) error = EISDIR;
    }
    return file;
}

}  // namespace ordelin

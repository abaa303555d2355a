#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ordelin::fuzz {

// A file in memory with a path the readers can open like any data set file:
// each input replaces its contents, so no fuzzing run touches the disk.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("KanjiDataXP.txt", 0)) {
        if (fd_ < 0) std::abort();
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const std::string& Write(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(fd_, 0) != 0) std::abort();
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(fd_, data + done, size - done, off_t(done));
            if (n <= 0) std::abort();
            done += std::size_t(n);
        }
        return path_;
    }

private:
    int fd_;
    std::string path_;
};

// Stops the run with a crash report when an invariant does not hold.
#define ORDELIN_FUZZ_CHECK(cond)                                             \
    do {                                                                     \
        if (!(cond)) {                                                       \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                    \
        }                                                                    \
    } while (0)

}  // namespace ordelin::fuzz

#pragma once

#include <cstddef>
#include <string>

namespace ordelin {

// Files held in memory by their path, for a program that has no file system
// of its own: the web page's module, to which the page hands each file it
// fetches. On Linux and in WebAssembly, OpenForReading and OpenFontFile read
// a held file from here before they look on disk. A file once held stays as
// it is for the rest of the run, since an open glyph font reads its bytes
// where they are.
namespace held_files {

// The bytes of a held file.
struct Bytes {
    const unsigned char* Data = nullptr;
    std::size_t Size = 0;
};

// Room for the `size` bytes of the file at `path`, which the caller fills at
// once; null when a file at `path` is held already (it is not replaced).
unsigned char* Hold(const std::string& path, std::size_t size);

// The held file at `path`, or null.
const Bytes* Find(const std::string& path);

// Whether a path that is not held is looked for on disk (the default) or
// is no file at all (a program whose only files are held ones).
void SetHeldOnly(bool only);
bool HeldOnly();

}  // namespace held_files
}  // namespace ordelin

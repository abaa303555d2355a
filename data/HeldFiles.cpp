#include "data/HeldFiles.h"

#include <map>
#include <memory>

namespace ordelin::held_files {

namespace {
struct File {
    std::unique_ptr<unsigned char[]> Storage;
    Bytes Held;
};

// A map's entries never move, nor do the bytes they own.
std::map<std::string, File>& Files() {
    static std::map<std::string, File> files;
    return files;
}

bool heldOnly = false;
}  // namespace

unsigned char* Hold(const std::string& path, std::size_t size) {
    auto [at, added] = Files().try_emplace(path);
    if (!added) return nullptr;
    // Room for one byte at least, so that an empty file has an address too;
    // not cleared, as the caller fills it at once (clearing a data set's
    // megabyte first costs the start-up more than the copy itself).
    at->second.Storage.reset(new unsigned char[size > 0 ? size : 1]);
    at->second.Held = {at->second.Storage.get(), size};
    return at->second.Storage.get();
}

const Bytes* Find(const std::string& path) {
    const auto at = Files().find(path);
    return at == Files().end() ? nullptr : &at->second.Held;
}

void SetHeldOnly(bool only) { heldOnly = only; }

bool HeldOnly() { return heldOnly; }

}  // namespace ordelin::held_files

#include "databuilder/ExecutableFolder.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <string>
#endif

namespace ordelin::dataset {

std::filesystem::path ExecutableFolder() {
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
        if (n == 0) return std::filesystem::current_path();
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        name.resize(name.size() * 2);
    }
    return std::filesystem::path(name).parent_path();
#elif defined(__EMSCRIPTEN__)
    // Under Node.js: the folder of the program's JavaScript, which its
    // WebAssembly module lies beside.
    std::string folder(4096, '\0');
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM's arguments $0, $1
    const int size = EM_ASM_INT(
        {
            var folder = typeof __dirname == 'string' ? __dirname : '.';
            stringToUTF8(folder, $0, $1);
            return lengthBytesUTF8(folder);
        },
        folder.data(), int(folder.size()));
#pragma clang diagnostic pop
    if (size <= 0 || std::size_t(size) >= folder.size()) return std::filesystem::current_path();
    folder.resize(std::size_t(size));
    return folder;
#else
    return std::filesystem::canonical("/proc/self/exe").parent_path();
#endif
}

std::string BesideExecutable(const std::string& name) {
    const std::u8string path = (ExecutableFolder() / name).u8string();
    return std::string(path.begin(), path.end());
}

}  // namespace ordelin::dataset

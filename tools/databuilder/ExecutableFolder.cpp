#include "databuilder/ExecutableFolder.h"

#ifdef _WIN32
#include <windows.h>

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
#else
    return std::filesystem::canonical("/proc/self/exe").parent_path();
#endif
}

std::string BesideExecutable(const std::string& name) {
    const std::u8string path = (ExecutableFolder() / name).u8string();
    return std::string(path.begin(), path.end());
}

}  // namespace ordelin::dataset

#include "databuilder/CommandLine.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
// shellapi.h needs the declarations of windows.h before it
#include <shellapi.h>
#endif

namespace ordelin::dataset {

CommandLine::CommandLine(int argc, char** argv, void (*usage)()) : usage_(usage) {
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int k = 0; k < count; ++k) {
            const int size = WideCharToMultiByte(CP_UTF8, 0, wide[k], -1, nullptr, 0, nullptr, nullptr);
            std::string arg(std::size_t(size > 0 ? size : 1), '\0');
            if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide[k], -1, arg.data(), size, nullptr, nullptr);
            arg.pop_back();  // the terminating NUL
            args_.push_back(arg);
        }
        LocalFree(wide);
        return;
    }
#endif
    args_.assign(argv, argv + argc);
}

std::string CommandLine::Value() {
    if (i_ + 1 >= args_.size()) {
        usage_();
        std::exit(2);
    }
    return args_[++i_];
}

}  // namespace ordelin::dataset

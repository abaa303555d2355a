#include "databuilder/CommandLine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#ifdef _WIN32
#include <windows.h>
// shellapi.h needs the declarations of windows.h before it
#include <shellapi.h>
#endif

namespace ordelin::dataset {

#ifdef _WIN32
namespace {
// The console's output code page before the tool set it to UTF-8; 0 when it
// was left alone.
UINT consoleCodePage = 0;

// What the tool printed goes out in UTF-8 first; then the console gets its
// own code page back, for what runs after the tool in it (a batch file, the
// command prompt itself).
void RestoreConsoleCodePage() {
    std::fflush(nullptr);
    if (consoleCodePage != 0) SetConsoleOutputCP(consoleCodePage);
}

BOOL WINAPI OnConsoleControl(DWORD) {
    RestoreConsoleCodePage();
    return FALSE;  // the default handler ends the process, as without this one
}

// The console prints the tool's UTF-8 until the tool ends, however it ends:
// a return from main and exit() run the atexit function, Ctrl+C and closing
// the console the control handler.
void UseUtf8Console() {
    const UINT previous = GetConsoleOutputCP();
    if (previous == 0 || previous == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;  // no console, or UTF-8 already
    consoleCodePage = previous;
    std::atexit(RestoreConsoleCodePage);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}
}  // namespace
#endif

CommandLine::CommandLine(int argc, char** argv, void (*usage)()) : usage_(usage) {
#ifdef _WIN32
    UseUtf8Console();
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

std::string CommandLine::Program() const {
    if (args_.empty()) return "ordelin";
    const std::u8string stem = PathOf(args_[0]).stem().u8string();
    return std::string(stem.begin(), stem.end());
}

void CommandLine::NotANumber(const std::string& value, const std::string& wanted) const {
    std::cerr << Program() << ": " << args_[i_ - 1] << " wants " << wanted << ", not " << value << "\n";
    std::exit(2);
}

namespace {

// Whether `parse` (std::stol, std::stod) reads the whole of `value` into
// `number`: no digits, trailing text and a value out of range all fail.
template <typename Number, typename Parse>
bool ReadsWhole(const std::string& value, Parse parse, Number& number) {
    std::size_t used = 0;
    try {
        number = parse(value, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used != 0 && used == value.size();
}

}  // namespace

int CommandLine::WholeNumber(int least) {
    const std::string value = Value();
    long number = 0;
    if (!ReadsWhole(value, [](const std::string& v, std::size_t* used) { return std::stol(v, used); }, number) ||
        number < least || number > 1 << 20)
        NotANumber(value, "a whole number of at least " + std::to_string(least));
    return int(number);
}

double CommandLine::Number() {
    const std::string value = Value();
    double number = 0;
    if (!ReadsWhole(value, [](const std::string& v, std::size_t* used) { return std::stod(v, used); }, number) ||
        !std::isfinite(number))
        NotANumber(value, "a number");
    return number;
}

std::filesystem::path PathOf(const std::string& path) { return std::u8string(path.begin(), path.end()); }

bool CanWrite(const std::string& path) {
    const std::filesystem::path file = PathOf(path);
    std::error_code error;
    const bool existed = std::filesystem::exists(file, error);
    if (std::filesystem::is_directory(file, error)) return false;
    if (!std::ofstream(file, std::ios::binary | std::ios::app)) return false;
    if (!existed) std::filesystem::remove(file, error);
    return true;
}

}  // namespace ordelin::dataset

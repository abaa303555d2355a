#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ordelin::dataset {

// Walks the arguments of a tool, as UTF-8 text. Value() is the argument after
// an option; when the option is the last argument it prints the usage and
// exits 2. On Windows the arguments are taken from the UTF-16 command line
// (`argv` there is in the ANSI code page, which cannot hold every kanji), and
// the console is switched to UTF-8, in which the tools print, until the tool
// ends.
class CommandLine {
public:
    CommandLine(int argc, char** argv, void (*usage)());

    // Moves to the next argument; false after the last.
    bool Next() { return ++i_ < args_.size(); }
    std::string Arg() const { return args_[i_]; }
    std::string Value();
    // The value of the option as a whole number of at least `least`; a value
    // that is no such number is named on stderr ("ordelin-build-data: --jobs
    // wants a whole number, not x") and the tool exits 2.
    int WholeNumber(int least);
    // The value of the option as a number; else as WholeNumber.
    double Number();
    // The tool's name, for its messages ("ordelin-check").
    std::string Program() const;

private:
    [[noreturn]] void NotANumber(const std::string& value, const std::string& wanted) const;

    std::vector<std::string> args_;
    void (*usage_)();
    std::size_t i_ = 0;
};

// The file system path of the UTF-8 path `path`.
std::filesystem::path PathOf(const std::string& path);

// Whether the file `path` can be written: opened for writing without losing
// what it holds; a file that was not there before is removed again.
bool CanWrite(const std::string& path);

}  // namespace ordelin::dataset

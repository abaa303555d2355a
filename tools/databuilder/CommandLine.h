#pragma once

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

private:
    std::vector<std::string> args_;
    void (*usage_)();
    std::size_t i_ = 0;
};

}  // namespace ordelin::dataset

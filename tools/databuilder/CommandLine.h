#pragma once

#include <string>

namespace ordelin::dataset {

// Walks the arguments of a tool. Value() is the argument after an option;
// when the option is the last argument it prints the usage and exits 2.
class CommandLine {
public:
    CommandLine(int argc, char** argv, void (*usage)()) : argc_(argc), argv_(argv), usage_(usage) {}

    // Moves to the next argument; false after the last.
    bool Next() { return ++i_ < argc_; }
    std::string Arg() const { return argv_[i_]; }
    std::string Value();

private:
    int argc_;
    char** argv_;
    void (*usage_)();
    int i_ = 0;
};

}  // namespace ordelin::dataset

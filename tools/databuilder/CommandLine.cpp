#include "databuilder/CommandLine.h"

#include <cstdlib>

namespace ordelin::dataset {

std::string CommandLine::Value() {
    if (i_ + 1 >= argc_) {
        usage_();
        std::exit(2);
    }
    return argv_[++i_];
}

}  // namespace ordelin::dataset

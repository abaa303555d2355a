#pragma once

#include "data/FileError.h"

namespace ordelin {

// A data set file that cannot be read or breaks the format.
class DataSetError : public FileError {
public:
    DataSetError(std::string file, long line, Wording reason);
};

}  // namespace ordelin

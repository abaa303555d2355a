#pragma once

#include <stdexcept>
#include <string>

namespace ordelin {

// A data set file that cannot be read or breaks the format. Carries the file,
// the 1-based line (0 when the fault is not on one line) and the reason, so
// the message can be shown to the person who can mend the file.
class DataSetError : public std::runtime_error {
public:
    DataSetError(std::string file, long line, std::string reason);

    const std::string& File() const { return file_; }
    long Line() const { return line_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string file_;
    long line_;
    std::string reason_;
};

}  // namespace ordelin

#include "data/DataSetError.h"

namespace ordelin {
namespace {
std::string Describe(const std::string& file, long line, const std::string& reason) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}
}  // namespace

DataSetError::DataSetError(std::string file, long line, std::string reason)
    : std::runtime_error(Describe(file, line, reason)), file_(std::move(file)), line_(line), reason_(std::move(reason)) {}

}  // namespace ordelin

// Fuzz target: any bytes as a data set file, through the index build.
// A file is either refused with a DataSetError or gives a well-formed index.

#include "Checks.h"
#include "data/DataSetError.h"

using namespace ordelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    const std::string& path = file.Write(data, size);
    try {
        fuzz::CheckIndex(ReadGroupIndex(path));
    } catch (const DataSetError& e) {
        ORDELIN_FUZZ_CHECK(e.File() == path && !e.Reason().empty() && !e.JapaneseReason().empty() && e.Line() >= 0);
    }
    return 0;
}

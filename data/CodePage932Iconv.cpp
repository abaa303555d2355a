#include "data/CodePage932.h"
#include "data/IconvConverter.h"

namespace ordelin {

// One conversion descriptor per direction and thread, opened on first use.

bool DecodeCp932(std::string_view bytes, std::string& utf8) {
    thread_local IconvConverter decoder("UTF-8", "CP932");
    return decoder.Convert(bytes, utf8);
}

bool EncodeCp932(std::string_view utf8, std::string& bytes) {
    thread_local IconvConverter encoder("CP932", "UTF-8");
    return encoder.Convert(utf8, bytes);
}

}  // namespace ordelin

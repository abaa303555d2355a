#include <iconv.h>

#include "data/CodePage932.h"

namespace ordelin {

namespace {
// One conversion descriptor per direction and thread, opened on first use
// and reset to its initial state before every conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Convert(std::string_view in, std::string& out) {
        if (!Ok()) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.assign(in.size() * 4 + 8, '\0');
        char* inp = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char* outp = out.data();
        std::size_t outLeft = out.size();
        if (iconv(cd_, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1)) return false;
        if (iconv(cd_, nullptr, nullptr, &outp, &outLeft) == static_cast<std::size_t>(-1)) return false;
        out.resize(out.size() - outLeft);
        return true;
    }

private:
    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};
}  // namespace

bool DecodeCp932(std::string_view bytes, std::string& utf8) {
    thread_local Converter decoder("UTF-8", "CP932");
    return decoder.Convert(bytes, utf8);
}

bool EncodeCp932(std::string_view utf8, std::string& bytes) {
    thread_local Converter encoder("CP932", "UTF-8");
    return encoder.Convert(utf8, bytes);
}

}  // namespace ordelin

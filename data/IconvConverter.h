#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace ordelin {

// One iconv conversion between two encodings, reset to its initial state
// before every conversion (Linux: CodePage932Iconv.cpp, and the tools and
// tests that compare the WebAssembly build's tables with iconv).
class IconvConverter {
public:
    IconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvConverter() {
        if (Ok()) iconv_close(cd_);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // `in` converted into `out`; false when the encodings could not be opened
    // or when `in` holds bytes that iconv refuses (cut-off characters too).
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
    iconv_t cd_;
};

}  // namespace ordelin

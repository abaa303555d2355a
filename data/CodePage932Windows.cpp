#include <windows.h>

#include <climits>

#include "data/CodePage932.h"

namespace ordelin {

namespace {
constexpr UINT kCodePage932 = 932;

// `in` in code page `from` as UTF-16; false when a byte sequence has no
// character there (MB_ERR_INVALID_CHARS: no replacement characters).
bool ToWide(UINT from, std::string_view in, std::wstring& wide) {
    wide.clear();
    if (in.empty()) return true;
    if (in.size() > std::size_t(INT_MAX)) return false;
    const int inSize = int(in.size());
    const int size = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in.data(), inSize, nullptr, 0);
    if (size <= 0) return false;
    wide.resize(std::size_t(size));
    return MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in.data(), inSize, wide.data(), size) == size;
}

// UTF-16 `wide` in code page `to`. For code page 932 the conversion fails
// when a character has no code, rather than taking a look-alike or the
// default character; for UTF-8, when `wide` holds a lone surrogate.
bool FromWide(UINT to, const std::wstring& wide, std::string& out) {
    out.clear();
    if (wide.empty()) return true;
    if (wide.size() > std::size_t(INT_MAX)) return false;
    const int wideSize = int(wide.size());
    const DWORD flags = to == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* const defaulted = to == CP_UTF8 ? nullptr : &usedDefault;
    const int size = WideCharToMultiByte(to, flags, wide.data(), wideSize, nullptr, 0, nullptr, defaulted);
    if (size <= 0 || usedDefault) return false;
    out.resize(std::size_t(size));
    return WideCharToMultiByte(to, flags, wide.data(), wideSize, out.data(), size, nullptr, defaulted) == size &&
           !usedDefault;
}
}  // namespace

bool DecodeCp932(std::string_view bytes, std::string& utf8) {
    std::wstring wide;
    return ToWide(kCodePage932, bytes, wide) && FromWide(CP_UTF8, wide, utf8);
}

bool EncodeCp932(std::string_view utf8, std::string& bytes) {
    std::wstring wide;
    return ToWide(CP_UTF8, utf8, wide) && FromWide(kCodePage932, wide, bytes);
}

}  // namespace ordelin

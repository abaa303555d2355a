#include <cstdint>
#include <vector>

#include "data/CodePage932.h"

namespace ordelin {

namespace {
#include "data/CodePage932Table.inc"

constexpr std::uint16_t kNone = 0xFFFF;

bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::uint16_t DoubleAt(unsigned char lead, unsigned char trail) {
    if (trail < 0x40 || trail > 0xFC) return kNone;
    const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
    return kDouble[row][trail - 0x40];
}

void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6);
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | cp >> 12);
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The next character of `utf8` from `i`, which moves past it; false when the
// bytes there are no well-formed UTF-8 (overlong forms, surrogates and
// anything beyond U+10FFFF included).
bool NextUtf8(std::string_view utf8, std::size_t& i, char32_t& cp) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    int more;
    char32_t min;
    if (b < 0x80) {
        cp = b, more = 0, min = 0;
    } else if (b >= 0xC2 && b <= 0xDF) {
        cp = b & 0x1F, more = 1, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        cp = b & 0x0F, more = 2, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        cp = b & 0x07, more = 3, min = 0x10000;
    } else {
        return false;
    }
    if (utf8.size() - i - 1 < std::size_t(more)) return false;
    for (int k = 1; k <= more; ++k) {
        const unsigned char c = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
        if ((c & 0xC0) != 0x80) return false;
        cp = cp << 6 | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += std::size_t(more) + 1;
    return true;
}

// The code of every BMP character that has one (kNone for the others): the
// highest code that decodes to it, but for the exceptions.
const std::vector<std::uint16_t>& EncodeTable() {
    static const std::vector<std::uint16_t> table = [] {
        std::vector<std::uint16_t> codes(0x10000, kNone);
        for (int b = 0; b < 256; ++b)
            if (kSingle[b] != kNone) codes[kSingle[b]] = std::uint16_t(b);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLead(static_cast<unsigned char>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const std::uint16_t cp = DoubleAt(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
                if (cp != kNone) codes[cp] = std::uint16_t(lead << 8 | trail);
            }
        }
        for (const auto& e : kEncodeExceptions) codes[e[0]] = e[1];
        return codes;
    }();
    return table;
}
}  // namespace

bool DecodeCp932(std::string_view bytes, std::string& utf8) {
    utf8.clear();
    utf8.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        std::uint16_t cp = kSingle[b];
        if (IsLead(b)) {
            if (++i == bytes.size()) return false;
            cp = DoubleAt(b, static_cast<unsigned char>(bytes[i]));
        }
        if (cp == kNone) return false;
        AppendUtf8(cp, utf8);
    }
    return true;
}

bool EncodeCp932(std::string_view utf8, std::string& bytes) {
    bytes.clear();
    const std::vector<std::uint16_t>& codes = EncodeTable();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        if (!NextUtf8(utf8, i, cp)) return false;
        bool dropped = false;
        for (const auto& range : kDropped) dropped = dropped || (cp >= range[0] && cp <= range[1]);
        if (dropped) continue;
        const std::uint16_t code = cp <= 0xFFFF ? codes[cp] : kNone;
        if (code == kNone) return false;
        if (code > 0xFF) bytes += char(code >> 8);
        bytes += char(code & 0xFF);
    }
    return true;
}

}  // namespace ordelin

// make_cp932_table: writes data/CodePage932Table.inc, the tables behind the
// table-driven code page 932 conversion (data/CodePage932Table.cpp) of the
// builds whose C library has no CP932 converter (the WebAssembly build). The
// tables are read off glibc's iconv, which the Linux build converts with, so
// that both builds convert alike:
//   - kSingle: every byte alone, as a character (0xFFFF: a lead byte, or a
//     byte that is no character);
//   - kDouble: a lead byte (0x81-0x9F, 0xE0-0xFC) and a trail byte
//     (0x40-0xFC) as a character (0xFFFF: none);
//   - kEncodeExceptions: the characters that iconv encodes otherwise than as
//     the highest code that decodes to them, with the code it gives them;
//   - kDropped: the ranges of characters that iconv encodes as nothing at
//     all (the language tags U+E0000-U+E007F).
// Usage: make_cp932_table OUT.inc
// tests/test_cp932_table.cpp checks the conversion against iconv.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/IconvConverter.h"

using ordelin::IconvConverter;

namespace {

constexpr std::uint16_t kNone = 0xFFFF;

// The one BMP character that `bytes` decode to, or kNone.
std::uint16_t Decode(IconvConverter& decoder, const std::string& bytes) {
    std::string out;
    if (!decoder.Convert(bytes, out) || out.size() != 4) return kNone;
    const auto* b = reinterpret_cast<const unsigned char*>(out.data());
    const std::uint32_t cp = b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24;
    if (cp >= kNone) {
        std::fprintf(stderr, "make_cp932_table: a code decodes beyond the BMP (U+%X)\n", unsigned(cp));
        std::exit(1);
    }
    return std::uint16_t(cp);
}

bool IsLead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

void Row(std::ostream& out, const std::uint16_t* values, int count) {
    for (int i = 0; i < count; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%04X", values[i]);
        out << (i % 12 ? " " : "\n    ") << hex << ",";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cp932_table OUT.inc\n");
        return 2;
    }
    IconvConverter decoder("UTF-32LE", "CP932");
    IconvConverter encoder("CP932", "UTF-32LE");
    if (!decoder.Ok() || !encoder.Ok()) {
        std::fprintf(stderr, "make_cp932_table: iconv has no CP932\n");
        return 1;
    }

    std::uint16_t single[256];
    for (int b = 0; b < 256; ++b) single[b] = IsLead(b) ? kNone : Decode(decoder, std::string(1, char(b)));
    static std::uint16_t dbl[60][189];
    for (int lead = 0x81, row = 0; lead <= 0xFC; ++lead) {
        if (!IsLead(lead)) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            dbl[row][trail - 0x40] = Decode(decoder, std::string{char(lead), char(trail)});
        ++row;
    }
    // Nothing outside these ranges may decode, or the tables miss it.
    for (int lead = 0x80; lead <= 0xFF; ++lead)
        for (int trail = 0; trail <= 0xFF; ++trail)
            if ((!IsLead(lead) || trail < 0x40 || trail > 0xFC) && Decode(decoder, std::string{char(lead), char(trail)}) != kNone) {
                std::fprintf(stderr, "make_cp932_table: %02X %02X decodes outside the table\n", lead, trail);
                return 1;
            }

    // The highest code of each character, as the conversion inverts the tables.
    std::map<std::uint32_t, std::uint16_t> highest;
    for (int b = 0; b < 256; ++b)
        if (single[b] != kNone) highest.insert_or_assign(single[b], std::uint16_t(b));
    for (int lead = 0x81, row = 0; lead <= 0xFC; ++lead) {
        if (!IsLead(lead)) continue;
        for (int t = 0; t < 189; ++t)
            if (dbl[row][t] != kNone) highest.insert_or_assign(dbl[row][t], std::uint16_t(lead << 8 | (t + 0x40)));
        ++row;
    }
    std::ostringstream exceptions, dropped;
    int exceptionCount = 0, droppedCount = 0;
    std::uint32_t dropFirst = 0, dropLast = 0;
    const auto endDropped = [&] {
        if (!dropLast) return;
        char line[40];
        std::snprintf(line, sizeof line, "\n    {0x%X, 0x%X},", unsigned(dropFirst), unsigned(dropLast));
        dropped << line;
        ++droppedCount;
        dropLast = 0;
    };
    for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const char in[4] = {char(cp & 0xFF), char(cp >> 8 & 0xFF), char(cp >> 16 & 0xFF), 0};
        std::string out;
        std::uint16_t code = kNone;
        if (encoder.Convert(std::string(in, 4), out)) {
            if (out.empty()) {
                if (dropLast + 1 != cp) dropFirst = cp;
                dropLast = cp;
                continue;
            }
            if (out.size() == 1) code = std::uint8_t(out[0]);
            else if (out.size() == 2) code = std::uint16_t(std::uint8_t(out[0]) << 8 | std::uint8_t(out[1]));
            else {
                std::fprintf(stderr, "make_cp932_table: U+%04X encodes to %zu bytes\n", unsigned(cp), out.size());
                return 1;
            }
        }
        endDropped();
        const auto it = highest.find(cp);
        const std::uint16_t inverse = it == highest.end() ? kNone : it->second;
        if (code == inverse) continue;
        if (cp > 0xFFFF) {
            std::fprintf(stderr, "make_cp932_table: U+%X encodes\n", unsigned(cp));
            return 1;
        }
        char line[40];
        std::snprintf(line, sizeof line, "\n    {0x%04X, 0x%04X},", unsigned(cp), unsigned(code));
        exceptions << line;
        ++exceptionCount;
    }
    endDropped();

    std::ostringstream out;
    out << "// Code page 932 as glibc's iconv converts it: generated by\n"
           "// tools/codepage/make_cp932_table.cpp, do not edit. 0xFFFF: no character.\n\n"
           "// Every byte alone (0xFFFF also for the lead bytes).\n"
           "constexpr std::uint16_t kSingle[256] = {";
    Row(out, single, 256);
    out << "\n};\n\n"
           "// Lead bytes 0x81-0x9F and 0xE0-0xFC, one row each, by trail byte 0x40-0xFC.\n"
           "constexpr std::uint16_t kDouble[60][189] = {";
    for (int row = 0; row < 60; ++row) {
        out << "\n  {";
        Row(out, dbl[row], 189);
        out << "\n  },";
    }
    out << "\n};\n\n"
           "// {character, code}: what iconv encodes otherwise than as the highest code\n"
           "// that decodes to the character.\n"
           "constexpr std::uint16_t kEncodeExceptions["
        << exceptionCount << "][2] = {" << exceptions.str() << "\n};\n\n"
           "// {first, last}: the characters that iconv encodes as nothing.\n"
           "constexpr std::uint32_t kDropped["
        << droppedCount << "][2] = {" << dropped.str() << "\n};\n";
    std::ofstream(argv[1], std::ios::binary) << out.str();
    return 0;
}

// The table-driven code page 932 conversion (data/CodePage932Table.cpp, the
// WebAssembly build's) against glibc's iconv, which the Linux build converts
// with: every byte, every pair of bytes, every character and malformed UTF-8
// must come out the same, success and failure alike. This program links the
// table conversion alone, so DecodeCp932 and EncodeCp932 here are the table's.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "data/CodePage932.h"
#include "data/IconvConverter.h"

namespace ordelin {
namespace {

std::string Hex(std::string_view bytes) {
    std::string s;
    for (unsigned char b : bytes) {
        char h[4];
        std::snprintf(h, sizeof h, "%02X ", b);
        s += h;
    }
    return s;
}

// Both conversions of `in`, compared: the same success, the same output.
template <typename Table>
void ExpectSame(IconvConverter& reference, Table table, std::string_view in, int& differences) {
    std::string expected, actual;
    const bool ok = reference.Convert(in, expected);
    const bool tableOk = table(in, actual);
    if (ok != tableOk || (ok && expected != actual)) {
        if (++differences <= 20)
            ADD_FAILURE() << "input " << Hex(in) << ": iconv " << (ok ? Hex(expected) : "refuses") << ", table "
                          << (tableOk ? Hex(actual) : "refuses");
    }
}

TEST(CodePage932Table, DecodesEveryByteAndPairAsIconv) {
    IconvConverter iconv("UTF-8", "CP932");
    int differences = 0;
    for (int a = 0; a < 256; ++a) {
        ExpectSame(iconv, DecodeCp932, std::string(1, char(a)), differences);
        for (int b = 0; b < 256; ++b) ExpectSame(iconv, DecodeCp932, std::string{char(a), char(b)}, differences);
    }
    EXPECT_EQ(differences, 0);
}

TEST(CodePage932Table, EncodesEveryCharacterAsIconv) {
    IconvConverter iconv("CP932", "UTF-8");
    int differences = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;  // no UTF-8 form; below among the malformed
        std::string utf8;
        if (cp < 0x80) {
            utf8 = {char(cp)};
        } else if (cp < 0x800) {
            utf8 = {char(0xC0 | cp >> 6), char(0x80 | (cp & 0x3F))};
        } else if (cp < 0x10000) {
            utf8 = {char(0xE0 | cp >> 12), char(0x80 | (cp >> 6 & 0x3F)), char(0x80 | (cp & 0x3F))};
        } else {
            utf8 = {char(0xF0 | cp >> 18), char(0x80 | (cp >> 12 & 0x3F)), char(0x80 | (cp >> 6 & 0x3F)),
                    char(0x80 | (cp & 0x3F))};
        }
        ExpectSame(iconv, EncodeCp932, utf8, differences);
    }
    EXPECT_EQ(differences, 0);
}

TEST(CodePage932Table, RefusesMalformedUtf8AsIconv) {
    IconvConverter iconv("CP932", "UTF-8");
    int differences = 0;
    for (const char* text : {
             "\x80",                  // a continuation byte alone
             "\xC0\x80", "\xC1\xBF",  // overlong two-byte forms
             "\xE0\x80\x80", "\xE0\x9F\xBF", "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF",  // overlong
             "\xED\xA0\x80", "\xED\xBF\xBF",                                          // surrogates
             "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF8\x88\x80\x80\x80", "\xFE", "\xFF",  // beyond U+10FFFF
             "\xE4\xB8", "\xE4", "\xF0\x9F\x98",  // cut short at the end
             "\xE4\x41\x80", "\xC3\xC3\xA9",      // a lead byte without its continuation
             "A\xE4\xB8\x80\x80", "\xE4\xB8\x80\xFF", "\xF3\xA0\x80\x81\xE4",  // after a good character
             "\xF3\xA0\x80\x81\xE4\xB8\x80",  // a language tag, encoded as nothing, then 一
         })
        ExpectSame(iconv, EncodeCp932, text, differences);
    EXPECT_EQ(differences, 0);
}

// Whole texts: the shipped data set, and runs that break off inside a character.
TEST(CodePage932Table, ConvertsTheShippedDataSetAsIconv) {
    std::ifstream file(ORDELIN_DATA_SET, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 100000u);
    IconvConverter decoder("UTF-8", "CP932"), encoder("CP932", "UTF-8");
    int differences = 0;
    ExpectSame(decoder, DecodeCp932, bytes, differences);
    std::string utf8;
    ASSERT_TRUE(DecodeCp932(bytes, utf8));
    ExpectSame(encoder, EncodeCp932, utf8, differences);
    // Cut inside the first kanji (after its lead byte; two of its three bytes
    // in UTF-8): before it the file holds only ASCII.
    const auto firstNonAscii = [](const std::string& s) {
        std::size_t i = 0;
        while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
        return i < s.size() ? i : std::string::npos;
    };
    const std::size_t kanji = firstNonAscii(bytes), kanjiUtf8 = firstNonAscii(utf8);
    ASSERT_NE(kanji, std::string::npos);
    ASSERT_NE(kanjiUtf8, std::string::npos);
    ExpectSame(decoder, DecodeCp932, std::string_view(bytes).substr(0, kanji + 1), differences);
    ExpectSame(encoder, EncodeCp932, std::string_view(utf8).substr(0, kanjiUtf8 + 2), differences);
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace ordelin

#include <gtest/gtest.h>

#include "data/CodePage932.h"
#include "data/Items.h"

namespace ordelin {
namespace {

// Both conversions (iconv on Linux, the Windows API on Windows) map code
// page 932 as Windows does, refuse what it does not assign and never fall
// back to a look-alike.
TEST(CodePage932, ConvertsBothWaysAsWindowsDoes) {
    const struct {
        const char* utf8;
        const char* cp932;
    } pairs[] = {
        {"", ""},
        {"一", "\x88\xea"},
        {"A十", "A\x8f\\"},           // a trail byte that is a backslash in ASCII
        {"～", "\x81\x60"},            // U+FF5E, not the wave dash U+301C
        {"－", "\x81\x7c"},            // U+FF0D, not the minus sign U+2212
        {"①", "\x87\x40"},            // NEC's row 13
        {"ｱ", "\xb1"},                 // a half-width katakana, one byte
        {"纊", "\xfa\x5c"},            // IBM's extensions, as Windows encodes them
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.utf8);
        std::string bytes, text;
        ASSERT_TRUE(EncodeCp932(p.utf8, bytes));
        EXPECT_EQ(bytes, p.cp932);
        ASSERT_TRUE(DecodeCp932(p.cp932, text));
        EXPECT_EQ(text, p.utf8);
    }
    std::string out;
    for (const char* bytes : {"\x85\x40", "\x82", "\xa0", "\x88\xea\xff"}) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_FALSE(DecodeCp932(bytes, out));
    }
    // No code: an emoji, and a letter that a best fit would turn into "e".
    // (iconv also encodes a few JIS look-alikes such as U+2212 that Windows
    // refuses; the program only decodes, where the two agree.)
    for (const char* text : {"😀", "é", "一é"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(EncodeCp932(text, out));
    }
}

// Code points at each end of each length of UTF-8, both ways. Glyphs of the
// data set never need four bytes (code page 932 maps into the Basic
// Multilingual Plane only), but the glyph font's and the tools' messages
// take any character.
TEST(Utf8, CodePointsAtTheEndsOfEachLength) {
    const struct {
        char32_t cp;
        const char* utf8;
    } rows[] = {
        {U'\x01', "\x01"}, {U'\x7f', "\x7f"},  // one byte
        {U'\x80', "\xc2\x80"}, {U'\x7ff', "\xdf\xbf"}, {U'α', "\xce\xb1"},  // two
        {U'\x800', "\xe0\xa0\x80"}, {U'\xffff', "\xef\xbf\xbf"}, {U'漢', "\xe6\xbc\xa2"},  // three
        {U'\x10000', "\xf0\x90\x80\x80"}, {U'\x10ffff', "\xf4\x8f\xbf\xbf"}, {U'𠮷', "\xf0\xa0\xae\xb7"},  // four
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << unsigned(r.cp));
        EXPECT_EQ(CodePointToUtf8(r.cp), r.utf8);
        EXPECT_EQ(Utf8ToCodePoints(r.utf8), std::u32string(1, r.cp));
    }
}

}  // namespace
}  // namespace ordelin

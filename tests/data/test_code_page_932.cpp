#include <gtest/gtest.h>

#include "data/CodePage932.h"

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

}  // namespace
}  // namespace ordelin

#include "data/Items.h"

#include <algorithm>
#include <cstdint>

#include "data/DataSetError.h"
#include "data/LineReader.h"

namespace ordelin {

ItemLine::ItemLine(LineReader& reader, const Term& what, std::size_t expected)
    : reader_(reader), text_(reader.ReadLine(what)) {
    line_ = reader.LineNumber();
    if (!Split())
        reader.FailAt(line_, {std::string(what.english) + ": a quoted item is not closed or is followed by text",
                              std::string(what.japanese) + ": 引用符で始まる項目が閉じていないか、その後ろに文字があります"});
    if (size_ != expected) {
        const std::string want = std::to_string(expected), found = std::to_string(size_);
        reader.FailAt(line_, {std::string(what.english) + ": expected " + want + " item" + (expected == 1 ? "" : "s") +
                                  ", found " + found,
                              std::string(what.japanese) + ": 項目が " + want + " 個のはずが " + found + " 個あります"});
    }
}

bool ItemLine::Split() {
    const std::string_view line = text_;
    std::size_t p = 0;
    while (p < line.size() && line[p] == ' ') ++p;
    if (p == line.size()) return true;  // an empty line holds no item
    for (;;) {
        while (p < line.size() && line[p] == ' ') ++p;
        if (p < line.size() && line[p] == '"') {
            const std::size_t close = line.find('"', p + 1);
            if (close == std::string_view::npos) return false;
            Add(p + 1, close - p - 1, true);
            p = close + 1;
            while (p < line.size() && line[p] == ' ') ++p;
            if (p < line.size() && line[p] != ',') return false;
        } else {
            // Items are short: a plain loop beats a library search here.
            std::size_t comma = p;
            while (comma < line.size() && line[comma] != ',') ++comma;
            Add(p, comma - p, false);
            p = comma;
        }
        if (p >= line.size()) return true;
        ++p;  // the comma
    }
}

long ItemLine::Int(std::size_t i, const Term& name, long min, long max) const {
    const Item& item = At(i);
    std::string_view t = Text(item);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    const std::string_view written = t.substr(0, 40);
    const bool negative = !t.empty() && t.front() == '-';
    if (negative) t.remove_prefix(1);
    bool digits = !item.quoted && !t.empty();
    // Leading zeros are part of a valid number ("0060" is 60); the value
    // stops growing past kTooLarge, which every range refuses, so any number
    // of digits is read without overflow.
    constexpr std::int64_t kTooLarge = std::int64_t(1) << 40;
    std::int64_t value = 0;
    for (std::size_t k = 0; digits && k < t.size(); ++k) {
        digits = t[k] >= '0' && t[k] <= '9';
        value = std::min(value * 10 + (t[k] - '0'), kTooLarge);
    }
    if (!digits) {
        const std::string shown(Text(item).substr(0, 40));
        reader_.FailAt(line_, {std::string(name.english) + " is not a decimal integer: \"" + shown + "\"",
                               std::string(name.japanese) + "「" + shown + "」が10進の整数ではありません"});
    }
    if (negative) value = -value;
    if (value < min || value > max) {
        const std::string from = std::to_string(min), to = std::to_string(max);
        reader_.FailAt(line_, {std::string(name.english) + " is " + std::string(written) + ", outside " + from + " to " + to,
                               std::string(name.japanese) + "「" + std::string(written) + "」が " + from + " から " + to +
                                   " までの範囲の外です"});
    }
    return long(value);
}

namespace {
constexpr Term kNotCp932 = {"the glyph is not valid code page 932 text", "漢字がコードページ 932 の文字ではありません"};

// How many code page 932 characters the bytes hold, or -1 when they are not
// a sequence of them: a byte that begins no character, or a lead byte whose
// trail byte is missing or out of range.
long Cp932CharacterCount(std::string_view bytes) {
    long count = 0;
    for (std::size_t k = 0; k < bytes.size(); ++count) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
            ++k;
            continue;
        }
        if (!((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) || k + 1 == bytes.size()) return -1;
        // Checked: the bytes are a view of the line, whose next byte a slip
        // above would read as this trail byte without a sound.
        const auto t = static_cast<unsigned char>(bytes.at(k + 1));
        if (t < 0x40 || t == 0x7F || t > 0xFC) return -1;
        k += 2;
    }
    return count;
}
}  // namespace

std::string_view ItemLine::GlyphBytes(std::size_t i) const {
    const std::string_view bytes = Text(At(i));
    const long count = Cp932CharacterCount(bytes);
    if (count < 0) reader_.FailAt(line_, {kNotCp932.english, kNotCp932.japanese});
    if (count != 1)
        reader_.FailAt(line_, {"the glyph must be exactly one character, found " + std::to_string(count),
                               "漢字は 1 文字のはずが " + std::to_string(count) + " 文字あります"});
    const auto b = static_cast<unsigned char>(bytes[0]);
    if (b < 0x20 || b == 0x7F) reader_.FailAt(line_, {"the glyph is a control character", "漢字が制御文字です"});
    return bytes;
}

std::string DecodeGlyph(const LineReader& reader, std::string_view bytes, long line) {
    std::string utf8;
    if (!DecodeCp932(bytes, utf8)) reader.FailAt(line, {kNotCp932.english, kNotCp932.japanese});
    return utf8;
}

std::u32string Utf8ToCodePoints(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

std::string CodePointToUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace ordelin

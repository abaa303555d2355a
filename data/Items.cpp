#include "data/Items.h"

#include <iconv.h>

#include <algorithm>


#include "data/DataSetError.h"
#include "data/LineReader.h"

namespace ordelin {

ItemLine::ItemLine(LineReader& reader, const char* what, std::size_t expected)
    : reader_(reader), text_(reader.ReadLine(what)) {
    line_ = reader.LineNumber();
    if (!Split(text_, items_))
        reader.FailAt(line_, std::string(what) + ": a quoted item is not closed or is followed by text");
    if (items_.size() != expected)
        reader.FailAt(line_, std::string(what) + ": expected " + std::to_string(expected) + " item" +
                                 (expected == 1 ? "" : "s") + ", found " + std::to_string(items_.size()));
}

bool ItemLine::Split(std::string_view line, std::vector<Item>& items) {
    items.clear();
    if (line.find_first_not_of(' ') == std::string_view::npos) return true;  // an empty line holds no item
    std::size_t p = 0;
    for (;;) {
        while (p < line.size() && line[p] == ' ') ++p;
        if (p < line.size() && line[p] == '"') {
            const std::size_t close = line.find('"', p + 1);
            if (close == std::string_view::npos) return false;
            items.push_back({line.substr(p + 1, close - p - 1), true});
            p = close + 1;
            while (p < line.size() && line[p] == ' ') ++p;
            if (p < line.size() && line[p] != ',') return false;
        } else {
            const std::size_t comma = std::min(line.find(',', p), line.size());
            items.push_back({line.substr(p, comma - p), false});
            p = comma;
        }
        if (p >= line.size()) return true;
        ++p;  // the comma
    }
}

long ItemLine::Int(std::size_t i, const char* name, long min, long max) const {
    const Item& item = items_.at(i);
    std::string_view t = item.text;
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    const std::string_view written = t.substr(0, 40);
    const bool negative = !t.empty() && t.front() == '-';
    if (negative) t.remove_prefix(1);
    bool digits = !item.quoted && !t.empty();
    // Leading zeros are part of a valid number ("0060" is 60); the value
    // stops growing past kTooLarge, which every range refuses, so any number
    // of digits is read without overflow.
    constexpr long kTooLarge = 1L << 40;
    long value = 0;
    for (std::size_t k = 0; digits && k < t.size(); ++k) {
        digits = t[k] >= '0' && t[k] <= '9';
        value = std::min(value * 10 + (t[k] - '0'), kTooLarge);
    }
    if (!digits)
        reader_.FailAt(line_, std::string(name) + " is not a decimal integer: \"" + std::string(item.text.substr(0, 40)) + "\"");
    if (negative) value = -value;
    if (value < min || value > max)
        reader_.FailAt(line_, std::string(name) + " is " + std::string(written) + ", outside " +
                                  std::to_string(min) + " to " + std::to_string(max));
    return value;
}

std::string ItemLine::Glyph(std::size_t i) const {
    std::string utf8;
    if (!DecodeCp932(items_.at(i).text, utf8)) reader_.FailAt(line_, "the glyph is not valid code page 932 text");
    const std::u32string cps = Utf8ToCodePoints(utf8);
    if (cps.size() != 1)
        reader_.FailAt(line_, "the glyph must be exactly one character, found " + std::to_string(cps.size()));
    if (cps[0] < 0x20 || cps[0] == 0x7F) reader_.FailAt(line_, "the glyph is a control character");
    return utf8;
}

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

#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/CodePage932.h"
#include "data/DataSetError.h"

namespace ordelin {

class LineReader;

// The items of one data set line. Items are separated by commas; spaces before
// an item are skipped; an item that begins with a double quote runs to the
// next double quote (the quotes are not part of it), any other item runs to
// the next comma or the end of the line.
class ItemLine {
public:
    // Reads the next line from `reader` and splits it. Throws DataSetError
    // (naming `what`) unless it holds exactly `expected` items. The items
    // are views of the reader's line: use them before reading on.
    ItemLine(LineReader& reader, const Term& what, std::size_t expected);

    // Item `i` as a decimal integer (optional leading minus) within
    // [min, max]; throws DataSetError naming `name` otherwise.
    long Int(std::size_t i, const Term& name, long min, long max) const;

    // Item `i` as one character of text in code page 932, its bytes as they
    // stand. Throws DataSetError unless they have the form of exactly one
    // printable character (one byte, or a lead byte and a trail byte);
    // whether code page 932 assigns that character is left to DecodeGlyph.
    std::string_view GlyphBytes(std::size_t i) const;

    std::size_t Size() const { return size_; }
    long Line() const { return line_; }

private:
    // An item: `size` bytes of the line from `begin`. Plain data, so that the
    // inline slots below cost nothing until they are written.
    struct Item {
        std::size_t begin;
        std::size_t size;
        bool quoted;
    };
    // Lines of up to kInline items, the most a record's first lines and its
    // marker and separator lines hold, are split without allocating.
    static constexpr std::size_t kInline = 6;
    bool Split();
    void Add(std::size_t begin, std::size_t size, bool quoted) {
        if (size_ < kInline)
            inline_[size_] = {begin, size, quoted};
        else
            more_.push_back({begin, size, quoted});
        ++size_;
    }
    const Item& At(std::size_t i) const {
        if (i >= size_) throw std::out_of_range("ItemLine: no item " + std::to_string(i));
        return i < kInline ? inline_[i] : more_[i - kInline];
    }
    std::string_view Text(const Item& item) const { return text_.substr(item.begin, item.size); }

    LineReader& reader_;
    long line_;
    std::string_view text_;
    std::size_t size_ = 0;
    std::array<Item, kInline> inline_;
    std::vector<Item> more_;
};

// The glyph `bytes` (as GlyphBytes gave them, from line `line` of the file
// read by `reader`) decoded to UTF-8. Throws DataSetError for that line when
// code page 932 assigns no character to them.
std::string DecodeGlyph(const LineReader& reader, std::string_view bytes, long line);

// The code points of UTF-8 text (which must be valid UTF-8).
std::u32string Utf8ToCodePoints(std::string_view utf8);
std::string CodePointToUtf8(char32_t cp);

}  // namespace ordelin

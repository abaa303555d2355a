#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
    ItemLine(LineReader& reader, const char* what, std::size_t expected);

    // Item `i` as a decimal integer (optional leading minus) within
    // [min, max]; throws DataSetError naming `name` otherwise.
    long Int(std::size_t i, const char* name, long min, long max) const;

    // Item `i` as one character of text: its bytes are code page 932, the
    // result is UTF-8. Throws DataSetError unless it decodes to exactly one
    // printable character.
    std::string Glyph(std::size_t i) const;

    std::size_t Size() const { return items_.size(); }

private:
    struct Item {
        std::string_view text;
        bool quoted;
    };
    static bool Split(std::string_view line, std::vector<Item>& items);

    LineReader& reader_;
    long line_;
    std::string_view text_;
    std::vector<Item> items_;
};

// Decodes code page 932 bytes to UTF-8; false when the bytes are not valid
// code page 932.
bool DecodeCp932(std::string_view bytes, std::string& utf8);

// Encodes UTF-8 text as code page 932; false when a character has no code.
bool EncodeCp932(std::string_view utf8, std::string& bytes);

// The code points of UTF-8 text (which must be valid UTF-8).
std::u32string Utf8ToCodePoints(std::string_view utf8);
std::string CodePointToUtf8(char32_t cp);

}  // namespace ordelin

#pragma once

#include <string>
#include <string_view>

namespace ordelin {

// Conversion between code page 932, the data set's text, and UTF-8, by the
// system's own converter: iconv's CP932 on Linux (CodePage932Iconv.cpp),
// MultiByteToWideChar and WideCharToMultiByte with code page 932 on Windows
// (CodePage932Windows.cpp). WebAssembly has no such converter: there tables
// read off glibc's iconv convert exactly as Linux does (CodePage932Table.cpp).
// The build takes one of the three.

// Decodes code page 932 bytes to UTF-8; false when the bytes are not valid
// code page 932.
bool DecodeCp932(std::string_view bytes, std::string& utf8);

// Encodes UTF-8 text as code page 932; false when a character has no code.
bool EncodeCp932(std::string_view utf8, std::string& bytes);

}  // namespace ordelin

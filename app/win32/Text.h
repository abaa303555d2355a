#pragma once

#include <string>
#include <string_view>

namespace ordelin::win {

// The program keeps its texts and paths in UTF-8, as the core does; the
// Win32 calls take UTF-16. These convert at that edge, and only there.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace ordelin::win

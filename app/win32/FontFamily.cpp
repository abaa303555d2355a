#include "app/win32/FontFamily.h"

#include <windows.h>

#include <cstdint>

#include "app/win32/Scoped.h"

namespace ordelin::win {

namespace {

// Big-endian fields at `offset`; false when the bytes end before them.
bool Read16(std::string_view b, std::size_t offset, std::uint16_t& value) {
    if (offset > b.size() || b.size() - offset < 2) return false;
    value = std::uint16_t((std::uint8_t(b[offset]) << 8) | std::uint8_t(b[offset + 1]));
    return true;
}
bool Read32(std::string_view b, std::size_t offset, std::uint32_t& value) {
    std::uint16_t high = 0, low = 0;
    if (!Read16(b, offset, high) || !Read16(b, offset + 2, low)) return false;
    value = (std::uint32_t(high) << 16) | low;
    return true;
}

constexpr std::uint16_t kWindowsPlatform = 3;
constexpr std::uint16_t kUnicodeBmp = 1, kUnicodeFull = 10;
constexpr std::uint16_t kFamilyName = 1;
constexpr std::uint16_t kUsEnglish = 0x409;

}  // namespace

std::wstring FontFamilyIn(std::string_view font) {
    // The table directory: the number of tables at 4, 16-byte records from 12.
    std::uint16_t tables = 0;
    if (!Read16(font, 4, tables)) return {};
    std::uint32_t nameTable = 0, nameLength = 0;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (record + 16 > font.size()) return {};
        if (font.substr(record, 4) == "name") {
            if (!Read32(font, record + 8, nameTable) || !Read32(font, record + 12, nameLength)) return {};
            break;
        }
    }
    if (nameLength == 0 || nameTable > font.size() || font.size() - nameTable < nameLength) return {};
    const std::string_view name = font.substr(nameTable, nameLength);
    // The name table: count at 2, the strings' offset at 4, 12-byte records from 6.
    std::uint16_t count = 0, stringsAt = 0;
    if (!Read16(name, 2, count) || !Read16(name, 4, stringsAt)) return {};
    std::wstring first;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 6 + 12 * i;
        std::uint16_t platform = 0, encoding = 0, language = 0, id = 0, length = 0, offset = 0;
        if (!Read16(name, record, platform) || !Read16(name, record + 2, encoding) ||
            !Read16(name, record + 4, language) || !Read16(name, record + 6, id) ||
            !Read16(name, record + 8, length) || !Read16(name, record + 10, offset))
            return first;
        if (platform != kWindowsPlatform || (encoding != kUnicodeBmp && encoding != kUnicodeFull) || id != kFamilyName)
            continue;
        const std::size_t start = std::size_t(stringsAt) + offset;
        if (start > name.size() || name.size() - start < length) continue;
        std::wstring family;
        for (std::size_t c = 0; c + 1 < length; c += 2) {  // UTF-16, big-endian
            std::uint16_t unit = 0;
            Read16(name, start + c, unit);
            family.push_back(wchar_t(unit));
        }
        if (language == kUsEnglish) return family;
        if (first.empty()) first = family;
    }
    return first;
}

std::wstring FontFamilyOf(const std::wstring& path) {
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return {};
    const ScopedHandle file(opened);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > (64 << 20)) return {};
    std::string bytes(std::size_t(size.QuadPart), '\0');
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data(), DWORD(bytes.size()), &read, nullptr) || read != bytes.size()) return {};
    return FontFamilyIn(bytes);
}

}  // namespace ordelin::win

// Which program folders are an archiver's temporary copy of ordelin.exe,
// made when it is started from inside the zip.

#include <gtest/gtest.h>

#include "app/win32/ArchiveCopy.h"

namespace ordelin::win {
namespace {

constexpr const wchar_t* kTemp = L"C:\\Users\\taro\\AppData\\Local\\Temp\\";

TEST(ArchiveCopy, ArchiversCopiesInTheTemporaryFolder) {
    const struct {
        const wchar_t* folder;
        bool copy;
    } cases[] = {
        // Windows Explorer, Windows 10 and 11; the zip's own folder or not.
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\Temp1_ordelin-1.33-windows-x64.zip\\Ordelin\\", true},
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\Temp12_ordelin.zip\\", true},
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\Temp3_ordelin-1.33-windows-x64.7z\\Ordelin\\", true},
        {L"C:\\USERS\\TARO\\APPDATA\\LOCAL\\TEMP\\TEMP1_ORDELIN.ZIP\\ORDELIN\\", true},
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\1f6e-22c0_ordelin-1.33-windows-x64.zip.a1b\\Ordelin\\", true},
        // WinRAR and 7-Zip.
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\Rar$EXa4312.18540\\Ordelin\\", true},
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\Rar$DIa4312.18540\\Ordelin\\", true},
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\7zO8C1D2E3F\\Ordelin\\", true},
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\7zE0A1B2C3D\\", true},
        // Folders that are no such copy: unpacked where the learner chose,
        // in the temporary folder under another name, or named like a copy
        // but outside the temporary folder.
        {L"C:\\Users\\taro\\Desktop\\ordelin-1.33-windows-x64\\Ordelin\\", false},
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\Ordelin\\", false},
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\Temporary\\Ordelin\\", false},
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\Temp1\\Ordelin\\", false},
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\7zip\\Ordelin\\", false},
        {L"C:\\Users\\taro\\AppData\\Local\\Temp\\", false},
        {L"C:\\Users\\taro\\Downloads\\Temp1_ordelin.zip\\Ordelin\\", false},
        {L"D:\\Temp1_ordelin.zip\\Ordelin\\", false},
    };
    for (const auto& c : cases) {
        const std::string folder(c.folder, c.folder + std::wcslen(c.folder));  // ASCII: readable in the message
        EXPECT_EQ(IsArchiveCopy(c.folder, kTemp), c.copy) << folder;
    }
}

}  // namespace
}  // namespace ordelin::win

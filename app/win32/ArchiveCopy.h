#pragma once

#include <string>

namespace ordelin::win {

// Whether the program folder `programFolder` is a temporary copy that an
// archiver made to run ordelin.exe from inside the zip: a folder below the
// temporary folder `tempFolder` whose first folder there is named as
// Windows Explorer's (Temp1_ordelin-1.33-windows-x64.zip, or a name with
// ".zip" in it on Windows 11), WinRAR's (Rar$EXa1234.5678) or 7-Zip's
// (7zO1A2B3C4D) copy. Such a copy holds the program alone, without the data
// set beside it. Both folders end in a backslash and are compared without
// regard to case.
bool IsArchiveCopy(const std::wstring& programFolder, const std::wstring& tempFolder);

// IsArchiveCopy() for this process: `programFolder` against the user's
// temporary folder, both in their long forms (TEMP often holds 8.3 names).
bool StartedFromArchive(const std::wstring& programFolder);

// The message for that case, in Japanese with the English below it.
extern const wchar_t* const kExtractFirst;

}  // namespace ordelin::win

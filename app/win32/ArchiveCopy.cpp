#include "app/win32/ArchiveCopy.h"

#include <windows.h>

#include <cwchar>
#include <cwctype>

namespace ordelin::win {

const wchar_t* const kExtractFirst =
    L"zip ファイルの中から起動されたため、漢字データが見つかりません。\n"
    L"先に zip ファイルを展開してください。zip ファイルを右クリックして「すべて展開」を選び、"
    L"展開してできた Ordelin フォルダーの中の ordelin.exe を起動します。\n\n"
    L"Ordelin was started from inside the zip file, so it cannot find its kanji data. "
    L"Extract the zip first: right-click it, choose \"Extract All\", then start ordelin.exe "
    L"in the extracted Ordelin folder.";

namespace {
std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = wchar_t(std::towlower(c));
    return text;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

// `prefix` followed by at least one character of `tail`.
bool PrefixThen(const std::wstring& name, const wchar_t* prefix, const wchar_t* tail) {
    const std::size_t n = std::wcslen(prefix);
    return StartsWith(name, prefix) && name.size() > n && std::wcschr(tail, name[n]) != nullptr;
}

constexpr const wchar_t* kDigits = L"0123456789";
constexpr const wchar_t* kHexDigits = L"0123456789abcdef";

// The first folder below the temporary folder, lower case.
bool IsArchiversFolderName(const std::wstring& name) {
    // Explorer: Temp<n>_<archive name>, and names with ".zip" in them.
    if (PrefixThen(name, L"temp", kDigits)) {
        const std::size_t underscore = name.find_first_not_of(kDigits, 4);
        if (underscore != std::wstring::npos && name[underscore] == L'_') return true;
    }
    if (name.find(L".zip") != std::wstring::npos) return true;
    // WinRAR: Rar$EXa<n>.<n> when a file is opened, Rar$DIa<n>.<n> when dragged out.
    if (StartsWith(name, L"rar$ex") || StartsWith(name, L"rar$di")) return true;
    // 7-Zip: 7zO<hex> when a file is opened, 7zE<hex> when dragged out.
    return PrefixThen(name, L"7zo", kHexDigits) || PrefixThen(name, L"7ze", kHexDigits);
}

// The path in its long form; as it is when that cannot be had.
std::wstring LongForm(const std::wstring& path) {
    std::wstring out(path.size() + MAX_PATH, L'\0');
    const DWORD n = GetLongPathNameW(path.c_str(), out.data(), DWORD(out.size()));
    if (n == 0 || n >= out.size()) return path;
    out.resize(n);
    return out;
}
}  // namespace

bool IsArchiveCopy(const std::wstring& programFolder, const std::wstring& tempFolder) {
    if (tempFolder.empty() || tempFolder.back() != L'\\') return false;
    const std::wstring program = Lower(programFolder), temp = Lower(tempFolder);
    if (program.size() <= temp.size() || !StartsWith(program, temp.c_str())) return false;
    const std::size_t end = program.find(L'\\', temp.size());
    return IsArchiversFolderName(program.substr(temp.size(), end - temp.size()));
}

bool StartedFromArchive(const std::wstring& programFolder) {
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH) return false;
    std::wstring tempFolder = LongForm(temp);
    if (!tempFolder.empty() && tempFolder.back() != L'\\') tempFolder += L'\\';
    return IsArchiveCopy(LongForm(programFolder), tempFolder);
}

}  // namespace ordelin::win

// Ordelin for Windows: practise the stroke order of Japanese kanji.

#include <windows.h>

#include <optional>
#include <string>

#include "app/win32/ArchiveCopy.h"
#include "app/win32/Form1.h"
#include "app/win32/Scoped.h"
#include "app/win32/Text.h"
#include "app/win32/Window.h"
#include "app/Menus.h"
#include "data/DataSetTable.h"
#include "data/KanjiSets.h"

namespace {

constexpr int kStartUpFailed = 1;

// The folder of the program's executable, ending in a backslash.
std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);  // a long path: try again with more room
    }
    path.erase(path.find_last_of(L'\\') + 1);
    return path;
}

// Whether the folder holds a data set that the program can start with: the
// common kanji set's file of any rendering, as the shell looks for them.
bool HasDataSet(const std::wstring& folder) {
    for (const ordelin::DataSetFile& f : ordelin::kDataSetFiles) {
        const std::string name = ordelin::DataSetFileName(f.Set, ordelin::kDefaultKanjiSet);
        const DWORD attributes = GetFileAttributesW((folder + ordelin::win::Widen(name)).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) return true;
    }
    return false;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // A second start ends at once, without a word; the running one goes on.
    // The mutex lives as long as this process, per user session. When the
    // running one was started as administrator, this one may not open its
    // mutex: no handle and ERROR_ACCESS_DENIED, which means it runs too.
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\Ordelin.Instance");
    const DWORD mutexError = GetLastError();
    const ordelin::win::ScopedHandle instance(mutex);
    if (mutexError == ERROR_ALREADY_EXISTS || (!mutex && mutexError == ERROR_ACCESS_DENIED)) return 0;

    const std::wstring folder = ProgramFolder();
    const std::wstring errorTitle = ordelin::win::Widen(ordelin::texts::kErrorTitle);
    // Started from inside the zip, the archiver copies ordelin.exe alone to a
    // temporary folder: tell the learner to extract the zip, rather than
    // that there is no kanji data.
    if (!HasDataSet(folder) && ordelin::win::StartedFromArchive(folder)) {
        MessageBoxW(nullptr, ordelin::win::kExtractFirst, errorTitle.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return kStartUpFailed;
    }

    // Start-up ends on an error (a window the system would not make, no data
    // set, a damaged one, no usable glyph font) only after a message box has
    // said so.
    std::optional<ordelin::win::Form1> made;
    try {
        made.emplace(folder);
    } catch (const ordelin::win::WindowError& e) {
        MessageBoxW(nullptr, ordelin::win::Widen(e.what()).c_str(), errorTitle.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return kStartUpFailed;
    }
    ordelin::win::Form1& window = *made;
    if (!window.Load()) return kStartUpFailed;
    window.Show();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return int(msg.wParam);
}

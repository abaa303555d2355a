// Ordelin for Windows: practise the stroke order of Japanese kanji.

#include <windows.h>

#include <optional>
#include <string>

#include "app/win32/Form1.h"
#include "app/win32/Scoped.h"
#include "app/win32/Text.h"
#include "app/win32/Window.h"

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

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // A second start ends at once, without a word; the running one goes on.
    // The mutex lives as long as this process, per user session.
    const ordelin::win::ScopedHandle instance(CreateMutexW(nullptr, FALSE, L"Local\\Ordelin.Instance"));
    if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;

    // Start-up ends on an error (a window the system would not make, no data
    // set, a damaged one, no usable glyph font) only after a message box has
    // said so.
    std::optional<ordelin::win::Form1> made;
    try {
        made.emplace(ProgramFolder());
    } catch (const ordelin::win::WindowError& e) {
        MessageBoxW(nullptr, ordelin::win::Widen(e.what()).c_str(), L"エラー", MB_OK | MB_ICONEXCLAMATION);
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

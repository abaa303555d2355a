// Prints what the visible dialog boxes (message boxes) on the desktop say:
// for each, its title and then the text of each of its controls, one line
// each, in UTF-8. The Wine tests read a message box's text with it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
void PrintUtf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
}

std::wstring TextOf(HWND hwnd) {
    std::wstring text(LRESULT(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    const LRESULT n = SendMessageW(hwnd, WM_GETTEXT, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::size_t(n > 0 ? n : 0));
    return text;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
    const std::wstring text = TextOf(control);
    if (!text.empty()) PrintUtf8(text);
    return TRUE;
}

BOOL CALLBACK PrintDialog(HWND window, LPARAM) {
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (IsWindowVisible(window) && std::wstring(className) == L"#32770") {
        PrintUtf8(TextOf(window));
        EnumChildWindows(window, PrintControl, 0);
    }
    return TRUE;
}
}  // namespace

int main() {
    EnumWindows(PrintDialog, 0);
    return 0;
}

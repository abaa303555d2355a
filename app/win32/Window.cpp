#include "app/win32/Window.h"

#include "app/win32/Text.h"

namespace ordelin::win {

WindowError::WindowError(const std::wstring& className, DWORD code)
    : std::runtime_error(Narrow(className) + "\nウィンドウを作れません (エラー " + std::to_string(code) + ")"),
      code_(code) {}

void RegisterClassOnce(const wchar_t* name, UINT style, HICON icon, HBRUSH background) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(instance, name, &wc)) return;
    wc.style = style;
    wc.lpfnWndProc = DefWindowProcW;  // replaced per window (Attach)
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw WindowError(name, GetLastError());
}

HWND CreateWindowOrThrow(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                         int width, int height, HWND parent) {
    SetLastError(0);
    const HWND hwnd =
        CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) throw WindowError(className, GetLastError());
    return hwnd;
}

void Attach(HWND hwnd, void* self, WNDPROC proc) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

UINT DpiOf(HWND hwnd) {
    // Looked up rather than linked, so that the program still starts where
    // the call is missing.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow && hwnd) {
        if (const UINT dpi = getDpiForWindow(hwnd)) return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace ordelin::win

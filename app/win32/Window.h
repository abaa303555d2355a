#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace ordelin::win {

// A window class or window that the system would not make. At start-up it
// ends the program after a message box that shows what(): the class, the
// system's error code and the reason in Japanese (UTF-8).
class WindowError : public std::runtime_error {
public:
    WindowError(const std::wstring& className, DWORD code);
    DWORD Code() const { return code_; }

private:
    DWORD code_;
};

// Registers the window class `name` of this program, once per process (a
// class registered already is left as it is). Its window procedure is
// DefWindowProcW until each window, once made, sets its own. Throws
// WindowError when the system refuses the class.
void RegisterClassOnce(const wchar_t* name, UINT style, HICON icon, HBRUSH background);

// CreateWindowExW of a class of this program; throws WindowError when the
// system makes no window.
HWND CreateWindowOrThrow(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                         int width, int height, HWND parent);

// Points the window's procedure at `proc` with `self` as its user data,
// which the procedure reads back (GWLP_USERDATA).
void Attach(HWND hwnd, void* self, WNDPROC proc);

// The window's dots per inch: its monitor's under per-monitor awareness
// (Windows 10 version 1607 and later), else the system's.
UINT DpiOf(HWND hwnd);

}  // namespace ordelin::win

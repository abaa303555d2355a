#include "app/win32/Picture1.h"

#include <windowsx.h>

#include "practice/Surface.h"
#include "select/Buttons.h"
#include "app/win32/Scoped.h"
#include "app/win32/StaticCell.h"

namespace ordelin::win {

namespace {

constexpr const wchar_t* kClassName = L"OrdelinPicture1";
// Posted to Picture1 with the window of a removed cell in LPARAM.
constexpr UINT kDestroyCell = WM_APP + 1;

void RegisterClassOnce() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;  // replaced per window below
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kClassName;
        // No CS_DBLCLKS: a double click arrives as two presses.
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

}  // namespace

std::int16_t ButtonCodeOf(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return kLeftButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: return kRightButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return kMiddleButton;
    default: return 0;
    }
}

Picture1::Picture1(const Surface& surface, HWND parent, PressHandler onPress)
    : surface_(surface), onPress_(std::move(onPress)) {
    RegisterClassOnce();
    hwnd_ = CreateWindowExW(0, kClassName, L"Picture1", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                            surface.Width(), surface.Height(), parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Picture1::WndProc));
}

LRESULT CALLBACK Picture1::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Picture1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->Handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT Picture1::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // Client pixels are surface pixels: the window is as large as the image.
        onPress_(ButtonCodeOf(msg), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (const StaticCell::Look* look = StaticCell::LookOf(reinterpret_cast<HWND>(lp))) {
            HDC dc = reinterpret_cast<HDC>(wp);
            ::SetTextColor(dc, look->TextColor);
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case kDestroyCell:
        if (IsWindow(reinterpret_cast<HWND>(lp))) DestroyWindow(reinterpret_cast<HWND>(lp));
        return 0;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

void Picture1::OnPaint() {
    ScopedPaint paint(hwnd_);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = surface_.Width();
    info.bmiHeader.biHeight = -surface_.Height();  // top-down rows, as the surface keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // A 32-bit DIB pixel is 0x00RRGGBB, exactly the surface's pixel value.
    SetDIBitsToDevice(paint.Dc(), 0, 0, DWORD(surface_.Width()), DWORD(surface_.Height()), 0, 0, 0,
                      UINT(surface_.Height()), surface_.Pixels().data(), &info, DIB_RGB_COLORS);
}

void Picture1::Refresh() {
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
}

void Picture1::DestroyLater(HWND cell) { PostMessageW(hwnd_, kDestroyCell, 0, reinterpret_cast<LPARAM>(cell)); }

}  // namespace ordelin::win

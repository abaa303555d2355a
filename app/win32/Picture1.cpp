#include "app/win32/Picture1.h"

#include <windowsx.h>

#include "app/SurfaceScale.h"
#include "app/win32/ButtonCode.h"
#include "app/win32/StaticCell.h"
#include "practice/Surface.h"

namespace ordelin::win {

namespace {

constexpr const wchar_t* kClassName = L"OrdelinPicture1";
// Posted to Picture1 with the window of a removed cell in LPARAM.
constexpr UINT kDestroyCell = WM_APP + 1;

Color ColorOf(COLORREF c) { return Color{GetRValue(c), GetGValue(c), GetBValue(c)}; }
COLORREF ColorRefOf(Color c) { return RGB(c.r, c.g, c.b); }

}  // namespace

Picture1::Picture1(const Surface& surface, HWND parent, PressHandler onPress)
    : surface_(surface), onPress_(std::move(onPress)) {
    // CS_DBLCLKS: a double click on the surface itself comes as WM_*BUTTONDBLCLK.
    RegisterClassOnce(kClassName, CS_DBLCLKS, nullptr, nullptr);
    hwnd_.Reset(CreateWindowOrThrow(0, kClassName, L"Picture1", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                    surface.Width(), surface.Height(), parent));
    Attach(Hwnd(), this, &Picture1::WndProc);
    UpdateColors();
    SetDpi(DpiOf(Hwnd()));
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
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
        const std::int16_t button = ButtonCodeOf(msg);
        const PressKind kind = KindOf(msg, button);
        // Client pixels are device pixels: the surface pixel drawn there.
        onPress_(button, SurfacePixelOn(GET_X_LPARAM(lp), ratio_, surface_.Width()),
                 SurfacePixelOn(GET_Y_LPARAM(lp), ratio_, surface_.Height()), kind);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        if (const StaticCell::Look* look = StaticCell::LookOf(reinterpret_cast<HWND>(lp))) {
            HDC dc = reinterpret_cast<HDC>(wp);
            ::SetTextColor(dc, look->TextColor);
            SetBkColor(dc, ColorRefOf(colors_.Background));
            return reinterpret_cast<LRESULT>(background_.Get());
        }
        break;
    case kDestroyCell:
        if (IsWindow(reinterpret_cast<HWND>(lp))) DestroyWindow(reinterpret_cast<HWND>(lp));
        return 0;
    }
    return DefWindowProcW(Hwnd(), msg, wp, lp);
}

PressKind Picture1::KindOf(UINT msg, std::int16_t button) {
    const DWORD at = GetMessagePos();
    const DoublePress::Limits limits{GetDoubleClickTime(), GetSystemMetrics(SM_CXDOUBLECLK),
                                     GetSystemMetrics(SM_CYDOUBLECLK)};
    const PressKind kind = doublePress_.Next(button, DWORD(GetMessageTime()), GET_X_LPARAM(at), GET_Y_LPARAM(at), limits);
    return IsDoubleClickMessage(msg) ? PressKind::SecondOfDouble : kind;
}

void Picture1::OnPaint() {
    ScopedPaint paint(Hwnd());
    const SIZE size = DeviceSize();
    const std::uint32_t* pixels = surface_.Pixels().data();
    if (ratio_ != 1.0) {
        // Scaled here, never by GDI, so that every device pixel shows exactly
        // the pixel that a press on it is judged on, unsmoothed.
        const std::size_t count = std::size_t(size.cx) * std::size_t(size.cy);
        if (scaled_.size() != count) scaled_.assign(count, 0);
        if (scaledStale_)
            ScaleNearest(pixels, surface_.Width(), surface_.Height(), std::size_t(surface_.Width()), ratio_,
                         scaled_.data(), std::size_t(size.cx));
        scaledStale_ = false;
        pixels = scaled_.data();
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;  // top-down rows, as the surface keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // A 32-bit DIB pixel is 0x00RRGGBB, exactly the surface's pixel value.
    SetDIBitsToDevice(paint.Dc(), 0, 0, DWORD(size.cx), DWORD(size.cy), 0, 0, 0, UINT(size.cy), pixels, &info,
                      DIB_RGB_COLORS);
}

void Picture1::Refresh() {
    scaledStale_ = true;
    InvalidateRect(Hwnd(), nullptr, FALSE);
    UpdateWindow(Hwnd());
}

void Picture1::DestroyLater(HWND cell) { PostMessageW(Hwnd(), kDestroyCell, 0, reinterpret_cast<LPARAM>(cell)); }

SIZE Picture1::DeviceSize() const {
    return {DeviceEdgeOf(surface_.Width(), ratio_), DeviceEdgeOf(surface_.Height(), ratio_)};
}

void Picture1::SetDpi(UINT dpi) {
    ratio_ = dpi > 0 ? dpi / double(USER_DEFAULT_SCREEN_DPI) : 1.0;
    scaledStale_ = true;
    const SIZE size = DeviceSize();
    SetWindowPos(Hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EnumChildWindows(
        Hwnd(),
        [](HWND cell, LPARAM) -> BOOL {
            StaticCell::Rescale(cell);
            return TRUE;
        },
        0);
    RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Picture1::UpdateColors() {
    colors_ = CellColorsOf(ColorOf(GetSysColor(COLOR_WINDOW)), ColorOf(GetSysColor(COLOR_WINDOWTEXT)));
    background_.Reset(CreateSolidBrush(ColorRefOf(colors_.Background)));
    border_.Reset(CreateSolidBrush(ColorRefOf(colors_.Border)));
    RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace ordelin::win

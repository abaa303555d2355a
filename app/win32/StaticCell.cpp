#include "app/win32/StaticCell.h"

#include "app/SurfaceScale.h"
#include "app/win32/Picture1.h"
#include "app/win32/Text.h"

namespace ordelin::win {

namespace {
constexpr const wchar_t* kLookProperty = L"Ordelin.Cell";
}

StaticCell::StaticCell(Picture1& picture, std::int16_t index, GlyphFace glyphFace, std::wstring serifFace)
    : picture_(picture), glyphFace_(std::move(glyphFace)), serifFace_(std::move(serifFace)) {
    // A copy of the template Panel(0): invisible, empty, at (0, 0) with
    // 81 x 33 pixels; SS_NOTIFY makes it take the mouse rather than pass it
    // through to Picture1.
    const HWND hwnd = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_NOTIFY, 0, 0, DeviceEdgeOf(81, picture.Ratio()),
                                      DeviceEdgeOf(33, picture.Ratio()), picture.Hwnd(), nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return;  // inert
    auto* look = new Look;
    look->Picture = &picture;
    look->Slot = {0, 0, 81, 33};
    look->Index = index;
    if (!SetPropW(hwnd, kLookProperty, look)) {
        delete look;
        DestroyWindow(hwnd);
        return;
    }
    look->StaticProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CellProc)));
    if (!look->StaticProc) {
        RemovePropW(hwnd, kLookProperty);
        delete look;
        DestroyWindow(hwnd);
        return;
    }
    Picture1::TakePens(hwnd);
    hwnd_ = hwnd;
}

StaticCell::~StaticCell() {
    if (!hwnd_) return;
    ShowWindow(hwnd_, SW_HIDE);
    if (Look* l = look()) l->Pressable = false;
    picture_.DestroyLater(hwnd_);
}

StaticCell::Look* StaticCell::LookOf(HWND cell) {
    return cell ? static_cast<Look*>(GetPropW(cell, kLookProperty)) : nullptr;
}

LRESULT CALLBACK StaticCell::CellProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Look* look = LookOf(hwnd);
    if (!look) return DefWindowProcW(hwnd, msg, wp, lp);
    const WNDPROC staticProc = look->StaticProc;
    // The press may drop this cell: nothing of it is used afterwards.
    if (look->Picture->HandlePointer(hwnd, msg, wp, lp, look->Pressable ? look->Index : Picture1::kNoCell)) return 0;
    switch (msg) {
    case WM_NCPAINT:
        // The border in the cells' border colour, which the system's own
        // (the window-frame colour) need not be.
        if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_BORDER) {
            if (HDC dc = GetWindowDC(hwnd)) {
                RECT frame{};
                GetWindowRect(hwnd, &frame);
                OffsetRect(&frame, -frame.left, -frame.top);
                FrameRect(dc, &frame, look->Picture->BorderBrush());
                ReleaseDC(hwnd, dc);
            }
            return 0;
        }
        break;
    case WM_NCDESTROY:
        look->Picture->Forget(hwnd);
        RemovePropW(hwnd, kLookProperty);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(staticProc));
        delete look;  // its font too, now that no window uses it
        break;
    }
    return CallWindowProcW(staticProc, hwnd, msg, wp, lp);
}

void StaticCell::PlaceControl(HWND cell, const Look& look) {
    const double ratio = look.Picture->Ratio();
    const int left = DeviceEdgeOf(look.Slot.Left, ratio), top = DeviceEdgeOf(look.Slot.Top, ratio);
    MoveWindow(cell, left, top, DeviceEdgeOf(look.Slot.Left + look.Slot.Width, ratio) - left,
               DeviceEdgeOf(look.Slot.Top + look.Slot.Height, ratio) - top, FALSE);
}

void StaticCell::MakeFont(HWND cell, Look& look) {
    if (look.FontHeight <= 0) return;
    // A negative height asks for the em square, that is the size in points
    // converted to pixels: the cell's height, at the picture's scale.
    const int height = DeviceEdgeOf(look.FontHeight, look.Picture->Ratio());
    ScopedFont font(CreateFontW(-(height > 0 ? height : 1), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_ROMAN,
                                look.Family.c_str()));
    SendMessageW(cell, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    look.Font = std::move(font);  // the old font goes now that the control holds the new one
}

void StaticCell::Rescale(HWND cell) {
    Look* look = LookOf(cell);
    if (!look) return;
    PlaceControl(cell, *look);
    MakeFont(cell, *look);
}

void StaticCell::Place(const CellSlot& slot) {
    if (Look* l = look()) {
        l->Slot = slot;
        PlaceControl(hwnd_, *l);
    }
}

void StaticCell::SetText(const std::string& text) {
    if (hwnd_) SetWindowTextW(hwnd_, Widen(text).c_str());
}

void StaticCell::SetCentred() {
    // Centred across, and down for its single line.
    if (hwnd_) SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | SS_CENTER | SS_CENTERIMAGE);
}

void StaticCell::SetSingleBorder() {
    if (!hwnd_) return;
    SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | WS_BORDER);
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void StaticCell::SetCellFont(int pixelHeight, Face face) {
    if (Look* l = look()) {
        l->FontHeight = pixelHeight > 0 ? pixelHeight : 1;
        l->Family = face == Face::Glyph ? glyphFace_() : serifFace_;
        MakeFont(hwnd_, *l);
    }
}

void StaticCell::SetTextColor(Color color) {
    if (Look* l = look()) {
        l->TextColor = RGB(color.r, color.g, color.b);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

void StaticCell::Show() {
    if (hwnd_) ShowWindow(hwnd_, SW_SHOWNA);
}

}  // namespace ordelin::win

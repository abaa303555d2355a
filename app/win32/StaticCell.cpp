#include "app/win32/StaticCell.h"

#include "app/win32/Picture1.h"
#include "app/win32/Text.h"

namespace ordelin::win {

namespace {
constexpr const wchar_t* kLookProperty = L"Ordelin.Cell";
}

StaticCell::StaticCell(Picture1& picture, std::int16_t index, PressHandler onPress, std::wstring glyphFace,
                       std::wstring serifFace)
    : picture_(picture), glyphFace_(std::move(glyphFace)), serifFace_(std::move(serifFace)) {
    // A copy of the template Panel(0): invisible, empty, at (0, 0) with
    // 81 x 33 pixels; SS_NOTIFY makes it take the mouse rather than pass it
    // through to Picture1.
    hwnd_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_NOTIFY, 0, 0, 81, 33, picture.Hwnd(), nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    auto* look = new Look;
    look->Index = index;
    look->OnPress = std::move(onPress);
    SetPropW(hwnd_, kLookProperty, look);
    look->StaticProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CellProc)));
}

StaticCell::~StaticCell() {
    ShowWindow(hwnd_, SW_HIDE);
    if (Look* look = LookOf(hwnd_)) look->OnPress = nullptr;
    picture_.DestroyLater(hwnd_);
}

StaticCell::Look* StaticCell::LookOf(HWND cell) { return static_cast<Look*>(GetPropW(cell, kLookProperty)); }

LRESULT CALLBACK StaticCell::CellProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Look* look = LookOf(hwnd);
    const WNDPROC staticProc = look->StaticProc;
    if (const std::int16_t button = ButtonCodeOf(msg)) {
        // The handler may drop this cell: nothing of it is used afterwards.
        if (look->OnPress) {
            const PressHandler onPress = look->OnPress;
            onPress(look->Index, button);
        }
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        RemovePropW(hwnd, kLookProperty);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(staticProc));
        delete look;  // its font too, now that no window uses it
    }
    return CallWindowProcW(staticProc, hwnd, msg, wp, lp);
}

void StaticCell::Place(const CellSlot& slot) {
    MoveWindow(hwnd_, slot.Left, slot.Top, slot.Width, slot.Height, FALSE);
}

void StaticCell::SetText(const std::string& text) { SetWindowTextW(hwnd_, Widen(text).c_str()); }

void StaticCell::SetCentred() {
    // Centred across, and down for its single line.
    SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | SS_CENTER | SS_CENTERIMAGE);
}

void StaticCell::SetSingleBorder() {
    SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | WS_BORDER);
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void StaticCell::SetCellFont(int pixelHeight, Face face) {
    // A negative height asks for the em square, that is the size in points
    // converted to pixels: the cell's height.
    const std::wstring& family = face == Face::Glyph ? glyphFace_ : serifFace_;
    ScopedFont font(CreateFontW(-(pixelHeight > 0 ? pixelHeight : 1), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                DEFAULT_PITCH | FF_ROMAN, family.c_str()));
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    LookOf(hwnd_)->Font = std::move(font);  // the old font goes now that the control holds the new one
}

void StaticCell::SetTextColor(Color color) {
    LookOf(hwnd_)->TextColor = RGB(color.r, color.g, color.b);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void StaticCell::Show() { ShowWindow(hwnd_, SW_SHOWNA); }

}  // namespace ordelin::win

#include "app/win32/Picture1.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/SurfaceScale.h"
#include "app/win32/ButtonCode.h"
#include "app/win32/StaticCell.h"
#include "practice/Color.h"
#include "practice/Surface.h"
#include "select/Buttons.h"

namespace ordelin::win {

namespace {

constexpr const wchar_t* kClassName = L"OrdelinPicture1";
// Posted to Picture1 with the window of a removed cell in LPARAM.
constexpr UINT kDestroyCell = WM_APP + 1;

Color ColorOf(COLORREF c) { return Color{GetRValue(c), GetGValue(c), GetBValue(c)}; }
COLORREF ColorRefOf(Color c) { return RGB(c.r, c.g, c.b); }

// Windows 8 and later; looked up rather than linked, as DpiOf does.
template <typename Fn>
Fn User32(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The Tablet PC service's settings of a window: no press and hold for a
// right click, no ring after a pen's tap or with its barrel button, no
// flicks (a quick pen stroke taken for back or forward).
constexpr const wchar_t* kTabletProperty = L"MicrosoftTabletPenServiceProperty";
constexpr DWORD kTabletDisablePressAndHold = 0x00000001;
constexpr DWORD kTabletDisablePenTapFeedback = 0x00000008;
constexpr DWORD kTabletDisablePenBarrelFeedback = 0x00000010;
constexpr DWORD kTabletDisableFlicks = 0x00010000;

// The extra information of a mouse message that Windows made of a pen's or
// a finger's press.
constexpr LPARAM kPenOrTouchMask = LPARAM(0xFFFFFF00);
constexpr LPARAM kPenOrTouchMark = LPARAM(0xFF515700);

}  // namespace

Picture1::Picture1(const Surface& surface, HWND parent, PointerHandlers handlers)
    : surface_(surface),
      handlers_(std::move(handlers)),
      pointerType_(User32<PointerTypeQuery>("GetPointerType")),
      pointerInfo_(User32<PointerInfoQuery>("GetPointerInfo")),
      pointerHistory_(User32<PointerHistoryQuery>("GetPointerInfoHistory")) {
    // CS_DBLCLKS or not, every press is a press: the shell pairs them.
    RegisterClassOnce(kClassName, 0, nullptr, nullptr);
    hwnd_.Reset(CreateWindowOrThrow(0, kClassName, L"Picture1", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                    surface.Width(), surface.Height(), parent));
    Attach(Hwnd(), this, &Picture1::WndProc);
    TakePens(Hwnd());
    UpdateColors();
    SetDpi(DpiOf(Hwnd()));
}

// The window and its cells go first, while all that their last messages use
// is still here; the handlers are not called for their pointers.
Picture1::~Picture1() {
    handlers_ = {};
    hwnd_.Reset();
}

LRESULT CALLBACK Picture1::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Picture1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->Handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT Picture1::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    if (HandlePointer(Hwnd(), msg, wp, lp, kNoCell)) return 0;
    switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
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
    case WM_NCDESTROY:
        Forget(Hwnd());
        break;
    }
    return DefWindowProcW(Hwnd(), msg, wp, lp);
}

bool Picture1::HandlePointer(HWND from, UINT msg, WPARAM wp, LPARAM lp, std::int16_t cell) {
    const bool live = from == Hwnd() || cell != kNoCell;
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
        // A mouse press that the system made of a finger's or a pen's (the
        // mark it leaves in the message's extra information), once fingers
        // and pens come as pointer messages here: Windows makes none of a
        // pointer message that is answered, and one made all the same would
        // be that press again, judged twice.
        if (pointersCame_ && (GetMessageExtraInfo() & kPenOrTouchMask) == kPenOrTouchMark) return true;
        if (!live) return true;
        // In the client pixels of `from`, device pixels: made the surface's.
        POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        MapWindowPoints(from, Hwnd(), &at, 1);
        const std::int16_t button = ButtonCodeOf(msg);
        const PointerEvent event = EventAt(at, PointerKind::Mouse, 0, button, DWORD(GetMessageTime()));
        // The moves and the release come here until the last button is up,
        // wherever the mouse goes meanwhile.
        if (mouseButtons_ == 0) SetCapture(Hwnd());
        mouseButtons_ = std::int16_t(mouseButtons_ | button);
        if (handlers_.Down) handlers_.Down(event, cell);
        return true;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_CAPTURECHANGED: return HandleMouse(from, msg, lp);
    case WM_POINTERDOWN: {
        const UINT32 id = GET_POINTERID_WPARAM(wp);
        POINTER_INPUT_TYPE type = PT_POINTER;
        if (!pointerType_ || !pointerType_(id, &type) || (type != PT_TOUCH && type != PT_PEN))
            return false;  // a mouse, a touchpad: their mouse messages follow
        const PointerKind kind = type == PT_TOUCH ? PointerKind::Touch : PointerKind::Pen;
        // In screen pixels.
        POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ScreenToClient(Hwnd(), &at);
        // A pen's tip with its barrel button held is a right press.
        const std::int16_t button = IS_POINTER_SECONDBUTTON_WPARAM(wp) ? 2 : 1;
        pointersCame_ = true;
        Cancel(id);  // an up this window never saw
        held_.push_back({id, from, kind, button});
        if (live && handlers_.Down) handlers_.Down(EventAt(at, kind, id, button, PointerTime(id)), cell);
        return true;
    }
    // Moved, or lifted: to the window it went down on, which has it until then.
    case WM_POINTERUPDATE:
    case WM_POINTERUP: {
        const UINT32 id = GET_POINTERID_WPARAM(wp);
        if (std::none_of(held_.begin(), held_.end(), [id](const Held& h) { return h.Id == id; })) return false;
        if (msg == WM_POINTERUPDATE)
            PointerMoved(id, lp);
        else
            PointerLifted(id, lp);
        return true;
    }
    // Cancelled (the system took the contact for something else), or its
    // capture gone to another window.
    case WM_POINTERCAPTURECHANGED: {
        const UINT32 id = GET_POINTERID_WPARAM(wp);
        const bool ours = std::any_of(held_.begin(), held_.end(), [id](const Held& h) { return h.Id == id; });
        Cancel(id);
        return ours;
    }
    default: return false;
    }
}

bool Picture1::HandleMouse(HWND from, UINT msg, LPARAM lp) {
    if (msg == WM_CAPTURECHANGED) {
        // Taken by another window (a menu, a message box, another program)
        // while a button is down: what that button was doing is cancelled.
        // Let go here, after the last release, it is nothing.
        if (from != Hwnd() || mouseButtons_ == 0 || reinterpret_cast<HWND>(lp) == Hwnd()) return false;
        mouseButtons_ = 0;
        if (handlers_.Cancel)
            handlers_.Cancel(EventAt({}, PointerKind::Mouse, 0, kLeftButton, DWORD(GetMessageTime())));
        return true;
    }
    if (mouseButtons_ == 0) return false;  // no press of this window's
    if (pointersCame_ && (GetMessageExtraInfo() & kPenOrTouchMask) == kPenOrTouchMark) return true;
    POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    MapWindowPoints(from, Hwnd(), &at, 1);
    if (msg == WM_MOUSEMOVE) {
        // The lowest of the buttons down stands for them.
        const auto button = std::int16_t(mouseButtons_ & -mouseButtons_);
        if (handlers_.Move) handlers_.Move(EventAt(at, PointerKind::Mouse, 0, button, DWORD(GetMessageTime())));
        return true;
    }
    const std::int16_t button = ButtonCodeOf(msg);
    if (!(mouseButtons_ & button)) return false;  // its press went elsewhere
    mouseButtons_ = std::int16_t(mouseButtons_ & ~button);
    if (mouseButtons_ == 0) ReleaseCapture();
    if (handlers_.Up) handlers_.Up(EventAt(at, PointerKind::Mouse, 0, button, DWORD(GetMessageTime())));
    return true;
}

// The time of the contact where the system tells it, else of the message.
DWORD Picture1::PointerTime(UINT32 id) const {
    POINTER_INFO info{};
    if (pointerInfo_ && pointerInfo_(id, &info) && info.dwTime != 0) return info.dwTime;
    return DWORD(GetMessageTime());
}

void Picture1::PointerMoved(UINT32 id, LPARAM lp) {
    const auto it = std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.Id == id; });
    const PointerKind kind = it->Kind;
    const std::int16_t button = it->Button;
    // The positions that the system coalesced into this message, oldest
    // first, in screen pixels, and their times; else the message's own.
    std::vector<POINTER_INFO> moves;
    POINTER_INFO info{};
    if (pointerInfo_ && pointerInfo_(id, &info)) {
        UINT32 count = info.historyCount;
        if (count > 1 && pointerHistory_) {
            moves.resize(count);
            if (pointerHistory_(id, &count, moves.data()))
                moves.resize(std::min<std::size_t>(count, moves.size()));
            else
                moves.clear();
            std::reverse(moves.begin(), moves.end());
        }
        if (moves.empty()) moves.push_back(info);
    } else {
        info.ptPixelLocation = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        moves.push_back(info);
    }
    for (const POINTER_INFO& move : moves) {
        POINT at = move.ptPixelLocation;
        ScreenToClient(Hwnd(), &at);
        const DWORD time = move.dwTime != 0 ? move.dwTime : DWORD(GetMessageTime());
        if (handlers_.Move) handlers_.Move(EventAt(at, kind, id, button, time));
    }
}

void Picture1::PointerLifted(UINT32 id, LPARAM lp) {
    const auto it = std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.Id == id; });
    POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ScreenToClient(Hwnd(), &at);
    const PointerEvent event = EventAt(at, it->Kind, id, it->Button, PointerTime(id));
    held_.erase(it);
    if (handlers_.Up) handlers_.Up(event);
}

void Picture1::Cancel(UINT32 id) {
    const auto it = std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.Id == id; });
    if (it == held_.end()) return;
    PointerEvent event;
    event.Kind = it->Kind;
    event.Id = id;
    event.Button = it->Button;
    held_.erase(it);
    if (handlers_.Cancel) handlers_.Cancel(event);
}

void Picture1::Forget(HWND window) {
    RemovePropW(window, kTabletProperty);
    for (std::size_t i = held_.size(); i-- > 0;)
        if (held_[i].On == window) Cancel(held_[i].Id);
}

void Picture1::TakePens(HWND window) {
    // The property's name must be an atom while it is set.
    const ATOM atom = GlobalAddAtomW(kTabletProperty);
    SetPropW(window, kTabletProperty,
             reinterpret_cast<HANDLE>(std::uintptr_t(kTabletDisablePressAndHold | kTabletDisablePenTapFeedback |
                                                     kTabletDisablePenBarrelFeedback | kTabletDisableFlicks)));
    if (atom) GlobalDeleteAtom(atom);
    // Windows 8 and later: no press and hold, nor press and tap, for a right
    // click by finger or pen, and no rings that show them.
    using FeedbackSetting = BOOL(WINAPI*)(HWND, FEEDBACK_TYPE, DWORD, UINT32, const void*);
    static const auto setFeedback = User32<FeedbackSetting>("SetWindowFeedbackSetting");
    if (!setFeedback) return;
    const BOOL off = FALSE;
    for (const FEEDBACK_TYPE type : {FEEDBACK_TOUCH_PRESSANDHOLD, FEEDBACK_PEN_PRESSANDHOLD, FEEDBACK_TOUCH_RIGHTTAP,
                                     FEEDBACK_PEN_RIGHTTAP, FEEDBACK_GESTURE_PRESSANDTAP})
        setFeedback(window, type, 0, sizeof off, &off);
}

PointerEvent Picture1::EventAt(POINT device, PointerKind kind, std::int64_t id, std::int16_t button,
                               DWORD timeMs) const {
    PointerEvent event;
    event.Kind = kind;
    event.Id = id;
    event.Button = button;
    event.TimeMs = timeMs;
    event.X = device.x / ratio_;
    event.Y = device.y / ratio_;
    event.DevicePixelRatio = ratio_;
    event.SurfaceSide = surface_.Width();
    return event;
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
    // Clipped by the system to the area to paint: after a move, the new
    // piece of the trail.
    SetDIBitsToDevice(paint.Dc(), 0, 0, DWORD(size.cx), DWORD(size.cy), 0, 0, 0, UINT(size.cy), pixels, &info,
                      DIB_RGB_COLORS);
    DrawTrail(paint.Dc());
}

namespace {

// The centre of the device pixels that show surface pixel `p` along an edge.
int DeviceCentreOf(double p, double ratio) {
    const int pixel = int(std::lround(p));
    return (DeviceEdgeOf(pixel, ratio) + DeviceEdgeOf(pixel + 1, ratio) - 1) / 2;
}

int TrailPixels(double ratio) { return std::max(1, int(std::lround(Picture1::kTrailWidth * ratio))); }

}  // namespace

RECT Picture1::TrailBounds(std::size_t from) const {
    RECT r{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (std::size_t i = from; i < trail_.size(); ++i) {
        const int x = DeviceCentreOf(trail_[i].X, ratio_), y = DeviceCentreOf(trail_[i].Y, ratio_);
        r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x),
             std::max<LONG>(r.bottom, y)};
    }
    // The line's half width and its round ends each way, and a pixel more.
    const int margin = TrailPixels(ratio_) / 2 + 2;
    InflateRect(&r, margin, margin);
    return r;
}

void Picture1::InvalidateTrail(std::size_t from) {
    if (from >= trail_.size()) return;
    const RECT r = TrailBounds(from);
    InvalidateRect(Hwnd(), &r, FALSE);
}

// A trail that grows by a point (a move) repaints the piece of line from
// the point before; any other (a new stroke, none) repaints where the old
// one was and where the new one is.
void Picture1::ShowTrail(const std::vector<PathPoint>& trail) {
    const auto same = [](const PathPoint& a, const PathPoint& b) { return a.X == b.X && a.Y == b.Y; };
    const std::size_t old = trail_.size();
    if (old > 0 && trail.size() > old && same(trail.front(), trail_.front()) && same(trail[old - 1], trail_.back())) {
        trail_.insert(trail_.end(), trail.begin() + std::ptrdiff_t(old), trail.end());
        InvalidateTrail(old - 1);
        return;
    }
    InvalidateTrail(0);
    trail_ = trail;
    InvalidateTrail(0);
}

void Picture1::DrawTrail(HDC dc) const {
    if (trail_.size() < 2) return;
    std::vector<POINT> points;
    points.reserve(trail_.size());
    for (const PathPoint& p : trail_) points.push_back({DeviceCentreOf(p.X, ratio_), DeviceCentreOf(p.Y, ratio_)});
    const LOGBRUSH brush{BS_SOLID, ColorRefOf(colors::Trail), 0};
    const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, DWORD(TrailPixels(ratio_)),
                                  &brush, 0, nullptr);
    if (!pen) return;
    const HGDIOBJ old = SelectObject(dc, pen);
    Polyline(dc, points.data(), int(points.size()));
    SelectObject(dc, old);
    DeleteObject(pen);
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

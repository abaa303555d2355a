#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/CellColors.h"
#include "app/Presses.h"
#include "app/win32/Scoped.h"
#include "app/win32/Window.h"

namespace ordelin {
class Surface;
}

namespace ordelin::win {

// The drawing surface on the screen: a child window that shows the image of
// a Surface and reads the learner's presses on it and on its cells (STATIC
// children of it) as pointer events for the shell, which pairs them and
// judges them as they go down.
//
// A mouse press is a WM_*BUTTONDOWN, or a WM_*BUTTONDBLCLK, which is a press
// like any other: the system pairs presses only on one window, and the first
// press of a double click on a cell takes that cell down, so the shell
// pairs them all. A finger or a pen comes as WM_POINTERDOWN and
// WM_POINTERUP (Windows 8 and later), handled here so that the system turns
// none of them into mouse messages; a pointer lost to the program (its
// capture taken, its cell destroyed) counts as up. The system's pen and
// touch gestures that would hold a press back (press and hold for a right
// click, flicks) are switched off on the surface and on each cell.
//
// At a scale other than 100 % (a window at 120, 144 or 192 dots per inch)
// the window is as many device pixels as the surface covers at that scale,
// and the image is scaled here, nearest neighbour: each device pixel shows
// the surface pixel under its centre, and a press is judged on the surface
// pixel drawn on the device pixel pressed (app/SurfaceScale.h).
class Picture1 {
public:
    // Where the presses go: a pointer down on the surface (`cell` is
    // kNoCell) or on the cell with index `cell`, with its position in
    // device-independent pixels from the surface's corner either way; and a
    // finger or pen up or lost.
    static constexpr std::int16_t kNoCell = -1;
    struct PointerHandlers {
        std::function<void(const PointerEvent& event, std::int16_t cell)> Down;
        std::function<void(const PointerEvent& event)> Up;
    };

    // Throws WindowError when the window cannot be made (no parent, say).
    Picture1(const Surface& surface, HWND parent, PointerHandlers handlers);
    ~Picture1();
    Picture1(const Picture1&) = delete;
    Picture1& operator=(const Picture1&) = delete;

    HWND Hwnd() const { return hwnd_.Get(); }
    // Shows the surface's image as it is now.
    void Refresh();
    // Destroys a cell's window once the message being handled has returned.
    void DestroyLater(HWND cell);

    // Device pixels to the surface pixel: the window's dots per inch / 96.
    double Ratio() const { return ratio_; }
    // Lays the window and its cells out at `dpi` and redraws them.
    void SetDpi(UINT dpi);
    // The window's size in device pixels.
    SIZE DeviceSize() const;

    // The cells' colours on the system colours, as they stand since the
    // last UpdateColors (made at start and when the system colours change).
    const CellColors& Colors() const { return colors_; }
    HBRUSH BackgroundBrush() const { return background_.Get(); }
    HBRUSH BorderBrush() const { return border_.Get(); }
    void UpdateColors();

    // Hands on the press or release of `msg`, a message to `from` (this
    // window, or the cell with index `cell`); true when it was one, which the
    // window procedure then answers with 0. A cell being taken down passes
    // kNoCell with its own window: its presses are dropped, its releases not.
    bool HandlePointer(HWND from, UINT msg, WPARAM wp, LPARAM lp, std::int16_t cell);
    // Prepares a window that takes presses (this one, a cell) for pens and
    // fingers; and, as it is destroyed, lets go of the fingers and pens
    // down on it, whose release it will never see.
    static void TakePens(HWND window);
    void Forget(HWND window);

    // How a WM_POINTER message's pointer is told a finger or a pen: the
    // system's GetPointerType by default (looked up, where it is missing
    // nothing is one).
    using PointerTypeQuery = BOOL(WINAPI*)(UINT32 pointerId, POINTER_INPUT_TYPE* type);
    void SetPointerTypeQuery(PointerTypeQuery query) { pointerType_ = query; }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    void OnPaint();
    // An event at `device`, a point in this window's client area, in
    // device pixels.
    PointerEvent EventAt(POINT device, PointerKind kind, std::int64_t id, std::int16_t button, DWORD timeMs) const;
    // The finger or pen `id`, if it is down on the board, up or lost.
    void Release(UINT32 id);

    const Surface& surface_;
    PointerHandlers handlers_;
    PointerTypeQuery pointerType_;
    ScopedWindow hwnd_;
    double ratio_ = 1.0;
    std::vector<std::uint32_t> scaled_;  // the image at ratio_, when it is not 1
    bool scaledStale_ = true;
    CellColors colors_;
    ScopedBrush background_;
    ScopedBrush border_;
    // The fingers and pens down on this window and its cells.
    struct Held {
        UINT32 Id;
        HWND On;
        PointerKind Kind;
    };
    std::vector<Held> held_;
    // Whether a finger or a pen has come as a pointer message.
    bool pointersCame_ = false;
};

}  // namespace ordelin::win

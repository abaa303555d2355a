#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/CellColors.h"
#include "app/Presses.h"
#include "practice/WrittenStroke.h"
#include "app/win32/Scoped.h"
#include "app/win32/Window.h"

namespace ordelin {
class Surface;
}

namespace ordelin::win {

// The drawing surface on the screen: a child window that shows the image of
// a Surface and reads the learner's pointers on it and on its cells (STATIC
// children of it) as pointer events for the shell, which pairs the presses,
// judges them as they go down and follows a stroke being written from its
// moves to its release.
//
// A mouse press is a WM_*BUTTONDOWN, or a WM_*BUTTONDBLCLK, which is a press
// like any other: the system pairs presses only on one window, and the first
// press of a double click on a cell takes that cell down, so the shell
// pairs them all. The surface takes the mouse's capture at a press and
// lets it go when the last button is up, so that the moves in between and
// the release reach the shell wherever the pointer goes, out of the window
// too; the capture taken by another window cancels them. A finger or a pen
// comes as WM_POINTERDOWN, WM_POINTERUPDATE and WM_POINTERUP (Windows 8 and
// later) to the window it went down on, handled here so that the system
// turns none of them into mouse messages; an update's moves that the system
// coalesced are handed on one by one, and a pointer lost to the program
// (its capture taken, its cell destroyed) is cancelled. The system's pen and
// touch gestures that would hold a press back (press and hold for a right
// click, flicks) are switched off on the surface and on each cell.
//
// At a scale other than 100 % (a window at 120, 144 or 192 dots per inch)
// the window is as many device pixels as the surface covers at that scale,
// and the image is scaled here, nearest neighbour: each device pixel shows
// the surface pixel under its centre, and a press is judged on the surface
// pixel drawn on the device pixel pressed (app/SurfaceScale.h). The trail of
// a stroke being written is drawn over the image as it is painted, a line
// kTrailWidth device-independent pixels wide through the centres of the
// device pixels that show its points; a move repaints only the area of the
// window that its new piece of line covers.
class Picture1 {
public:
    // Where the pointers go: a pointer down on the surface (`cell` is
    // kNoCell) or on the cell with index `cell`, moved, up, or lost, with
    // its position in device-independent pixels from the surface's corner.
    static constexpr std::int16_t kNoCell = -1;
    struct PointerHandlers {
        std::function<void(const PointerEvent& event, std::int16_t cell)> Down;
        std::function<void(const PointerEvent& event)> Move;
        std::function<void(const PointerEvent& event)> Up;
        std::function<void(const PointerEvent& event)> Cancel;
    };

    // The trail's width, in device-independent pixels.
    static constexpr double kTrailWidth = 3;

    // Throws WindowError when the window cannot be made (no parent, say).
    Picture1(const Surface& surface, HWND parent, PointerHandlers handlers);
    ~Picture1();
    Picture1(const Picture1&) = delete;
    Picture1& operator=(const Picture1&) = delete;

    HWND Hwnd() const { return hwnd_.Get(); }
    // Shows the surface's image as it is now.
    void Refresh();
    // The stroke being written, in surface pixels (none: no trail), drawn
    // over the image from the next paint on.
    void ShowTrail(const std::vector<PathPoint>& trail);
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

    // Hands on the press, move or release of `msg`, a message to `from`
    // (this window, or the cell with index `cell`); true when it was one,
    // which the window procedure then answers with 0. A cell being taken
    // down passes kNoCell with its own window: its presses are dropped, its
    // moves and releases not.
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
    // Where a finger or a pen is and when, and the moves that the system
    // coalesced into the message being handled (the latest first): the
    // system's GetPointerInfo and GetPointerInfoHistory by default, looked
    // up; without them, a message's own position and time.
    using PointerInfoQuery = BOOL(WINAPI*)(UINT32 pointerId, POINTER_INFO* info);
    using PointerHistoryQuery = BOOL(WINAPI*)(UINT32 pointerId, UINT32* count, POINTER_INFO* history);
    void SetPointerInfoQueries(PointerInfoQuery info, PointerHistoryQuery history) {
        pointerInfo_ = info;
        pointerHistory_ = history;
    }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    void OnPaint();
    // An event at `device`, a point in this window's client area, in
    // device pixels.
    PointerEvent EventAt(POINT device, PointerKind kind, std::int64_t id, std::int16_t button, DWORD timeMs) const;
    // The mouse's messages once a button is down: moves, releases, its
    // capture gone.
    bool HandleMouse(HWND from, UINT msg, LPARAM lp);
    // The finger or pen `id` of a WM_POINTER message, moved or up: its
    // event at the message's position (screen pixels in `lp`) and time.
    void PointerMoved(UINT32 id, LPARAM lp);
    void PointerLifted(UINT32 id, LPARAM lp);
    DWORD PointerTime(UINT32 id) const;
    // The finger or pen `id`, if it is down on the board, lost: cancelled.
    void Cancel(UINT32 id);
    // The device pixels that the trail from point `from` on covers, with the
    // width of its line.
    RECT TrailBounds(std::size_t from) const;
    void InvalidateTrail(std::size_t from);
    void DrawTrail(HDC dc) const;

    const Surface& surface_;
    PointerHandlers handlers_;
    PointerTypeQuery pointerType_;
    PointerInfoQuery pointerInfo_;
    PointerHistoryQuery pointerHistory_;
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
        std::int16_t Button;
    };
    std::vector<Held> held_;
    // The mouse's buttons down since a press here (button codes or'ed),
    // while this window has the mouse's capture.
    std::int16_t mouseButtons_ = 0;
    std::vector<PathPoint> trail_;
    // Whether a finger or a pen has come as a pointer message.
    bool pointersCame_ = false;
};

}  // namespace ordelin::win

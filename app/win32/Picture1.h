#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/CellColors.h"
#include "app/DoublePress.h"
#include "app/win32/Scoped.h"
#include "app/win32/Window.h"

namespace ordelin {
class Surface;
}

namespace ordelin::win {

// The drawing surface on the screen: a child window that shows the image of
// a Surface and reports mouse presses in surface pixels. Presses act when
// the button goes down; the release is never used. The cells are STATIC
// children of it.
//
// At a scale other than 100 % (a window at 120, 144 or 192 dots per inch)
// the window is as many device pixels as the surface covers at that scale,
// and the image is scaled here, nearest neighbour: each device pixel shows
// the surface pixel under its centre, and a press is judged on the surface
// pixel drawn on the device pixel pressed (app/SurfaceScale.h).
class Picture1 {
public:
    using PressHandler = std::function<void(std::int16_t button, double x, double y, PressKind kind)>;

    // Throws WindowError when the window cannot be made (no parent, say).
    Picture1(const Surface& surface, HWND parent, PressHandler onPress);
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

    // Whether the press of `msg` (a WM_*BUTTONDOWN or WM_*BUTTONDBLCLK with
    // button `button`, being handled now) on this window or a cell is the
    // second of a double click. The system pairs presses only on one
    // window, and the first press of a double click on a cell takes that
    // cell down: so the presses on the surface and its cells are paired
    // here, by the system's double-click time and rectangle.
    PressKind KindOf(UINT msg, std::int16_t button);

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    void OnPaint();

    const Surface& surface_;
    PressHandler onPress_;
    ScopedWindow hwnd_;
    double ratio_ = 1.0;
    std::vector<std::uint32_t> scaled_;  // the image at ratio_, when it is not 1
    bool scaledStale_ = true;
    CellColors colors_;
    ScopedBrush background_;
    ScopedBrush border_;
    DoublePress doublePress_;
};

}  // namespace ordelin::win

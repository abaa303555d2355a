#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace ordelin {
class Surface;
}

namespace ordelin::win {

// The drawing surface on the screen: a child window of the size of the
// Surface that paints its image with SetDIBitsToDevice and reports mouse
// presses in surface pixels. Presses act when the button goes down; the
// release is never used. The cells are STATIC children of it.
class Picture1 {
public:
    using PressHandler = std::function<void(std::int16_t button, double x, double y)>;

    Picture1(const Surface& surface, HWND parent, PressHandler onPress);
    Picture1(const Picture1&) = delete;
    Picture1& operator=(const Picture1&) = delete;

    HWND Hwnd() const { return hwnd_; }
    // Shows the surface's image as it is now.
    void Refresh();
    // Destroys a cell's window once the message being handled has returned.
    void DestroyLater(HWND cell);

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    void OnPaint();

    const Surface& surface_;
    PressHandler onPress_;
    HWND hwnd_ = nullptr;
};

// The button code of a WM_*BUTTONDOWN or WM_*BUTTONDBLCLK message: 1 left,
// 2 right, 4 middle; 0 for any other message (X buttons included).
std::int16_t ButtonCodeOf(UINT msg);

}  // namespace ordelin::win

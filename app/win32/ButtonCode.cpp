#include "app/win32/ButtonCode.h"

#include "select/Buttons.h"

namespace ordelin::win {

std::int16_t ButtonCodeOf(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: return kLeftButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP: return kRightButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP: return kMiddleButton;
    default: return 0;
    }
}

}  // namespace ordelin::win

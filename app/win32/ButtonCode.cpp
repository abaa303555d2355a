#include "app/win32/ButtonCode.h"

#include "select/Buttons.h"

namespace ordelin::win {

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

}  // namespace ordelin::win

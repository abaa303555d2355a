#pragma once

#include <windows.h>

#include <cstdint>

namespace ordelin::win {

// The button code of a WM_*BUTTONDOWN, WM_*BUTTONDBLCLK or WM_*BUTTONUP
// message: 1 left, 2 right, 4 middle; 0 for any other message (X buttons
// included), which the program ignores.
std::int16_t ButtonCodeOf(UINT msg);

}  // namespace ordelin::win

#pragma once

#include <windows.h>

#include <cstdint>

namespace ordelin::win {

// The button code of a WM_*BUTTONDOWN or WM_*BUTTONDBLCLK message: 1 left,
// 2 right, 4 middle; 0 for any other message (X buttons included), which
// the program ignores.
std::int16_t ButtonCodeOf(UINT msg);

// Whether `msg` is a WM_*BUTTONDBLCLK: the system paired this press with the
// one before on the same window (a class with CS_DBLCLKS).
bool IsDoubleClickMessage(UINT msg);

}  // namespace ordelin::win

#pragma once

#include <cstdint>

#include <Qt>

namespace ordelin {

// The program's mouse button codes.
inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;

// The code of the button that caused a press: 1 left, 2 right, 4 middle, and
// 0 for any other button (back and forward buttons), which the program ignores.
std::int16_t ButtonCode(Qt::MouseButton button);

}  // namespace ordelin

#pragma once

#include <cstdint>

namespace ordelin {

// The program's mouse button codes. A press of any other button (back and
// forward buttons) has no code: the program ignores it.
inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;

}  // namespace ordelin

#pragma once

#include <cstdint>

#include <Qt>

#include "select/Buttons.h"

namespace ordelin {

// The code of the button that caused a press: 1 left, 2 right, 4 middle, and
// 0 for any other button (back and forward buttons), which the program ignores.
std::int16_t ButtonCode(Qt::MouseButton button);

}  // namespace ordelin

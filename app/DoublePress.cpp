#include "app/DoublePress.h"

namespace ordelin {

namespace {

// Inside a span of `size` pixels centred on 0, as Windows centres its
// rectangle: from -size / 2 up to, not including, size - size / 2.
bool Within(int offset, int size) { return offset >= -(size / 2) && offset < size - size / 2; }

}  // namespace

PressKind DoublePress::Next(std::int16_t button, std::uint32_t timeMs, int x, int y, const Limits& limits) {
    const bool second = open_ && button == button_ && std::uint32_t(timeMs - timeMs_) < limits.TimeMs &&
                        Within(x - x_, limits.Width) && Within(y - y_, limits.Height);
    open_ = !second;
    button_ = button;
    timeMs_ = timeMs;
    x_ = x;
    y_ = y;
    return second ? PressKind::SecondOfDouble : PressKind::Single;
}

}  // namespace ordelin

#pragma once

#include <cmath>

namespace ordelin {

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -0.5 -> 0), independent of the FPU rounding mode.
// Values beyond +-1e9 (and NaN, as 0) are clamped, so that any press
// position or probe point maps to a finite pixel coordinate.
inline long RoundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    if (v > 1e9) return 1000000000L;
    if (v < -1e9) return -1000000000L;
    double floor = std::floor(v);
    double diff = v - floor;
    long base = static_cast<long>(floor);
    if (diff > 0.5) return base + 1;
    if (diff < 0.5) return base;
    return (base % 2 == 0) ? base : base + 1;
}

}  // namespace ordelin

#pragma once

#include <cstdint>

#include "app/ShellHost.h"

namespace ordelin {

// Tells the second press of a double press from a single press, by the rule
// that Windows applies to double clicks: the same button as the press just
// before, within the double-click time after it, and inside the double-click
// rectangle centred on it. A press that completes a double press is not the
// first of another: the press after it starts afresh.
//
// For a front end whose toolkit judges double clicks per control: a press
// that takes its cell down sends the next press to the control below, which
// the toolkit never pairs with the first.
class DoublePress {
public:
    // The system's double-click time in milliseconds and rectangle in pixels.
    struct Limits {
        std::uint32_t TimeMs = 500;
        int Width = 4;
        int Height = 4;
    };

    // A press of `button` at `timeMs` (a millisecond clock that may wrap
    // round) and (x, y) in screen pixels.
    PressKind Next(std::int16_t button, std::uint32_t timeMs, int x, int y, const Limits& limits);

private:
    bool open_ = false;  // the last press may start a double press
    std::int16_t button_ = 0;
    std::uint32_t timeMs_ = 0;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace ordelin

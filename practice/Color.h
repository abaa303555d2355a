#pragma once

#include <cstdint>

namespace ordelin {

// An exact RGB colour. Colours are compared component by component; there is
// no tolerance anywhere: the judging reads the surface's own pixels back and
// relies on every colour it wrote staying exactly what it was.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr std::uint32_t Rgb() const { return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b; }
    static constexpr Color FromRgb(std::uint32_t rgb) {
        return Color{std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
    }
    friend constexpr bool operator==(Color a, Color b) = default;
};

namespace colors {
inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Blue{0, 0, 255};
inline constexpr Color Green{0, 255, 0};
inline constexpr Color Red{255, 0, 0};
inline constexpr Color Orange{255, 153, 0};
// The stroke that was due, shown after a mistake on another one.
inline constexpr Color RightStroke{0, 112, 224};
// The line of a stroke being written, until it is judged.
inline constexpr Color Trail{170, 0, 200};
}  // namespace colors

}  // namespace ordelin

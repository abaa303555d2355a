#include "app/CellColors.h"

#include <algorithm>
#include <cmath>

namespace ordelin {

namespace {

constexpr double kTextContrast = 4.5;
constexpr double kBorderContrast = 3.0;

double Linear(std::uint8_t value) {
    const double channel = value / 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

}  // namespace

double ContrastRatio(Color a, Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

CellColors CellColorsOf(Color windowBackground, Color windowText) {
    const Color background = ContrastRatio(colors::Black, windowBackground) >= kTextContrast ? windowBackground : colors::White;
    const Color border = ContrastRatio(windowText, background) >= kBorderContrast ? windowText : colors::Black;
    return {background, border};
}

}  // namespace ordelin

#include "app/qt/PaletteColors.h"

namespace ordelin {

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

Color ColorOf(const QColor& c) {
    const QColor rgb = c.toRgb();
    return Color{std::uint8_t(rgb.red()), std::uint8_t(rgb.green()), std::uint8_t(rgb.blue())};
}

CellColors CellColorsOf(const QPalette& palette) {
    return CellColorsOf(ColorOf(palette.color(QPalette::Base)), ColorOf(palette.color(QPalette::Text)));
}

}  // namespace ordelin

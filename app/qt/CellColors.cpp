#include "app/qt/CellColors.h"

#include <algorithm>
#include <cmath>

namespace ordelin {

namespace {

constexpr double kTextContrast = 4.5;
constexpr double kBorderContrast = 3.0;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(QColor c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

}  // namespace

double ContrastRatio(QColor a, QColor b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

CellColors CellColorsOf(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor background = ContrastRatio(Qt::black, base) >= kTextContrast ? base : QColor(Qt::white);
    const QColor text = palette.color(QPalette::Text);
    const QColor border = ContrastRatio(text, background) >= kBorderContrast ? text : QColor(Qt::black);
    return {background, border};
}

}  // namespace ordelin

#pragma once

#include <QColor>
#include <QPalette>

namespace ordelin {

// The contrast ratio of two colours as WCAG 2 measures it: from 1 (the same
// luminance) to 21 (black on white).
double ContrastRatio(QColor a, QColor b);

// The colours of the selection cells on a style's palette.
struct CellColors {
    QColor Background;
    QColor Border;
};

// The captions are Black, Green, Red and Orange whatever the style, so the
// cells take the style's window-background colour (Base) only where Black
// reads on it (4.5:1 or better), and White elsewhere, as on a dark style.
// The border is the style's text colour where it stands out from that
// background (3:1 or better), and Black elsewhere.
CellColors CellColorsOf(const QPalette& palette);

}  // namespace ordelin

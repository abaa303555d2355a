#pragma once

#include <QColor>
#include <QPalette>

#include "app/CellColors.h"

namespace ordelin {

QColor ToQColor(Color c);
Color ColorOf(const QColor& c);

// The colours of the selection cells on a style's palette: the rule of
// CellColorsOf on its window-background colour (Base) and its text colour.
CellColors CellColorsOf(const QPalette& palette);

}  // namespace ordelin

#pragma once

#include "practice/Color.h"

namespace ordelin {

// The contrast ratio of two colours as WCAG 2 measures it: from 1 (the same
// luminance) to 21 (black on white).
double ContrastRatio(Color a, Color b);

// The colours of the selection cells on the system's (or style's) colours.
struct CellColors {
    Color Background;
    Color Border;
};

// The captions are Black, Green, Red and Orange whatever the colour scheme,
// so the cells take the scheme's window-background colour only where Black
// reads on it (4.5:1 or better), and White elsewhere, as on a dark or
// high-contrast scheme. The border is the scheme's window-text colour where
// it stands out from that background (3:1 or better), and Black elsewhere.
CellColors CellColorsOf(Color windowBackground, Color windowText);

}  // namespace ordelin

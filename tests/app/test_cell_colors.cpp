// The colours of the selection cells on light, dark and high-contrast
// schemes: the captions are Black, Green, Red and Orange whatever the scheme,
// so the cells must not take a dark scheme's background. Both windows use
// this rule (Qt on its style's palette, Win32 on the system colours).

#include <gtest/gtest.h>

#include "app/CellColors.h"

namespace ordelin {
namespace {

constexpr Color Grey(std::uint8_t v) { return Color{v, v, v}; }

TEST(CellColors, ContrastRatioAsWcagMeasuresIt) {
    EXPECT_NEAR(ContrastRatio(colors::Black, colors::White), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(colors::White, colors::Black), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Grey(0x24), Grey(0x24)), 1.0, 1e-9);
    // Black on GNOME's dark window colour: the unreadable grid.
    EXPECT_NEAR(ContrastRatio(colors::Black, Grey(0x24)), 1.35, 0.01);
}

TEST(CellColors, BackgroundIsTheSchemesWhereBlackReadsOnIt) {
    struct Case {
        const char* name;
        Color window, text;
        Color background, border;
    };
    const Color white = colors::White, black = colors::Black;
    const Case cases[] = {
        {"white", white, black, white, black},
        {"light grey, dark text", Grey(0xf0), Grey(0x20), Grey(0xf0), Grey(0x20)},
        // Black reads on #757575 at 4.56:1 and on #747474 at 4.49:1.
        {"grey just dark enough", Grey(0x75), black, Grey(0x75), black},
        {"grey just too dark", Grey(0x74), black, white, black},
        {"Adwaita dark", Grey(0x24), white, white, black},
        {"Breeze Dark", Color{0x1b, 0x1e, 0x20}, Grey(0xfc), white, black},
        // Windows' High Contrast Black (and Wine's test scheme): black window,
        // white text, which would vanish as a border on the white cells.
        {"high contrast black", black, white, white, black},
        // High Contrast White keeps its own colours.
        {"high contrast white", white, black, white, black},
        // High Contrast #1: black window, yellow text.
        {"high contrast #1", black, Color{255, 255, 0}, white, black},
        // A light background whose text colour would not show as a border.
        {"light window, light text", white, Grey(0xee), white, black},
    };
    for (const Case& c : cases) {
        const CellColors colors = CellColorsOf(c.window, c.text);
        EXPECT_EQ(colors.Background, c.background) << c.name;
        EXPECT_EQ(colors.Border, c.border) << c.name;
    }
}

}  // namespace
}  // namespace ordelin

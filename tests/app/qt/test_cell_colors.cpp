// The colours of the selection cells on light and dark styles, as the Qt
// window reads them from its style's palette (the rule itself is tested in
// tests/app/test_cell_colors.cpp).

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>

#include "AppTestSupport.h"
#include "app/qt/PaletteColors.h"
#include "select/Navigation.h"
#include "app/qt/Panel.h"

namespace ordelin::test {
namespace {

QPalette PaletteOf(QColor window, QColor base, QColor text) {
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    return p;
}

// The palette's window-background (Base) and text (Text) colours are the
// ones the rule reads, not Window and WindowText, which the cells set.
TEST(CellColors, ThePalettesBaseAndTextAreRead) {
    const struct {
        const char* name;
        QPalette palette;
        QColor background, border;
    } cases[] = {
        {"dark Base under a light Window", PaletteOf(QColor(0xf0, 0xf0, 0xf0), QColor(0x24, 0x24, 0x24), Qt::white), Qt::white,
         Qt::black},
        {"light Base under a dark Window", PaletteOf(QColor(0x24, 0x24, 0x24), QColor(0xf0, 0xf0, 0xf0), QColor(0x20, 0x20, 0x20)),
         QColor(0xf0, 0xf0, 0xf0), QColor(0x20, 0x20, 0x20)},
    };
    for (const auto& c : cases) {
        QPalette palette = c.palette;
        palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));  // never a border
        const CellColors colors = CellColorsOf(palette);
        EXPECT_EQ(ToQColor(colors.Background), c.background) << c.name;
        EXPECT_EQ(ToQColor(colors.Border), c.border) << c.name;
    }
}

// The application's palette for the life of a test.
class StylePalette {
public:
    explicit StylePalette(const QPalette& p) : saved_(QApplication::palette()) { QApplication::setPalette(p); }
    ~StylePalette() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

// The cells as drawn: the background just inside the border, the border,
// and the caption in its colour, on every cell of the grid shown.
void ExpectReadableCells(RunningForm& run, const char* screen) {
    const auto& cells = run.form().Cells();
    ASSERT_FALSE(cells.empty()) << screen;
    for (Panel* cell : cells) {
        const QImage image = cell->grab().toImage();
        const QColor background = image.pixelColor(2, 2);
        const QColor border = image.pixelColor(0, image.height() / 2);
        const QColor caption = cell->TextColor();
        EXPECT_GE(ContrastRatio(colors::Black, ColorOf(background)), 4.5) << screen << " " << cell->objectName().toStdString();
        EXPECT_GE(ContrastRatio(ColorOf(border), ColorOf(background)), 3.0) << screen << " " << cell->objectName().toStdString();
        int captionPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) captionPixels += image.pixelColor(x, y) == caption;
        EXPECT_GT(captionPixels, 0) << screen << " " << cell->objectName().toStdString();
    }
}

TEST(CellColors, GridsReadOnDarkStyles) {
    const struct {
        const char* name;
        QPalette palette;
    } styles[] = {
        {"Adwaita dark", PaletteOf(QColor(0x24, 0x24, 0x24), QColor(0x24, 0x24, 0x24), Qt::white)},
        {"Fusion dark", PaletteOf(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a), Qt::white)},
        {"light", PaletteOf(QColor(0xef, 0xef, 0xef), Qt::white, Qt::black)},
    };
    for (const auto& style : styles) {
        SCOPED_TRACE(style.name);
        const StylePalette palette(style.palette);
        ProgramFolder folder;
        folder.Add("KanjiDataXP.txt");
        RunningForm run(folder);
        ASSERT_TRUE(run.Loaded());
        ExpectReadableCells(run, "groups");
        // Group 1 in three result colours: passed, failed, passed after a failure.
        run.session().index.GroupStatus[1] = "123";
        run.OpenGroup(1);
        ExpectReadableCells(run, "kanji");
        run.Press(Qt::RightButton, run.CellCentre(1));
        run.OpenGroup(2);  // its one kanji untried, in Black
        ExpectReadableCells(run, "untried kanji");
    }
}

}  // namespace
}  // namespace ordelin::test

// The colours of the selection cells on light and dark styles: the captions
// are Black, Green, Red and Orange whatever the style, so the cells must not
// take a dark style's background.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>

#include "AppTestSupport.h"
#include "app/qt/CellColors.h"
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

TEST(CellColors, ContrastRatioAsWcagMeasuresIt) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x24, 0x24, 0x24), QColor(0x24, 0x24, 0x24)), 1.0, 1e-9);
    // Black on GNOME's dark window colour: the unreadable grid.
    EXPECT_NEAR(ContrastRatio(Qt::black, QColor(0x24, 0x24, 0x24)), 1.35, 0.01);
}

TEST(CellColors, BackgroundIsTheStylesWhereBlackReadsOnIt) {
    struct Case {
        const char* name;
        QColor base, text;
        QColor background, border;
    };
    const QColor white(Qt::white), black(Qt::black);
    const Case cases[] = {
        {"white", white, black, white, black},
        {"light grey, dark text", QColor(0xf0, 0xf0, 0xf0), QColor(0x20, 0x20, 0x20), QColor(0xf0, 0xf0, 0xf0),
         QColor(0x20, 0x20, 0x20)},
        // Black reads on #757575 at 4.56:1 and on #747474 at 4.49:1.
        {"grey just dark enough", QColor(0x75, 0x75, 0x75), black, QColor(0x75, 0x75, 0x75), black},
        {"grey just too dark", QColor(0x74, 0x74, 0x74), black, white, black},
        {"Adwaita dark", QColor(0x24, 0x24, 0x24), white, white, black},
        {"Breeze Dark", QColor(0x1b, 0x1e, 0x20), QColor(0xfc, 0xfc, 0xfc), white, black},
        // A light background whose text colour would not show as a border.
        {"light base, light text", white, QColor(0xee, 0xee, 0xee), white, black},
    };
    for (const Case& c : cases) {
        const CellColors colors = CellColorsOf(PaletteOf(c.base, c.base, c.text));
        EXPECT_EQ(colors.Background, c.background) << c.name;
        EXPECT_EQ(colors.Border, c.border) << c.name;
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
        EXPECT_GE(ContrastRatio(Qt::black, background), 4.5) << screen << " " << cell->objectName().toStdString();
        EXPECT_GE(ContrastRatio(border, background), 3.0) << screen << " " << cell->objectName().toStdString();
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

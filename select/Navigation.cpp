#include "select/Navigation.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

#include "select/ButtonCode.h"
#include "select/NavigationHost.h"
#include "select/Panel.h"

namespace ordelin {

namespace {

// The cell font: the glyph font for the kanji cells, under the families that
// its registration reported, with a serif for the group digits, which the
// glyph font does not have.
QFont CellFont(int pixelHeight, QStringList families) {
    QFont font;
    families << QStringLiteral("DejaVu Serif");
    font.setFamilies(families);
    font.setBold(true);
    // The size in points equals the cell height in points, that is a pixel
    // size equal to the height in pixels at any density.
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    return font;
}

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

}  // namespace

Navigation::Navigation(Session& session, NavigationHost& host, QWidget* surface)
    : session_(session), host_(host), template_(new Panel(surface)) {
    template_->setObjectName(QStringLiteral("Panel(0)"));
}

Navigation::~Navigation() = default;  // the cells belong to the surface

void Navigation::ShowCells(std::int16_t mode) {
    const AppState& state = session_.state;
    if (mode == kGroupCells) {
        host_.ClearSurface();
        for (int i = 1; i <= kGroupCellCount; ++i) cells_.push_back(Panel::CopyOf(*template_, std::int16_t(i)));
        for (int i = 1; i <= kGroupCellCount; ++i)
            SetUpCell(*cells_[i - 1], GroupCellSlot(i, state.AreaWidth, state.AreaHeight), {}, QString::number(i));
    } else if (mode == kKanjiCells) {
        host_.ClearSurface();
        host_.SetCaption(captions::kTitle);
        const int group = state.SelectedGroup;
        const int n = session_.index.GroupSize[group];
        const std::int16_t side = GridSide(n);
        for (int i = 1; i <= n; ++i) cells_.push_back(Panel::CopyOf(*template_, std::int16_t(i)));
        const std::u32string& kanji = session_.index.GroupKanji[group];
        const std::string& status = session_.index.GroupStatus[group];
        const QStringList families = host_.GlyphFontFamilies();
        for (int i = 1; i <= n; ++i) {
            Panel& cell = *cells_[i - 1];
            const char32_t ch = std::size_t(i) <= kanji.size() ? kanji[i - 1] : U' ';
            SetUpCell(cell, KanjiCellSlot(i, side, state.AreaWidth, state.AreaHeight), families,
                      QString::fromUcs4(&ch, 1));
            cell.SetTextColour(ToQColor(ResultColor(std::size_t(i) <= status.size() ? status[i - 1] : '0')));
        }
        host_.EnableOtherMenu(true);
    }
    // Shown last, once every cell is set up, so the grid appears at once.
    for (Panel* cell : cells_) cell->show();
}

void Navigation::SetUpCell(Panel& cell, const CellSlot& slot, const QStringList& fontFamilies, const QString& text) {
    cell.setGeometry(slot.Left, slot.Top, slot.Width, slot.Height);
    cell.setText(QString());
    cell.setAlignment(Qt::AlignCenter);
    cell.SetSingleBorder();
    cell.setFont(CellFont(slot.Height, fontFamilies));
    cell.SetTextColour(ToQColor(colors::Black));
    cell.setText(text);
    connect(&cell, &Panel::pressed, this, &Navigation::PressCell);
}

void Navigation::RemoveCells(std::int16_t mode) {
    if (mode != kGroupCells && mode != kKanjiCells) return;
    host_.ClearSurface();
    DestroyCells();
}

// A cell may be removed inside its own press event, so its widget is only
// hidden and disconnected here; Qt deletes it once the event has returned.
void Navigation::DestroyCells() {
    for (Panel* cell : cells_) {
        cell->hide();
        cell->disconnect(this);
        cell->deleteLater();
    }
    cells_.clear();
}

void Navigation::PressCell(std::int16_t index, std::int16_t button) {
    AppState& state = session_.state;
    if (button == kLeftButton && state.Screen == ScreenState::GroupSelect) {
        host_.EnableOsMenu(false);
        RemoveCells(kGroupCells);
        state.Screen = ScreenState::KanjiSelect;
        state.SelectedGroup = index;
        ShowCells(kKanjiCells);
    } else if (button == kLeftButton && state.Screen == ScreenState::KanjiSelect) {
        host_.EnableOtherMenu(false);
        RemoveCells(kKanjiCells);
        state.SelectedKanji = index;
        state.Screen = ScreenState::Practice;
        host_.LoadKanji(GroupIndex::Key(state.SelectedGroup, index));
    } else if (button == kRightButton && state.Screen == ScreenState::KanjiSelect) {
        ReturnToGroups();
    }
}

void Navigation::HandleBackClick(std::int16_t button) {
    const ScreenState screen = session_.state.Screen;
    if (screen == ScreenState::GroupSelect || screen == ScreenState::KanjiSelect) {
        if (button == kRightButton && screen == ScreenState::KanjiSelect) ReturnToGroups();
    } else if (screen == ScreenState::AttemptOver || button == kRightButton) {
        ReturnToKanji();
    }
}

void Navigation::ReturnToGroups() {
    RemoveCells(kKanjiCells);
    session_.state.Screen = ScreenState::GroupSelect;
    ShowCells(kGroupCells);
    host_.EnableOsMenu(true);
}

void Navigation::ReturnToKanji() {
    session_.state.Screen = ScreenState::KanjiSelect;
    ShowCells(kKanjiCells);
}

}  // namespace ordelin

#include "select/Navigation.h"

#include "data/Items.h"
#include "select/Buttons.h"
#include "select/NavigationHost.h"

namespace ordelin {

Navigation::Navigation(Session& session, NavigationHost& host) : session_(session), host_(host) {}

Navigation::~Navigation() = default;

void Navigation::ShowCells(std::int16_t mode) {
    if (mode != kGroupCells && mode != kKanjiCells) return;
    const AppState& state = session_.state;
    if (mode == kGroupCells) {
        host_.ClearSurface();
        for (int i = 1; i <= kGroupCellCount; ++i) cells_.push_back(host_.CreateCell(std::int16_t(i)));
        for (int i = 1; i <= kGroupCellCount; ++i)
            SetUpCell(*cells_[i - 1], GroupCellSlot(i, state.AreaWidth, state.AreaHeight), CellControl::Face::Serif,
                      std::to_string(i));
    } else {
        host_.ClearSurface();
        host_.SetCaption(captions::kTitle);
        const int group = state.SelectedGroup;
        const int n = session_.index.GroupSize[group];
        const std::int16_t side = GridSide(n);
        for (int i = 1; i <= n; ++i) cells_.push_back(host_.CreateCell(std::int16_t(i)));
        const std::u32string& kanji = session_.index.GroupKanji[group];
        const std::string& status = session_.index.GroupStatus[group];
        for (int i = 1; i <= n; ++i) {
            CellControl& cell = *cells_[i - 1];
            const char32_t ch = std::size_t(i) <= kanji.size() ? kanji[i - 1] : U' ';
            SetUpCell(cell, KanjiCellSlot(i, side, state.AreaWidth, state.AreaHeight), CellControl::Face::Glyph,
                      CodePointToUtf8(ch));
            cell.SetTextColor(ResultColor(std::size_t(i) <= status.size() ? status[i - 1] : '0'));
        }
        host_.EnableOtherMenu(true);
    }
    // Shown last, once every cell is set up, so the grid appears at once.
    for (const auto& cell : cells_) cell->Show();
}

void Navigation::SetUpCell(CellControl& cell, const CellSlot& slot, CellControl::Face face, const std::string& text) {
    cell.Place(slot);
    cell.SetText(std::string());
    cell.SetCentred();
    cell.SetSingleBorder();
    cell.SetCellFont(slot.Height, face);
    cell.SetTextColor(colors::Black);
    cell.SetText(text);
}

// A cell may be removed inside its own press event: its control is only
// hidden here, and the toolkit destroys it once the event has returned.
void Navigation::RemoveCells(std::int16_t mode) {
    if (mode != kGroupCells && mode != kKanjiCells) return;
    host_.ClearSurface();
    // In index order: clear() alone destroys a vector's elements in an order
    // of the library's choosing (libc++, the WebAssembly build's, goes
    // backwards).
    for (auto& cell : cells_) cell.reset();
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

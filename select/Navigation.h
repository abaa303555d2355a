#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "practice/Session.h"
#include "select/CellControl.h"
#include "select/GridLayout.h"

namespace ordelin {

class NavigationHost;

// The selection screens: the cell grids laid over the surface (ShowCells,
// RemoveCells) and the moves between the four screens by mouse presses on the
// cells (PressCell) and on the surface (HandleBackClick). The cells
// themselves are the host's toolkit controls.
class Navigation {
public:
    // The cells lie on the surface, whose size must be that of
    // state.AreaWidth x state.AreaHeight.
    Navigation(Session& session, NavigationHost& host);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Builds the grid of `mode`: 1 the seven group cells, 2 the kanji cells of
    // SelectedGroup coloured by result. Any other mode does nothing. Call only
    // while no cells exist.
    void ShowCells(std::int16_t mode);
    // Takes the grid of `mode` down. Any other mode does nothing.
    void RemoveCells(std::int16_t mode);

    // A press with `button` (1, 2 or 4) on cell `index`.
    void PressCell(std::int16_t index, std::int16_t button);
    // The surface half of the navigation; runs first for every surface press.
    void HandleBackClick(std::int16_t button);

    // The cells shown now, Panel(1) first (the template is not among them).
    std::size_t CellCount() const { return cells_.size(); }
    CellControl& Cell(std::size_t i) const { return *cells_.at(i); }

private:
    void SetUpCell(CellControl& cell, const CellSlot& slot, CellControl::Face face, const std::string& text);
    void ReturnToGroups();
    void ReturnToKanji();

    Session& session_;
    NavigationHost& host_;
    std::vector<std::unique_ptr<CellControl>> cells_;
};

}  // namespace ordelin

#pragma once

#include <cstdint>
#include <vector>

#include <QObject>

#include "practice/Session.h"
#include "select/GridLayout.h"

class QWidget;

namespace ordelin {

class NavigationHost;
class Panel;

// The selection screens: the cell grids laid over the surface (ShowCells,
// RemoveCells) and the moves between the four screens by mouse presses on the
// cells (PressCell) and on the surface (HandleBackClick).
class Navigation : public QObject {
    Q_OBJECT
public:
    // The cells become children of `surface`, whose size must be that of
    // state.AreaWidth x state.AreaHeight.
    Navigation(Session& session, NavigationHost& host, QWidget* surface);
    ~Navigation() override;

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
    const std::vector<Panel*>& Cells() const { return cells_; }
    const Panel& Template() const { return *template_; }

private:
    // The cell's text is drawn in the first of `fontFamilies` that has it,
    // else in a serif.
    void SetUpCell(Panel& cell, const CellSlot& slot, const QStringList& fontFamilies, const QString& text);
    void DestroyCells();
    void ReturnToGroups();
    void ReturnToKanji();

    Session& session_;
    NavigationHost& host_;
    Panel* template_;
    std::vector<Panel*> cells_;
};

}  // namespace ordelin

#pragma once

#include <functional>

#include <QPointer>
#include <QStringList>

#include "app/qt/Panel.h"
#include "select/CellControl.h"

namespace ordelin {

// A cell of the grids as a Qt widget: the navigation's handle on one Panel.
// Dropping the handle hides the widget and disconnects it; Qt deletes it once
// the event it may be handling has returned.
class PanelCell : public CellControl {
public:
    // `glyphFamilies` gives the families under which the glyph font is known
    // to Qt's font database (empty when it could not be registered); it is
    // asked only for the kanji cells.
    PanelCell(Panel* panel, std::function<QStringList()> glyphFamilies);
    ~PanelCell() override;

    Panel* Widget() const { return panel_; }

    // CellControl: the widget's caption and its look,
    void SetText(const std::string& text) override;
    void SetCellFont(int pixelHeight, Face face) override;
    void SetTextColor(Color color) override;
    void SetCentred() override;
    void SetSingleBorder() override;
    // its place and its showing.
    void Place(const CellSlot& slot) override;
    void Show() override;

private:
    QPointer<Panel> panel_;
    std::function<QStringList()> glyphFamilies_;
};

}  // namespace ordelin

#include "app/qt/PanelCell.h"

#include <QFont>

#include "app/qt/PaletteColors.h"

namespace ordelin {

namespace {

// The cell font: the glyph font under the families that its registration
// reported, with a serif for what it lacks (the group digits).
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

}  // namespace

PanelCell::PanelCell(Panel* panel, std::function<QStringList()> glyphFamilies)
    : panel_(panel), glyphFamilies_(std::move(glyphFamilies)) {}

PanelCell::~PanelCell() {
    if (!panel_) return;
    panel_->hide();
    panel_->disconnect();
    panel_->deleteLater();
}

void PanelCell::Place(const CellSlot& slot) { panel_->setGeometry(slot.Left, slot.Top, slot.Width, slot.Height); }
void PanelCell::SetText(const std::string& text) { panel_->setText(QString::fromStdString(text)); }
void PanelCell::SetCentred() { panel_->setAlignment(Qt::AlignCenter); }
void PanelCell::SetSingleBorder() { panel_->SetSingleBorder(); }

void PanelCell::SetCellFont(int pixelHeight, Face face) {
    panel_->setFont(CellFont(pixelHeight, face == Face::Glyph ? glyphFamilies_() : QStringList()));
}

void PanelCell::SetTextColor(Color color) { panel_->SetTextColor(ToQColor(color)); }
void PanelCell::Show() { panel_->show(); }

}  // namespace ordelin

#include "app/qt/Panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/qt/ButtonCode.h"
#include "app/qt/PaletteColors.h"

namespace ordelin {

Panel::Panel(QWidget* surface) : Panel(surface, 0) {
    setGeometry(0, 0, 81, 33);
    SetSingleBorder();
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    // The caption is drawn in the Text role so that its colour never spills
    // into the border, which the frame draws in WindowText.
    setForegroundRole(QPalette::Text);
    QPalette colors = palette();
    const CellColors cell = CellColorsOf(colors);
    colors.setColor(QPalette::Window, ToQColor(cell.Background));
    colors.setColor(QPalette::WindowText, ToQColor(cell.Border));
    setPalette(colors);
    hide();
}

Panel::Panel(QWidget* surface, std::int16_t index) : QLabel(surface), index_(index) {}

Panel* Panel::CopyOf(const Panel& templ, std::int16_t index) {
    auto* cell = new Panel(templ.parentWidget(), index);
    cell->setObjectName(QStringLiteral("Panel(%1)").arg(index));
    cell->setGeometry(templ.geometry());
    if (templ.HasSingleBorder()) cell->SetSingleBorder();
    cell->setAlignment(templ.alignment());
    cell->setAutoFillBackground(templ.autoFillBackground());
    cell->setForegroundRole(templ.foregroundRole());
    cell->setPalette(templ.palette());
    cell->setText(templ.text());
    cell->hide();
    return cell;
}

void Panel::SetTextColor(QColor color) {
    QPalette colors = palette();
    colors.setColor(foregroundRole(), color);
    setPalette(colors);
}

QColor Panel::TextColor() const { return palette().color(foregroundRole()); }

void Panel::SetSingleBorder() {
    singleBorder_ = true;
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(1, 1, 1, 1);
    update();
}

void Panel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!singleBorder_) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Panel::mousePressEvent(QMouseEvent* event) { Press(event); }
void Panel::mouseDoubleClickEvent(QMouseEvent* event) { Press(event); }
void Panel::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void Panel::Press(QMouseEvent* event) {
    event->accept();
    const std::int16_t button = ButtonCode(event->button());
    if (button != 0 && event->source() == Qt::MouseEventNotSynthesized)
        emit pressed(index_, button, event->scenePosition(), event->timestamp());
}

}  // namespace ordelin

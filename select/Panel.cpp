#include "select/Panel.h"

#include <QMouseEvent>

#include "select/ButtonCode.h"

namespace ordelin {

Panel::Panel(QWidget* surface) : Panel(surface, 0) {
    setGeometry(0, 0, 81, 33);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Text));
    setPalette(colours);
    hide();
}

Panel::Panel(QWidget* surface, std::int16_t index) : QLabel(surface), index_(index) {}

Panel* Panel::CopyOf(const Panel& templ, std::int16_t index) {
    auto* cell = new Panel(templ.parentWidget(), index);
    cell->setObjectName(QStringLiteral("Panel(%1)").arg(index));
    cell->setGeometry(templ.geometry());
    cell->setFrameStyle(templ.frameStyle());
    cell->setLineWidth(templ.lineWidth());
    cell->setAlignment(templ.alignment());
    cell->setAutoFillBackground(templ.autoFillBackground());
    cell->setPalette(templ.palette());
    cell->setText(templ.text());
    cell->hide();
    return cell;
}

void Panel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const std::int16_t button = ButtonCode(event->button());
    if (button != 0) emit pressed(index_, button);
}

void Panel::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void Panel::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace ordelin

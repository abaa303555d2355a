#include "app/Picture1.h"

#include <QMouseEvent>
#include <QPainter>

#include "practice/Surface.h"
#include "app/ButtonCode.h"

namespace ordelin {

Picture1::Picture1(const Surface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface), image_(surface.Width(), surface.Height(), QImage::Format_RGB32) {
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(surface.Width(), surface.Height());
    setAttribute(Qt::WA_OpaquePaintEvent);
    Refresh();
}

void Picture1::Refresh() {
    // The surface holds 0xRRGGBB; Format_RGB32 wants 0xffRRGGBB.
    const auto& pixels = surface_.Pixels();
    const int w = surface_.Width();
    for (int y = 0; y < surface_.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = 0xff000000u | pixels[std::size_t(y) * w + x];
    }
    update();
}

void Picture1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void Picture1::mousePressEvent(QMouseEvent* event) {
    const std::int16_t button = ButtonCode(event->button());
    if (button == 0) return;
    // Logical widget pixels are image pixels: the widget is as large as the image.
    emit pressed(button, event->position().x(), event->position().y());
}

}  // namespace ordelin

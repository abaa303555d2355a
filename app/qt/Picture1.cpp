#include "app/qt/Picture1.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

#include "app/SurfaceScale.h"
#include "app/qt/ButtonCode.h"
#include "practice/Surface.h"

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
    scaledStale_ = true;
    update();
}

const QImage& Picture1::Scaled(qreal ratio) {
    const int w = DeviceEdgeOf(image_.width(), ratio);
    const int h = DeviceEdgeOf(image_.height(), ratio);
    if (!scaledStale_ && scaled_.width() == w && scaled_.height() == h && scaled_.devicePixelRatio() == ratio)
        return scaled_;
    if (scaled_.width() != w || scaled_.height() != h) scaled_ = QImage(w, h, QImage::Format_RGB32);
    scaled_.setDevicePixelRatio(ratio);
    // Format_RGB32 rows are whole 32-bit pixels.
    ScaleNearest(reinterpret_cast<const std::uint32_t*>(image_.constBits()), image_.width(), image_.height(),
                 std::size_t(image_.bytesPerLine()) / 4, ratio, reinterpret_cast<std::uint32_t*>(scaled_.bits()),
                 std::size_t(scaled_.bytesPerLine()) / 4);
    scaledStale_ = false;
    return scaled_;
}

void Picture1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0)
        painter.drawImage(event->rect(), image_, event->rect());
    else
        painter.drawImage(QPointF(0, 0), Scaled(ratio));
}

void Picture1::mousePressEvent(QMouseEvent* event) { Press(event, PressKind::Single); }

void Picture1::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, PressKind::SecondOfDouble); }

void Picture1::Press(QMouseEvent* event, PressKind kind) {
    const std::int16_t button = ButtonCode(event->button());
    if (button == 0) return;
    const qreal ratio = devicePixelRatioF();
    // Logical widget pixels are image pixels: the widget is as large as the image.
    if (ratio == 1.0) {
        emit pressed(button, event->position().x(), event->position().y(), kind);
        return;
    }
    // The window system reports the device pixel pressed in the window, which
    // Qt divides by the scale; the rounded logical pixel may be the neighbour
    // of the image pixel drawn there. The image starts at the device pixel
    // nearest to the widget's corner, which need not be a whole device pixel.
    const QPointF inWindow = event->scenePosition();
    const QPoint corner = mapTo(window(), QPoint(0, 0));
    const auto device = [ratio](qreal windowLogical, int cornerLogical) {
        return int(std::floor(windowLogical * ratio + 1e-6)) - int(std::lround(cornerLogical * ratio));
    };
    emit pressed(button, SurfacePixelOn(device(inWindow.x(), corner.x()), ratio, image_.width()),
                 SurfacePixelOn(device(inWindow.y(), corner.y()), ratio, image_.height()), kind);
}

}  // namespace ordelin

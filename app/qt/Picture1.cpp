#include "app/qt/Picture1.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>

#include "app/Shell.h"
#include "app/SurfaceScale.h"
#include "app/qt/Panel.h"
#include "app/qt/ButtonCode.h"
#include "practice/Color.h"
#include "practice/Surface.h"

namespace ordelin {

namespace {
// The trail's width in logical pixels.
constexpr qreal kTrailWidth = 3;
}  // namespace

Picture1::Picture1(const Surface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface), image_(surface.Width(), surface.Height(), QImage::Format_RGB32) {
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(surface.Width(), surface.Height());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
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
        painter.drawImage(QPointF(0, 0), Scaled(ratio));  // clipped to the area painted
    if (trail_.empty()) return;
    // Surface pixels are logical pixels; the line runs through their centres.
    QPolygonF line;
    for (const PathPoint& p : trail_) line << QPointF(p.X + 0.5, p.Y + 0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(colors::Trail.r, colors::Trail.g, colors::Trail.b), kTrailWidth, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    if (line.size() == 1)
        painter.drawPoint(line.front());
    else
        painter.drawPolyline(line);
}

QRect Picture1::TrailArea() const {
    if (trail_.empty()) return {};
    qreal left = trail_.front().X, right = left, top = trail_.front().Y, bottom = top;
    for (const PathPoint& p : trail_) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    const int margin = int(kTrailWidth) + 2;
    return QRect(QPoint(int(left) - margin, int(top) - margin), QPoint(int(right) + margin, int(bottom) + margin));
}

void Picture1::SetTrail(const std::vector<PathPoint>& trail) {
    // Only what the line covers is painted again, never the whole surface.
    QRect area = TrailArea();
    const bool grows = !trail_.empty() && trail.size() == trail_.size() + 1 &&
                       std::equal(trail_.begin(), trail_.end(), trail.begin(),
                                  [](const PathPoint& a, const PathPoint& b) { return a.X == b.X && a.Y == b.Y; });
    trail_ = trail;
    if (grows) {
        const PathPoint& a = trail_[trail_.size() - 2];
        const PathPoint& b = trail_.back();
        const int margin = int(kTrailWidth) + 2;
        area = QRect(QPoint(int(std::min(a.X, b.X)) - margin, int(std::min(a.Y, b.Y)) - margin),
                     QPoint(int(std::max(a.X, b.X)) + margin, int(std::max(a.Y, b.Y)) + margin));
    } else {
        area = area.united(TrailArea());
    }
    update(area);
}

void Picture1::mousePressEvent(QMouseEvent* event) {
    const std::int16_t button = ButtonCode(event->button());
    if (button == 0) return;
    // A finger or a pen that Qt turned into a mouse press came through
    // event() or tabletEvent() already.
    if (event->source() != Qt::MouseEventNotSynthesized) return;
    emit pointerDown(EventAt(event->scenePosition(), PointerKind::Mouse, 0, button, event->timestamp()), Shell::kNoCell);
}

void Picture1::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void Picture1::mouseMoveEvent(QMouseEvent* event) {
    if (event->source() != Qt::MouseEventNotSynthesized || event->buttons() == Qt::NoButton) return;
    emit pointerMove(EventAt(event->scenePosition(), PointerKind::Mouse, 0, ButtonCode(Qt::LeftButton), event->timestamp()));
}

void Picture1::mouseReleaseEvent(QMouseEvent* event) {
    const std::int16_t button = ButtonCode(event->button());
    if (button == 0 || event->source() != Qt::MouseEventNotSynthesized) return;
    emit pointerUp(EventAt(event->scenePosition(), PointerKind::Mouse, 0, button, event->timestamp()));
}

bool Picture1::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        Touch(static_cast<QTouchEvent*>(event));
        return true;
    default: return QWidget::event(event);
    }
}

void Picture1::Touch(QTouchEvent* event) {
    event->accept();
    const bool cancelled = event->type() == QEvent::TouchCancel;
    for (const QEventPoint& point : event->points()) {
        const PointerEvent e =
            EventAt(mapTo(window(), point.position()), PointerKind::Touch, point.id(), 1, event->timestamp());
        if (cancelled)
            emit pointerCancel(e);
        else if (point.state() == QEventPoint::Released)
            emit pointerUp(e);
        else if (point.state() == QEventPoint::Pressed)
            emit pointerDown(e, CellAt(point.position()));
        else if (point.state() == QEventPoint::Updated)
            emit pointerMove(e);
    }
}

void Picture1::tabletEvent(QTabletEvent* event) {
    event->accept();
    const std::int16_t button = event->button() == Qt::RightButton ? 2 : 1;
    const PointerEvent e = EventAt(mapTo(window(), event->position()), PointerKind::Pen, event->pointingDevice()
                                                                                   ? qint64(event->pointingDevice()->uniqueId().numericId())
                                                                                   : 0,
                                   button, event->timestamp());
    if (event->type() == QEvent::TabletPress)
        emit pointerDown(e, CellAt(event->position()));
    else if (event->type() == QEvent::TabletMove && event->buttons() != Qt::NoButton)
        emit pointerMove(e);
    else if (event->type() == QEvent::TabletRelease)
        emit pointerUp(e);
}

std::int16_t Picture1::CellAt(QPointF local) const {
    for (QWidget* child = childAt(local.toPoint()); child; child = child->parentWidget())
        if (const auto* cell = qobject_cast<const Panel*>(child)) return cell->Index();
    return Shell::kNoCell;
}

PointerEvent Picture1::EventAt(QPointF inWindow, PointerKind kind, qint64 id, std::int16_t button,
                               quint64 timestamp) const {
    const qreal ratio = devicePixelRatioF();
    // The window system reports the device pixel pressed in the window, which
    // Qt divides by the scale. The image starts at the device pixel nearest
    // to the widget's corner, which need not be a whole device pixel: the
    // press goes to the shell as the device pixel pressed, counted from
    // there, in logical pixels.
    const QPoint corner = mapTo(window(), QPoint(0, 0));
    const auto device = [ratio](qreal windowLogical, int cornerLogical) {
        return std::floor(windowLogical * ratio + 1e-6) - double(std::lround(cornerLogical * ratio));
    };
    PointerEvent e;
    e.Kind = kind;
    e.Id = id;
    e.Button = button;
    e.TimeMs = std::uint32_t(timestamp);
    e.X = device(inWindow.x(), corner.x()) / ratio;
    e.Y = device(inWindow.y(), corner.y()) / ratio;
    e.DevicePixelRatio = ratio;
    e.SurfaceSide = image_.width();
    return e;
}

}  // namespace ordelin

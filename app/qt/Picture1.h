#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QWidget>

#include "app/ShellHost.h"

class QTouchEvent;

namespace ordelin {

class Surface;

// The drawing surface on the screen: shows the 400 x 400 image of a Surface at
// 400 x 400 logical pixels and reports the pointers on it, mouse, touch and
// tablet pen, as the shell's pointer events (app/Presses.h), in logical
// pixels from its corner. Presses act when they go down; a release only
// frees the pointer.
//
// On a screen that draws a logical pixel as more or fewer device pixels (a
// scale of 2 or 1.5), the image is scaled here, each device pixel showing
// the image pixel under its centre, and a press is reported at the device
// pixel pressed, which the shell maps back with the same SurfacePixelOn
// (app/SurfaceScale.h), as the Win32 window does.
//
// Fingers and pens over the cells come here too (the cells take none): a
// touch stays with the surface while the cell under it goes, so its release
// is never lost. Such a press is reported with the cell's index.
class Picture1 : public QWidget {
    Q_OBJECT
public:
    Picture1(const Surface& surface, QWidget* parent);

    // Copies the surface's image and repaints.
    void Refresh();
    // The stroke being written, drawn over the image; none when empty.
    void SetTrail(const std::vector<PathPoint>& trail);
    const QImage& Image() const { return image_; }

    // The pointer event at `inWindow` (logical pixels of the window), with
    // the device pixel under it: for the surface and for the cells over it.
    PointerEvent EventAt(QPointF inWindow, PointerKind kind, qint64 id, std::int16_t button, quint64 timestamp) const;

signals:
    // A press of a known button (1 left, 2 right, 4 middle; a finger or a
    // pen is 1) on the surface (cell Shell::kNoCell) or on the cell with
    // `cell`'s index; a finger or a pen lifted or lost.
    void pointerDown(const ordelin::PointerEvent& event, std::int16_t cell);
    // A pointer that is down moved (a mouse with a button held, a finger, a
    // pen on the screen); it came up; the system took it away.
    void pointerMove(const ordelin::PointerEvent& event);
    void pointerUp(const ordelin::PointerEvent& event);
    void pointerCancel(const ordelin::PointerEvent& event);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Qt hands a widget the second press of a double click as this event
    // alone, never as a press: to the shell it is a press like another.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    // The index of the cell shown at `local`, or Shell::kNoCell.
    std::int16_t CellAt(QPointF local) const;
    void Touch(QTouchEvent* event);
    // image_ at the widget's scale, device pixel for device pixel.
    const QImage& Scaled(qreal ratio);

    const Surface& surface_;
    QImage image_;
    QImage scaled_;
    bool scaledStale_ = true;
    std::vector<PathPoint> trail_;
    // The area the trail covers, in logical pixels, to repaint it alone.
    QRect TrailArea() const;
};

}  // namespace ordelin

#pragma once

#include <cstdint>

#include <QImage>
#include <QWidget>

#include "app/ShellHost.h"

namespace ordelin {

class Surface;

// The drawing surface on the screen: shows the 400 x 400 image of a Surface at
// 400 x 400 logical pixels and reports mouse presses in image pixels. Presses
// act when the button goes down; the release is never used.
//
// On a screen that draws a logical pixel as more or fewer device pixels (a
// scale of 2 or 1.5), the image is scaled here, each device pixel showing
// the image pixel under its centre, and a press reports the image pixel
// drawn on the device pixel pressed: the two share SurfacePixelOn
// (app/SurfaceScale.h), as the Win32 window does.
class Picture1 : public QWidget {
    Q_OBJECT
public:
    Picture1(const Surface& surface, QWidget* parent);

    // Copies the surface's image and repaints.
    void Refresh();
    const QImage& Image() const { return image_; }

signals:
    // A press of a known button (1 left, 2 right, 4 middle) at (x, y) in
    // surface pixels, floating point; `kind` says whether it is the second
    // press of a double click.
    void pressed(std::int16_t button, double x, double y, PressKind kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Qt hands a widget the second press of a double click as this event
    // alone, never as a press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Press(QMouseEvent* event, PressKind kind);
    // image_ at the widget's scale, device pixel for device pixel.
    const QImage& Scaled(qreal ratio);

    const Surface& surface_;
    QImage image_;
    QImage scaled_;
    bool scaledStale_ = true;
};

}  // namespace ordelin

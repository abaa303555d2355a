#pragma once

#include <cstdint>

#include <QImage>
#include <QWidget>

namespace ordelin {

class Surface;

// The drawing surface on the screen: shows the 400 x 400 image of a Surface at
// 400 x 400 logical pixels (Qt scales it on a high-density screen) and reports
// mouse presses in image pixels. Presses act when the button goes down; the
// release is never used.
class Picture1 : public QWidget {
    Q_OBJECT
public:
    Picture1(const Surface& surface, QWidget* parent);

    // Copies the surface's image and repaints.
    void Refresh();
    const QImage& Image() const { return image_; }

signals:
    // A press of a known button (1 left, 2 right, 4 middle) at (x, y) in
    // surface pixels, floating point.
    void pressed(std::int16_t button, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const Surface& surface_;
    QImage image_;
};

}  // namespace ordelin

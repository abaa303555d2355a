// A press on the surface is judged on the surface pixel that is drawn under
// the pointer, at whatever scale the screen draws the window (the tests run
// at QT_SCALE_FACTOR 1, 2, 1.5 and 1.25).

#include <gtest/gtest.h>

#include <cmath>

#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include "AppTestSupport.h"
#include "app/qt/Picture1.h"
#include "practice/Color.h"
#include "practice/Surface.h"

namespace ordelin::test {
namespace {

// Where a press from Picture1 is judged: the surface pixel the shell maps
// it to.
struct Judged {
    long x = -1, y = -1;
};

QRgb Rgb(Color c) { return qRgb(c.r, c.g, c.b); }

// Every device pixel of the picture, pressed once through the window that
// holds it `top` logical pixels down (under a menu bar): the pixel judged
// must have the colour drawn on that device pixel of the window.
void ExpectJudgedAsDrawn(const Surface& surface, int top) {
    QWidget window;
    window.setFixedSize(surface.Width(), surface.Height() + top);
    Picture1 picture(surface, &window);
    picture.move(0, top);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Judged judged;
    QObject::connect(&picture, &Picture1::pointerDown, &picture, [&judged](const PointerEvent& e, std::int16_t) {
        const SurfacePoint p = SurfacePointOf(e, 400);
        judged = {p.X, p.Y};
    });
    const qreal ratio = window.devicePixelRatioF();
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The window system reports whole device pixels of the window, which Qt
    // divides by the scale.
    const int firstRow = int(std::ceil(top * ratio));
    int mismatches = 0, pressed = 0;
    for (int dy = firstRow; dy < drawn.height(); ++dy) {
        for (int dx = 0; dx < drawn.width(); ++dx) {
            judged = {};
            const QPointF inWindow(dx / ratio, dy / ratio);
            const QPointF local = inWindow - QPointF(0, top);
            QMouseEvent press(QEvent::MouseButtonPress, local, inWindow, picture.mapToGlobal(local), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&picture, &press);
            const auto color = surface.GetPixel(judged.x, judged.y);
            ++pressed;
            if (!color || Rgb(*color) != drawn.pixel(dx, dy)) {
                if (mismatches < 5)
                    ADD_FAILURE() << "device pixel (" << dx << ", " << dy << ") of the window at scale " << ratio
                                  << " is judged on surface pixel (" << judged.x << ", " << judged.y << ")";
                ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << pressed << " device pixels, the picture " << top << " pixels down";
}

TEST(PressScale, EveryDevicePixelIsJudgedOnTheSurfacePixelDrawnThere) {
    // One-pixel squares of Black and White: every surface pixel is an edge.
    Surface surface;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) surface.SetPixel(x, y, (x + y) % 2 ? colors::Black : colors::White);
    // At the top of its window, and under a menu bar whose height times the
    // scale need not be a whole number of device pixels.
    for (int top : {0, 21, 22}) ExpectJudgedAsDrawn(surface, top);
}

}  // namespace
}  // namespace ordelin::test

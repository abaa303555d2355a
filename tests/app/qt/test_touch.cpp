// Fingers and pens on the window: Qt's touch and tablet events reach the
// shell as pointer events, over the cells as well as over the surface.

#include <gtest/gtest.h>

#include <optional>

#include <QPointingDevice>
#include <QStyleHints>
#include <QTabletEvent>
#include <QTest>

#include "AppTestSupport.h"
#include "app/qt/Picture1.h"
#include "practice/Color.h"

namespace ordelin::test {
namespace {

// The window on the practice data set, at the group cells, and a touch
// screen.
class Touch : public ::testing::Test {
protected:
    struct PracticeFolder : ProgramFolder {
        PracticeFolder() { Add("KanjiDataXP.txt"); }
    };
    void SetUp() override { ASSERT_TRUE(run.Loaded()); }

    QWidget& picture() { return run.form().picture(); }
    void Tap(QPoint at, int id = 1) {
        QTest::touchEvent(&picture(), screen).press(id, at, &picture());
        QTest::touchEvent(&picture(), screen).release(id, at, &picture());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A White pixel `gap` pixels above the top edge of the horizontal stroke
    // of 十, in the column of kTenStroke1.
    QPoint AboveStroke1(int gap) {
        const Surface& surface = run.session().surface;
        int y = kTenStroke1.y();
        while (surface.GetPixel(kTenStroke1.x(), y - 1) == colors::Black) --y;
        return {kTenStroke1.x(), y - gap};
    }

    PracticeFolder folder;
    RunningForm run{folder};
    QPointingDevice* screen = QTest::createTouchDevice();
};

// A tap on a kanji cell opens the kanji; a second tap 16 pixels off is the
// second of a double tap and judges nothing; a tap later, beside the stroke,
// is given the stroke.
TEST_F(Touch, DoubleTapFromACellAndATapBesideAStroke) {
    run.OpenGroup(1);
    Tap(kTenStroke1);  // kanji cell 1 covers it
    ASSERT_EQ(run.state().Screen, ScreenState::Practice);
    Tap(kTenStroke1 + QPoint(16, 0));
    EXPECT_EQ(run.Caption(), "次の画数 1");
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    Tap(AboveStroke1(8));
    EXPECT_EQ(run.Caption(), "次の画数 2");
}

// While one finger is down, another's taps judge nothing.
TEST_F(Touch, SecondFingerIsNotJudged) {
    run.OpenKanji(1, 1);
    QTest::touchEvent(&picture(), screen).press(1, QPoint(20, 20), &picture());
    QTest::touchEvent(&picture(), screen).stationary(1).press(2, kTenStroke1, &picture());
    EXPECT_EQ(run.Caption(), "次の画数 1");
    QTest::touchEvent(&picture(), screen).release(1, QPoint(20, 20), &picture()).release(2, kTenStroke1, &picture());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    Tap(kTenStroke1, 3);
    EXPECT_EQ(run.Caption(), "次の画数 2");
}

// A pen beside a stroke writes it.
TEST_F(Touch, PenBesideAStroke) {
    run.OpenKanji(1, 1);
    const QPointF at = AboveStroke1(6);
    QTabletEvent press(QEvent::TabletPress, QPointingDevice::primaryPointingDevice(), at, picture().mapToGlobal(at),
                       0.5, 0, 0, 0, 0, 0, Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::sendEvent(&picture(), &press);
    EXPECT_EQ(run.Caption().toStdString(), "次の画数 2");
}

// With なぞって書く, strokes are written: 十's bar with the mouse held down,
// its vertical with a finger, each judged when it comes up; the line being
// written shows over the surface until then. One stopped halfway judges
// nothing.
TEST_F(Touch, StrokesWrittenWithTheMouseAndAFinger) {
    run.form().Item(MenuItem::mnu_Write)->trigger();
    run.OpenKanji(1, 1);
    // Each stroke's two ends, as the judging found them on the glyph.
    const auto ends = [this](int stroke) {
        const RegionMap::Ends& e = run.session().Regions().EndsOf(stroke);
        return std::pair{QPoint(int(e.Start.X), int(e.Start.Y)), QPoint(int(e.End.X), int(e.End.Y))};
    };
    // Whether the trail shows within 3 pixels of `near` (anywhere without one).
    const auto trailShown = [this](std::optional<QPoint> near = std::nullopt) {
        const QImage shown = picture().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb trail = qRgb(colors::Trail.r, colors::Trail.g, colors::Trail.b);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == trail && (!near || (QPoint(x, y) - *near).manhattanLength() <= 6)) return true;
        return false;
    };
    const auto [barStart, barEnd] = ends(1);
    const auto [stemStart, stemEnd] = ends(2);

    // The bar, stopped halfway, then whole.
    const QPoint half = (barStart + barEnd) / 2;
    QTest::mousePress(&picture(), Qt::LeftButton, {}, barStart);
    QTest::mouseMove(&picture(), half);
    EXPECT_TRUE(trailShown(half));
    QTest::mouseRelease(&picture(), Qt::LeftButton, {}, half);
    EXPECT_EQ(run.Caption(), "次の画数 1");
    EXPECT_FALSE(trailShown());
    QTest::mousePress(&picture(), Qt::LeftButton, {}, barStart);
    for (int i = 1; i <= 8; ++i) QTest::mouseMove(&picture(), barStart + (barEnd - barStart) * i / 8);
    QTest::mouseRelease(&picture(), Qt::LeftButton, {}, barEnd);
    EXPECT_EQ(run.Caption(), "次の画数 2");

    // The stem with a detour off the ink, then straight.
    const QPoint detour = (stemStart + stemEnd) / 2 + QPoint(60, 0);
    QTest::touchEvent(&picture(), screen).press(1, stemStart, &picture());
    QTest::touchEvent(&picture(), screen).move(1, detour, &picture());
    QTest::touchEvent(&picture(), screen).release(1, stemEnd, &picture());
    EXPECT_EQ(run.Caption(), "次の画数 2");
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::touchEvent(&picture(), screen).press(1, stemStart, &picture());
    for (int i = 1; i <= 8; ++i)
        QTest::touchEvent(&picture(), screen).move(1, stemStart + (stemEnd - stemStart) * i / 8, &picture());
    QTest::touchEvent(&picture(), screen).release(1, stemEnd, &picture());
    EXPECT_EQ(run.Caption(), "正解 総画数 2");
    EXPECT_FALSE(trailShown());
}

}  // namespace
}  // namespace ordelin::test

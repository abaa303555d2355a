// Fingers and pens on the window: Qt's touch and tablet events reach the
// shell as pointer events, over the cells as well as over the surface.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ordelin::test

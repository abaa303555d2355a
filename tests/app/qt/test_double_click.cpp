// A double click, which Qt hands a widget as a press and then, for the second
// press, a double-click event: the second press after a press that changed
// the screen changes nothing; quick single presses all act.

#include <gtest/gtest.h>

#include <QTest>

#include "AppTestSupport.h"
#include "app/qt/Picture1.h"

namespace ordelin::test {
namespace {

// A double click at `at` in surface pixels, through the window: press,
// release, press, release at once, which Qt pairs by itself.
void DoubleClickAt(RunningForm& run, QPoint at) {
    QTest::mouseDClick(&run.form().picture(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A click that the next one follows at once (QTest spaces its clicks beyond
// the double-click time; the space is taken back).
void QuickClick(RunningForm& run, QPoint at) {
    run.Press(Qt::LeftButton, at);
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
}

// The window on the practice data set, at the group cells.
class DoubleClick : public ::testing::Test {
protected:
    struct PracticeFolder : ProgramFolder {
        PracticeFolder() { Add("KanjiDataXP.txt"); }
    };
    void SetUp() override { ASSERT_TRUE(run.Loaded()); }
    PracticeFolder folder;
    RunningForm run{folder};
};

TEST_F(DoubleClick, OnAKanjiCellOpensTheKanjiAndJudgesNothing) {
    run.OpenGroup(1);
    // Cell 1 of the 2 x 2 grid covers stroke 1 of 十: judged, it would be
    // written and stroke 2 asked for.
    DoubleClickAt(run, kTenStroke1);
    EXPECT_EQ(run.state().Screen, ScreenState::Practice);
    EXPECT_EQ(run.Caption(), "次の画数 1");
    EXPECT_EQ(run.state().CurrentStroke, 1);
    EXPECT_TRUE(run.sounds.played.isEmpty());
}

TEST_F(DoubleClick, OnAGroupCellOpensTheGridAndNoKanji) {
    // Group cell 1 lies over kanji cell 1 (十) of the grid it opens.
    DoubleClickAt(run, run.CellCentre(1));
    EXPECT_EQ(run.state().Screen, ScreenState::KanjiSelect);
    EXPECT_EQ(run.state().SelectedGroup, 1);
    EXPECT_EQ(run.Caption(), "Ordelin");
    EXPECT_EQ(run.CellTexts(), (QStringList{"十", "一", "二"}));
    EXPECT_TRUE(run.OtherMenuEnabled());
}

// Quick presses far enough apart are single presses, each acted on: two
// strokes, and a kanji cell followed by a stroke.
TEST_F(DoubleClick, QuickSinglePressesAllAct) {
    run.OpenKanji(1, 1);
    QuickClick(run, kTenStroke1);
    QuickClick(run, kTenStroke2);
    EXPECT_EQ(run.Caption(), "正解 総画数 2");

    run.Press(Qt::LeftButton, kTenStroke1);  // back to the kanji cells
    QuickClick(run, run.CellCentre(1));
    QuickClick(run, kTenStroke1);
    EXPECT_EQ(run.Caption(), "次の画数 2");
}

}  // namespace
}  // namespace ordelin::test

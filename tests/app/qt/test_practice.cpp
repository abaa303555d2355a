// Whole practices of 十 through mouse presses on the window.

#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>

#include "AppTestSupport.h"
#include "app/qt/Picture1.h"
#include "practice/GlyphFont.h"
#include "select/Navigation.h"
#include "app/qt/Panel.h"

namespace ordelin::test {
namespace {

class Practice : public ::testing::Test {
protected:
    Practice() {
        folder.Add("KanjiDataXP.txt");
        run = std::make_unique<RunningForm>(folder);
    }
    QRgb Shown(QPoint p) { return run->form().picture().Image().pixel(p); }
    // One attempt at 十 with the presses given, from the group or the kanji
    // cells, then back to the kanji cells.
    void Attempt(std::initializer_list<QPoint> presses) {
        if (run->state().Screen == ScreenState::GroupSelect) run->OpenGroup(1);
        run->Press(Qt::LeftButton, run->CellCentre(1));
        for (QPoint p : presses) run->Press(Qt::LeftButton, p);
        run->Press(Qt::LeftButton, kTenStroke1);
    }

    ProgramFolder folder;
    std::unique_ptr<RunningForm> run;
};

TEST_F(Practice, CompletedKanjiTurnsGreen) {
    run->OpenKanji(1, 1);
    EXPECT_EQ(run->Caption(), "次の画数 1");
    EXPECT_EQ(Shown(kTenStroke1), qRgb(0, 0, 0));

    run->Press(Qt::LeftButton, kTenStroke1);
    EXPECT_EQ(run->Caption(), "次の画数 2");
    EXPECT_EQ(run->state().Screen, ScreenState::Practice);
    EXPECT_EQ(Shown(kTenStroke1), qRgb(0, 255, 0));
    EXPECT_EQ(Shown(kTenStroke2), qRgb(0, 0, 0));
    EXPECT_TRUE(run->sounds.played.isEmpty());

    run->Press(Qt::LeftButton, kTenStroke2);
    EXPECT_EQ(run->Caption(), "正解 総画数 2");
    EXPECT_EQ(run->state().Screen, ScreenState::AttemptOver);
    EXPECT_EQ(Shown(kTenStroke2), qRgb(0, 255, 0));
    EXPECT_EQ(Shown(kTenStroke2End), qRgb(0, 255, 0));
    EXPECT_EQ(run->sounds.played, QStringList{folder.Path() + "seikai.wav"});
    EXPECT_FALSE(run->session().DataFileOpen());

    run->Press(Qt::LeftButton, kTenStroke1);
    EXPECT_EQ(run->state().Screen, ScreenState::KanjiSelect);
    EXPECT_EQ(run->Caption(), "Ordelin");
    EXPECT_EQ(run->CellColor(1), QColor(0, 255, 0));
    EXPECT_EQ(run->CellColor(2), QColor(0, 0, 0));
    // The result colours the kanji only, never the cell's border.
    const QImage cell = run->form().Cells().at(0)->grab().toImage();
    EXPECT_EQ(cell.pixelColor(0, cell.height() / 2), run->form().CellTemplate().palette().color(QPalette::WindowText));
    EXPECT_NE(cell.pixelColor(0, cell.height() / 2), QColor(0, 255, 0));
}

TEST_F(Practice, MistakeTurnsRedThenOrangeWhenPassed) {
    run->OpenKanji(1, 1);
    run->Press(Qt::LeftButton, kTenStroke2);  // stroke 2 while stroke 1 is due
    EXPECT_EQ(run->Caption(), "間違い");
    EXPECT_EQ(run->state().Screen, ScreenState::AttemptOver);
    EXPECT_EQ(Shown(kTenStroke2), qRgb(255, 0, 0));
    EXPECT_EQ(Shown(kTenStroke2End), qRgb(255, 0, 0));
    EXPECT_EQ(Shown(kTenStroke1), qRgb(0, 0, 0));
    EXPECT_EQ(run->sounds.played, QStringList{folder.Path() + "miss.wav"});

    run->Press(Qt::RightButton, kTenStroke1);
    EXPECT_EQ(run->CellColor(1), QColor(255, 0, 0));

    Attempt({kTenStroke1, kTenStroke2});
    EXPECT_EQ(run->CellColor(1), QColor(255, 153, 0));
}

TEST_F(Practice, StrokeBegunAtItsOtherEndIsAWrongStart) {
    run->OpenKanji(1, 1);
    run->Press(Qt::LeftButton, kTenStroke1);
    run->Press(Qt::LeftButton, kTenStroke2End);
    EXPECT_EQ(run->Caption(), "書き始め間違い");
    EXPECT_EQ(Shown(kTenStroke2), qRgb(255, 0, 0));
    EXPECT_EQ(Shown(kTenStroke1), qRgb(0, 255, 0));
    run->Press(Qt::LeftButton, kTenStroke1);
    EXPECT_EQ(run->CellColor(1), QColor(255, 0, 0));
}

TEST_F(Practice, StrictStartJudgingAppliesFromTheNextKanji) {
    // Stroke 1 must be begun left of its seed at x = 100; (300, 165) lies on
    // the same stroke, to the right.
    const QPoint rightEndOfStroke1{300, 165};
    ASSERT_EQ(Shown(rightEndOfStroke1), qRgb(255, 255, 255));
    run->OpenGroup(1);
    run->form().Item(MenuItem::mnu_Judge)->trigger();
    EXPECT_TRUE(run->state().StrictJudging);
    run->Press(Qt::LeftButton, run->CellCentre(1));
    ASSERT_EQ(Shown(rightEndOfStroke1), qRgb(0, 0, 0));
    run->Press(Qt::LeftButton, rightEndOfStroke1);
    EXPECT_EQ(run->Caption(), "書き始め間違い");

    run->Press(Qt::LeftButton, kTenStroke1);  // back to the kanji cells
    run->form().Item(MenuItem::mnu_Judge)->trigger();
    run->Press(Qt::LeftButton, run->CellCentre(1));
    run->Press(Qt::LeftButton, rightEndOfStroke1);
    EXPECT_EQ(run->Caption(), "次の画数 2");
}

TEST_F(Practice, SoundOffPlaysNothing) {
    run->form().Item(MenuItem::mnu_Sound)->trigger();
    EXPECT_FALSE(run->form().Item(MenuItem::mnu_Sound)->isChecked());
    EXPECT_FALSE(run->state().SoundOn);
    Attempt({kTenStroke1, kTenStroke2});
    Attempt({kTenStroke2});
    EXPECT_TRUE(run->sounds.played.isEmpty());
    EXPECT_EQ(run->CellColor(1), QColor(255, 0, 0));

    run->Press(Qt::RightButton, {390, 390});  // to the groups, where the menu opens
    run->form().Item(MenuItem::mnu_Sound)->trigger();
    EXPECT_TRUE(run->form().Item(MenuItem::mnu_Sound)->isChecked());
    EXPECT_TRUE(run->state().SoundOn);
    Attempt({kTenStroke2});
    EXPECT_EQ(run->sounds.played, QStringList{folder.Path() + "miss.wav"});
}

// Every way an attempt ends closes the data set file that the load of the
// kanji opened: a completion, a mistake on another stroke and a wrong start.
// (Closing the window closes it too: see the shutdown test.)
TEST_F(Practice, EveryEndOfAnAttemptClosesTheDataSet) {
    const struct {
        const char* caption;
        std::vector<QPoint> presses;
    } cases[] = {
        {"正解 総画数 2", {kTenStroke1, kTenStroke2}},
        {"間違い", {kTenStroke2}},
        {"書き始め間違い", {kTenStroke1, kTenStroke2End}},
    };
    run->OpenGroup(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        run->Press(Qt::LeftButton, run->CellCentre(1));
        for (std::size_t i = 0; i + 1 < c.presses.size(); ++i) run->Press(Qt::LeftButton, c.presses[i]);
        ASSERT_EQ(run->state().Screen, ScreenState::Practice);
        EXPECT_TRUE(run->session().DataFileOpen());
        run->Press(Qt::LeftButton, c.presses.back());
        ASSERT_EQ(run->Caption().toStdString(), c.caption);
        EXPECT_EQ(run->state().Screen, ScreenState::AttemptOver);
        EXPECT_FALSE(run->session().DataFileOpen());
        run->Press(Qt::LeftButton, kTenStroke1);  // back to the kanji cells
    }
}

// The practice folder with the glyph of 二 damaged in the glyph font.
void DamageTheGlyphOfNi(ProgramFolder& folder, GlyphDamage damage) {
    const unsigned ni = GlyphFont::Open(ORDELIN_GLYPH_FONT_FILE)->GlyphIndex(U'二');
    folder.Add("OrdelinKyokasho.ttf", TrueTypeWithDamagedGlyph(FileBytes(ORDELIN_GLYPH_FONT_FILE), ni, damage));
}

// A kanji whose glyph the font cannot draw, or draws as nothing, is refused
// with a message in Japanese that names the font; the learner is back on the
// kanji cells, the data set file is closed, and the other kanji can be
// practised.
TEST(DamagedGlyph, KanjiIsRefusedAndTheDataSetClosed) {
    for (const GlyphDamage damage : {GlyphDamage::Empty, GlyphDamage::Broken}) {
        SCOPED_TRACE(damage == GlyphDamage::Empty ? "glyph without outline" : "unreadable glyph");
        ProgramFolder folder;
        folder.Add("KanjiDataXP.txt");
        DamageTheGlyphOfNi(folder, damage);
        RunningForm run(folder);
        ASSERT_TRUE(run.Loaded());
        run.OpenKanji(1, 3);

        ASSERT_EQ(run.messages.boxes.size(), 1u);
        const QString text = run.messages.boxes[0].text;
        EXPECT_EQ(run.messages.boxes[0].title, "エラー");
        const QString font = folder.Path() + "OrdelinKyokasho.ttf";
        EXPECT_TRUE(text.startsWith("漢字のフォントを使えません。\nファイル: " + font + "\n")) << text.toStdString();
        EXPECT_EQ(EnglishWordIn(QString(text).remove(font).toStdString()), "") << text.toStdString();
        EXPECT_EQ(run.state().Screen, ScreenState::KanjiSelect);
        EXPECT_EQ(run.CellTexts(), (QStringList{"十", "一", "二"}));
        EXPECT_FALSE(run.session().DataFileOpen());

        run.Press(Qt::LeftButton, run.CellCentre(1));
        EXPECT_EQ(run.Caption(), "次の画数 1");
        EXPECT_TRUE(run.session().DataFileOpen());
    }
}

// The number of files the program holds open.
int OpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Over a long run of attempts that end in every way, the program holds the
// same number of files open as after the first round: the data set file is
// closed whenever an attempt ends, and stays open, one file, only while a
// kanji is practised or was left unfinished (until the next load).
TEST(LongRun, OpenFilesStayFlatOverHundredsOfAttempts) {
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt");
    DamageTheGlyphOfNi(folder, GlyphDamage::Broken);
    RunningForm run(folder);
    ASSERT_TRUE(run.Loaded());
    run.OpenGroup(1);

    const auto attempt = [&run](int kanji, std::initializer_list<QPoint> presses) {
        run.Press(Qt::LeftButton, run.CellCentre(kanji));
        for (QPoint p : presses) run.Press(Qt::LeftButton, p);
    };
    int base = -1;  // not known before the first round
    int attempts = 0;
    const auto ended = [&](const char* how, int open) {
        ++attempts;
        if (base >= 0) EXPECT_EQ(OpenDescriptors(), base + open) << how << ", attempt " << attempts;
        if (run.state().Screen != ScreenState::KanjiSelect) run.Press(Qt::LeftButton, kTenStroke1);
    };
    const auto round = [&] {
        attempt(1, {kTenStroke1, kTenStroke2});
        ended("completion", 0);
        attempt(1, {kTenStroke2});
        ended("mistake", 0);
        attempt(1, {kTenStroke1, kTenStroke2End});
        ended("wrong start", 0);
        attempt(3, {});
        ended("failed load", 0);
        attempt(1, {kTenStroke1});
        run.Press(Qt::RightButton, kTenStroke2);
        ended("back to the kanji cells unfinished", 1);
    };

    // The first round lets Qt open what it opens on first use.
    round();
    base = OpenDescriptors() - 1;  // the unfinished attempt holds the data set open
    while (attempts < 300 && !::testing::Test::HasFailure()) round();
    EXPECT_EQ(attempts, 300);
    EXPECT_EQ(run.messages.boxes.size(), 300u / 5);
}

}  // namespace
}  // namespace ordelin::test

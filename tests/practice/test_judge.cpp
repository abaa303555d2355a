#include <gtest/gtest.h>

#include "Fixtures.h"
#include "data/LineReader.h"
#include "data/RecordLoader.h"

namespace ordelin {
namespace {
using namespace colors;
using test::CountColor;

// Practice of the synthetic glyph (see tests/fixtures/synthetic.txt): stroke 1
// the horizontal bar (region 1), stroke 2 the vertical bar above and below it
// (regions 2 and 3), stroke 3 the dot (region 4), and a piece with no seed.
class SyntheticPractice : public ::testing::Test {
protected:
    void Start(bool strict = false) {
        LineReader reader(test::TestData("synthetic.txt"));
        test::StartPractice(session, ReadKanjiRecord(reader, 1, strict));
        test::DrawSyntheticGlyph(session.surface);
    }
    void Press(double x, double y, std::int16_t button = 1) { session.PressSurface(button, x, y); }
    char Status() const { return session.index.GroupStatus[1][0]; }

    // Pixel counts of each part of the glyph in one colour.
    int Bar(Color c) const { return CountColor(session.surface, c, 50, 190, 349, 209); }
    int Top(Color c) const { return CountColor(session.surface, c, 190, 50, 209, 189); }
    int Bottom(Color c) const { return CountColor(session.surface, c, 190, 210, 209, 349); }
    int Dot(Color c) const { return CountColor(session.surface, c, 300, 60, 340, 100); }

    test::RecordingHost host;
    Session session{host};
};

TEST_F(SyntheticPractice, CorrectRunCompletesWithCaptionsSoundAndResult) {
    Start();
    Press(60, 200);
    EXPECT_EQ(host.Caption(), "次の画数 2");
    EXPECT_EQ(Bar(Green), 300 * 20);
    EXPECT_EQ(Top(Black) + Bottom(Black), 2 * 140 * 20);
    EXPECT_EQ(session.surface.GetPixel(200, 100), Black);  // stroke 2's marker waits for stroke 2

    Press(200.4, 60, 4);  // the middle button writes too
    EXPECT_EQ(host.Caption(), "次の画数 3");
    EXPECT_EQ(Top(Green) + Bottom(Green), 2 * 140 * 20);

    Press(320, 80);
    EXPECT_EQ(host.Caption(), "正解 総画数 3");
    EXPECT_EQ(session.state.Screen, ScreenState::AttemptOver);
    EXPECT_EQ(session.state.CurrentStroke, 3);
    EXPECT_EQ(Dot(Green), 41 * 41);
    EXPECT_EQ(CountColor(session.surface, Blue), 0);
    EXPECT_EQ(CountColor(session.surface, Black), 21 * 21);  // only the seedless piece
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"/opt/ordelin/seikai.wav"}));
    EXPECT_EQ(Status(), '1');
    EXPECT_EQ(session.surface.ForeColor(), Black);
    EXPECT_EQ(host.backClicks, (std::vector<int>{1, 4, 1}));
}

TEST_F(SyntheticPractice, PressOnAnotherStrokeIsAMistake) {
    Start();
    Press(320, 80);
    EXPECT_EQ(host.Caption(), "間違い");
    EXPECT_EQ(Dot(Red), 41 * 41);
    EXPECT_EQ(Bar(Black), 300 * 20);  // the due stroke stays Black
    EXPECT_EQ(session.state.CurrentStroke, 3);
    EXPECT_EQ(session.state.Screen, ScreenState::AttemptOver);
    EXPECT_EQ(Status(), '2');
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"/opt/ordelin/miss.wav"}));
    EXPECT_EQ(CountColor(session.surface, Blue), 0);
}

TEST_F(SyntheticPractice, PressOnALaterRegionOfTheDueStrokeIsAWrongStart) {
    Start();
    Press(60, 200);
    Press(200, 330);  // region 3, while stroke 2 begins at region 2
    EXPECT_EQ(host.Caption(), "書き始め間違い");
    EXPECT_EQ(Top(Red) + Bottom(Red), 2 * 140 * 20);
    EXPECT_EQ(session.surface.GetPixel(200, 100), Red);  // stroke 2's marker
    EXPECT_EQ(Bar(Green), 300 * 20);
    EXPECT_EQ(Status(), '2');
}

TEST_F(SyntheticPractice, SeparatorsInsideTheRedStrokeFollowTheProbes) {
    // Both separators lie in the bar. Their start and middle read Red after a
    // mistake on it; a record without markers leaves them Red, one with
    // markers draws them Black again unless the four-fifths probe reads Red
    // (here it falls on White at (319, 304)).
    for (bool withMarkers : {true, false}) {
        Start();
        if (!withMarkers) {
            session.record.MarkerCount = 0;
            session.record.Markers.clear();
        }
        session.state.CurrentStroke = 2;  // as if stroke 1 were done
        Press(60, 200);
        EXPECT_EQ(host.Caption(), "間違い");
        EXPECT_EQ(Bar(Red), withMarkers ? 300 * 20 - 2 * 20 : 300 * 20);
        EXPECT_EQ(CountColor(session.surface, Black, 190, 190, 209, 190), withMarkers ? 20 : 0);
        EXPECT_EQ(Top(Black) + Bottom(Black), 2 * 140 * 20);  // the vertical bar is untouched
    }
}

TEST_F(SyntheticPractice, StartCodesPassAtEqualityUnderStrictJudging) {
    // Stroke 1 has code 1 (not right of x = 60), stroke 2 code 2 (not below y = 60).
    Start(true);
    Press(60, 200);  // x equals the seed's
    EXPECT_EQ(host.Caption(), "次の画数 2");
    Press(200, 60.4);  // y beyond the seed's, though it rounds onto it
    EXPECT_EQ(host.Caption(), "書き始め間違い");
    EXPECT_EQ(Status(), '2');
}

TEST_F(SyntheticPractice, StartCodesAreIgnoredWithoutStrictJudging) {
    Start(false);
    Press(349, 209);
    EXPECT_EQ(host.Caption(), "次の画数 2");
}

TEST_F(SyntheticPractice, PressesThatFindNoRegionChangeNothing) {
    Start();
    const auto before = session.surface.Pixels();
    Press(195, 190);  // on a separator: it turns Blue before the fill
    Press(10, 10);    // White
    EXPECT_EQ(session.surface.Pixels(), before);

    Press(70, 310);  // the piece without a seed stays Blue
    EXPECT_EQ(CountColor(session.surface, Blue), 21 * 21);
    EXPECT_EQ(Bar(Black), 300 * 20);  // the separators are Black again
    Press(70, 310);  // a press on Blue does nothing
    EXPECT_EQ(CountColor(session.surface, Blue), 21 * 21);
    EXPECT_TRUE(host.captions.empty());
    EXPECT_EQ(session.state.Screen, ScreenState::Practice);
    EXPECT_EQ(Status(), '0');

    Press(60, 200);  // the practice goes on
    Press(60, 200);  // now Green: nothing
    EXPECT_EQ(host.captions, (std::vector<std::string>{"次の画数 2"}));
}

TEST_F(SyntheticPractice, ResultAfterCompletionDependsOnTheResultBefore) {
    for (auto [before, after] : {std::pair{'0', '1'}, {'1', '1'}, {'2', '3'}, {'3', '1'}}) {
        Start();
        session.index.GroupStatus[1][0] = before;
        Press(60, 200);
        Press(200, 60);
        Press(320, 80);
        EXPECT_EQ(Status(), after) << before;
    }
}

TEST_F(SyntheticPractice, SoundOffIsSilentAndOtherwiseAlike) {
    Start();
    session.state.SoundOn = false;
    Press(320, 80);
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_EQ(host.Caption(), "間違い");
}

TEST_F(SyntheticPractice, NothingIsJudgedOutsidePractice) {
    Start();
    session.state.Screen = ScreenState::AttemptOver;
    Press(60, 200);
    EXPECT_EQ(Bar(Black), 300 * 20);
    EXPECT_TRUE(host.captions.empty());
}

}  // namespace
}  // namespace ordelin

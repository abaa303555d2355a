// The rules of the judging that only some glyph geometries reach, each on a
// record of tests/fixtures/rules.txt made for it (its glyph: DrawRuleGlyph).
// Every test states the pixels that the rule decides.

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "data/GroupIndex.h"
#include "data/LineReader.h"
#include "data/RecordLoader.h"

namespace ordelin {
namespace {
using namespace colors;
using test::CountColor;
using test::RuleGlyph;

class JudgingRules : public ::testing::Test {
protected:
    // Practice of the record at position `glyph` of group 1 of rules.txt.
    void Start(RuleGlyph glyph) {
        const std::string path = test::TestData("rules.txt");
        const GroupIndex index = ReadGroupIndex(path);
        LineReader reader(path);
        test::StartPractice(session, ReadKanjiRecord(reader, index.RecordLine[GroupIndex::Key(1, int(glyph))], false));
        test::DrawRuleGlyph(session.surface, glyph);
    }
    void Press(double x, double y) { session.PressSurface(1, x, y); }
    std::optional<Color> Pixel(long x, long y) const { return session.surface.GetPixel(x, y); }
    int Count(Color c, int x0, int y0, int x1, int y1) const { return CountColor(session.surface, c, x0, y0, x1, y1); }

    test::RecordingHost host;
    Session session{host};
};

// One bar holds the seed of region 2 (stroke 2) at its left end and that of
// region 1 (stroke 1) at its right end: a press anywhere on it fills both, and
// region 1, the lower, is the one pressed.
TEST_F(JudgingRules, LowestSeedWinsWhenOneFillReachesSeveral) {
    Start(RuleGlyph::LowestSeed);
    ASSERT_EQ(session.record.Region(1).X, 280);
    ASSERT_EQ(session.record.Region(2).X, 120);
    Press(120, 200);
    EXPECT_EQ(host.Caption(), "次の画数 2");
    EXPECT_EQ(Count(Green, 100, 190, 299, 209), 200 * 20);
    EXPECT_EQ(session.state.CurrentStroke, 2);
    EXPECT_EQ(session.index.GroupStatus[1], "0");
}

// Stroke 1 is written, each of strokes 1, 2 and 4 has a marker in the middle
// of its bar and stroke 3 one apart from its bar, where no fill reaches, and
// stroke 3 is pressed while stroke 2 is due: the markers of strokes 1 to 3
// turn Red, the written stroke's and the pressed stroke's included; stroke
// 4's waits.
TEST_F(JudgingRules, MistakeTurnsMarkersOfEveryStrokeUpToThePressedOneRed) {
    Start(RuleGlyph::MarkersUpToPressed);
    Press(110, 110);
    ASSERT_EQ(Pixel(200, 110), Green);
    Press(110, 290);
    EXPECT_EQ(host.Caption(), "間違い");
    EXPECT_EQ(session.state.CurrentStroke, 3);

    EXPECT_EQ(Pixel(200, 110), Red);  // stroke 1, written
    EXPECT_EQ(Count(Green, 100, 100, 299, 119), 200 * 20 - 1);
    EXPECT_EQ(Pixel(200, 200), Red);  // stroke 2, due
    EXPECT_EQ(Count(Black, 100, 190, 299, 209), 200 * 20 - 1);
    EXPECT_EQ(Count(Red, 100, 280, 299, 299), 200 * 20);  // stroke 3, pressed
    EXPECT_EQ(Pixel(320, 290), Red);                       // and its marker
    EXPECT_EQ(Pixel(200, 370), Black);  // stroke 4, later
    EXPECT_EQ(Count(Black, 100, 360, 299, 379), 200 * 20);
}

// A wrong start on stroke 1 (its island, region 2, pressed first) turns it
// Red, both separators inside it too. Each starts and has its midpoint on
// Red; the four-fifths probe of (125,150)-(126,150) is (200.8, 240) -> (201,
// 240), in the Red island, so it keeps its colour; that of
// (150,120)-(151,120) is (240.8, 192) -> (241, 192), on White, so it is drawn
// Black. Without markers the probe is never read and both stay Red.
TEST_F(JudgingRules, SeparatorStartingOnRedKeepsItsColorWhileTheFourFifthsProbeReadsRed) {
    for (const bool withMarkers : {true, false}) {
        SCOPED_TRACE(withMarkers ? "with markers" : "without markers");
        Start(RuleGlyph::FourFifthsProbe);
        if (!withMarkers) {
            session.record.MarkerCount = 0;
            session.record.Markers.clear();
        }
        Press(210, 240);
        EXPECT_EQ(host.Caption(), "書き始め間違い");
        EXPECT_EQ(Pixel(200, 240), White);
        EXPECT_EQ(Count(Red, 201, 225, 230, 260), 30 * 36);

        EXPECT_EQ(Pixel(125, 150), Red);
        EXPECT_EQ(Pixel(126, 150), Red);
        const Color second = withMarkers ? Black : Red;
        EXPECT_EQ(Pixel(150, 120), second);
        EXPECT_EQ(Pixel(151, 120), second);
        EXPECT_EQ(Count(Red, 100, 100, 160, 180), 61 * 81 - (withMarkers ? 2 : 0));
        EXPECT_EQ(Count(Black, 300, 300, 380, 320), 81 * 21);  // stroke 2 untouched
    }
}

// The separator (100,100)-(103,101) cuts the bar into stroke 1 above and
// stroke 2 below, through the pixels (100,100), (101,100), (101,101),
// (102,101), (103,101). Its midpoint (101.5, 100.5) rounds, halves to even,
// to (102, 100): not on the line but in stroke 1, Black. So after a mistake
// on stroke 2 the separator, Red with the stroke, is drawn Black. Rounding
// halves up, down or towards zero would read a pixel of the line itself.
TEST_F(JudgingRules, MidpointProbeRoundsHalvesToEven) {
    Start(RuleGlyph::MidpointHalfEven);
    Press(101, 130);
    EXPECT_EQ(host.Caption(), "間違い");
    EXPECT_EQ(Pixel(102, 100), Black);
    for (const auto& [x, y] : {std::pair{100, 100}, {101, 100}, {101, 101}, {102, 101}, {103, 101}})
        EXPECT_EQ(Pixel(x, y), Black) << x << "," << y;
    EXPECT_EQ(Count(Red, 100, 102, 103, 150), 4 * 49);
    EXPECT_EQ(Count(Red, 100, 101, 100, 101), 1);  // under the line's left end
    EXPECT_EQ(CountColor(session.surface, Red), 4 * 49 + 1);
}

// Stroke 1 is two regions cut at x = 200; its second region touches stroke 2
// through one pixel, which is stroke 1's marker. Painted Green before the
// fills, the marker keeps the fill of region 2 from running into stroke 2.
TEST_F(JudgingRules, CorrectStrokePaintsItsMarkersGreenBeforeItsFills) {
    Start(RuleGlyph::MarkerBlocksFill);
    Press(110, 110);
    EXPECT_EQ(host.Caption(), "次の画数 2");
    EXPECT_EQ(Pixel(250, 120), Green);
    EXPECT_EQ(Count(Green, 100, 100, 300, 119), 201 * 20);
    EXPECT_EQ(Count(Black, 201, 121, 300, 140), 100 * 20);
    EXPECT_EQ(CountColor(session.surface, Blue), 0);

    Press(290, 130);
    EXPECT_EQ(host.Caption(), "正解 総画数 2");
    EXPECT_EQ(Count(Green, 201, 121, 300, 140), 100 * 20);
}

}  // namespace
}  // namespace ordelin

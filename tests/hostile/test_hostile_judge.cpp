// Hostile records at the judging, and faults of the data set file during a
// run. The judging is given records that the loader would refuse (counts out
// of step with their arrays, points off the surface) and must neither throw
// nor paint outside the surface; a data set file that goes away or turns bad
// after start-up is refused with a message and the learner's results stay.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "Fixtures.h"
#include "data/DataSetError.h"
#include "data/LineReader.h"
#include "data/RecordLoader.h"
#include "practice/GlyphFont.h"

namespace ordelin {
namespace {
using namespace colors;
using test::CountColor;

bool OnlyJudgingColors(const Surface& surface) {
    for (const std::uint32_t p : surface.Pixels())
        if (p != White.Rgb() && p != Black.Rgb() && p != Blue.Rgb() && p != Green.Rgb() && p != Red.Rgb()) return false;
    return true;
}

// The synthetic glyph of tests/fixtures/synthetic.txt on the surface, its record
// changed by each case: stroke 1 the bar (region 1), stroke 2 above and below
// it (regions 2, 3), stroke 3 the dot (region 4), and a piece with no seed.
class HostileRecord : public ::testing::Test {
protected:
    void Start(const std::function<void(KanjiRecord&)>& change) {
        LineReader reader(test::TestData("synthetic.txt"));
        test::StartPractice(session, ReadKanjiRecord(reader, 1, true));
        change(session.record);
        test::DrawSyntheticGlyph(session.surface);
    }
    // A press that must leave the surface in the judging's colours, drawn
    // with Black at rest.
    void Press(double x, double y) {
        ASSERT_NO_THROW(session.PressSurface(1, x, y));
        EXPECT_EQ(session.surface.ForeColor(), Black);
        EXPECT_TRUE(OnlyJudgingColors(session.surface));
    }
    test::RecordingHost host;
    Session session{host};
};

// Records out of the format, given to the judging directly, and what a press
// on the bar (the first region of stroke 1) then does. Region or stroke
// numbers without an entry read as seeds off the surface and strokes of no
// region: a press may then be judged a mistake that paints nothing Red, or
// leave its piece Blue, but never reaches outside the record or the surface.
TEST_F(HostileRecord, PressesOnRecordsTheLoaderRefusesEndSoundly) {
    const auto noStrokes = [](std::int16_t count) {
        return [count](KanjiRecord& r) {
            r.StrokeCount = count;
            r.StrokeRegions.clear();
            r.StrokeFirstRegion.clear();
            r.StrokeStartDir.clear();
        };
    };
    const auto noRegions = [](std::int16_t count) {
        return [count](KanjiRecord& r) {
            r.RegionCount = count;
            r.Regions.clear();
        };
    };
    // The bar left Blue but for the 40 pixels of the two separators on its
    // edges, drawn Black again.
    constexpr int kBarOff = 300 * 20 - 40;
    const struct {
        const char* name;
        std::function<void(KanjiRecord&)> change;
        const char* caption;  // "" when the press changes no caption
        ScreenState screen;
        char status;
        int blueBar;  // Blue pixels left on the bar
    } cases[] = {
        // No stroke is due: the pressed region belongs to no stroke, a mistake
        // that paints nothing Red.
        {"stroke count 0", noStrokes(0), "間違い", ScreenState::AttemptOver, '2', kBarOff},
        {"stroke count -1", noStrokes(-1), "間違い", ScreenState::AttemptOver, '2', kBarOff},
        {"stroke count 32767, three strokes listed", [](KanjiRecord& r) { r.StrokeCount = 32767; }, "次の画数 2",
         ScreenState::Practice, '0', 0},
        // No region can be found: the pressed piece stays Blue, nothing is judged.
        {"region count 0", noRegions(0), "", ScreenState::Practice, '0', kBarOff},
        {"region count -1", noRegions(-1), "", ScreenState::Practice, '0', kBarOff},
        {"region count 32767, four seeds listed", [](KanjiRecord& r) { r.RegionCount = 32767; }, "次の画数 2",
         ScreenState::Practice, '0', 0},
        // Region counts that do not add up, or are negative: stroke 1 ends at
        // once (its regions run backwards), the bar is left Blue.
        {"region count -3", [](KanjiRecord& r) { r.StrokeRegions = {-3, 2, 1}; ComputeFirstRegions(r); }, "次の画数 2",
         ScreenState::Practice, '0', kBarOff},
        {"region counts adding up to 32767", [](KanjiRecord& r) { r.StrokeRegions = {32765, 1, 1}; ComputeFirstRegions(r); },
         "次の画数 2", ScreenState::Practice, '0', 0},
        {"first regions past the seeds", [](KanjiRecord& r) { r.StrokeFirstRegion = {20000, -5, 0}; }, "書き始め間違い",
         ScreenState::AttemptOver, '2', kBarOff},
        {"start codes out of range", [](KanjiRecord& r) { r.StrokeStartDir = {-32768, 32767, 5}; }, "次の画数 2",
         ScreenState::Practice, '0', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.captions.clear();
        Start(c.change);
        Press(60, 200);
        EXPECT_EQ(host.Caption(), c.caption);
        EXPECT_EQ(session.state.Screen, c.screen);
        EXPECT_EQ(session.index.GroupStatus[1][0], c.status);
        EXPECT_EQ(CountColor(session.surface, Blue, 50, 190, 349, 209), c.blueBar);
        Press(70, 310);  // and any press after it stays within the surface's colours
    }
}

// With 32,767 regions, "no region" is 32,768, past 16 bits: a press on a
// piece without a seed must still count as no region, not as a mistake.
TEST_F(HostileRecord, PressWithoutSeedIsNoRegionAt32767Regions) {
    test::TempDir dir;
    std::string xs = "60", ys = "200";
    for (int r = 2; r <= 32767; ++r) xs += ",0", ys += ",0";  // seeds on White
    const auto path = dir.Write("many.txt", test::DataSetBytes({"1", "土,1,32767,1,0", "399,399,399,399", xs, ys, "32767", "0", ""}));
    Start([&](KanjiRecord& r) {
        LineReader reader(path);
        r = ReadKanjiRecord(reader, 1, false);
    });
    Press(70, 310);
    EXPECT_EQ(session.state.Screen, ScreenState::Practice);
    EXPECT_TRUE(host.captions.empty());
    EXPECT_EQ(CountColor(session.surface, Blue, 60, 300, 80, 320), 21 * 21);
    Press(60, 200);
    EXPECT_EQ(host.Caption(), "正解 総画数 1");
}

// Markers, seeds and separators off the surface change no pixel of it: a
// point just past an edge must not wrap round to the next or previous row.
TEST_F(HostileRecord, PointsOffTheSurfaceAreNeverPainted) {
    Start([](KanjiRecord& r) {
        r.Markers = {{1, 400, 195}, {1, -1, 195}, {1, 60, -1}, {1, 60, 400}, {1, -32768, 32767}, {2, 32767, -32768}};
        r.MarkerCount = std::int16_t(r.Markers.size());
        r.Regions.push_back({-1, 0});
        r.Regions.push_back({400, 399});
        r.RegionCount = std::int16_t(r.Regions.size());
        r.StrokeRegions.back() += 2;  // the dot owns the two seeds off the surface
        ComputeFirstRegions(r);
        r.Separators.push_back({-32768, 5, 32767, 5});     // across the top, far past both edges
        r.Separators.push_back({399, -32768, 399, -1});    // above the surface only
        r.SeparatorCount = std::int16_t(r.Separators.size());
    });
    Press(60, 200);  // stroke 1, whose markers all lie off the surface
    EXPECT_EQ(host.Caption(), "次の画数 2");
    EXPECT_EQ(CountColor(session.surface, Green), 300 * 20);
    for (const auto& [x, y] : {std::pair{0, 196}, {399, 194}, {60, 399}, {60, 0}, {0, 0}, {399, 399}})
        EXPECT_EQ(session.surface.GetPixel(x, y), White) << x << "," << y;
    Press(200, 60);
    Press(320, 80);  // the dot: its seeds off the surface are never found
    EXPECT_EQ(host.Caption(), "正解 総画数 3");
    // Left Black: the seedless piece and the separator across the top, whose
    // start lies off the surface and so never reads Green.
    EXPECT_EQ(CountColor(session.surface, Black), 21 * 21 + 400);
    EXPECT_EQ(CountColor(session.surface, Black, 0, 5, 399, 5), 400);
    EXPECT_EQ(CountColor(session.surface, Blue), 0);
    session.state.Screen = ScreenState::Practice;
    Press(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity());
    Press(-1e300, 1e300);
    Press(399.5, -0.5);
}

// A data set file that goes away or turns bad after the index was built:
// the switch of data set (a new build) and the choice of a kanji are refused
// with the file's name, and the results of the run stay as they were.
TEST(DataSetFaults, FileGoneOrBadAfterStartUpKeepsTheResults) {
    const auto font = GlyphFont::Open(ORDELIN_GLYPH_FONT);
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::function<void(const std::string&)> fault;
        const char* reason;
        const char* japanese;
    } cases[] = {
        {"deleted", [](const std::string& p) { fs::remove(p); }, "cannot open the file", "ファイルを開けません（ファイルがありません）"},
        {"replaced by a folder", [](const std::string& p) { fs::remove(p); fs::create_directory(p); }, "cannot read the file",
         "ファイルを読めません（ファイルではなくフォルダーです）"},
        {"cut after the first marker line", [](const std::string& p) { fs::resize_file(p, 3 + 12 + 11); }, "the file ends",
         "ファイルが終わっています"},
        {"overwritten with junk", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "\x01\x02\r\n\xff"; },
         "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::RecordingHost host;
        Session session(host, font.get());
        session.state.DataFile = dir.Write("KanjiDataXP.txt", test::DataSetBytes({"1", "十,2,3,2,1", "2,200,185",
            "190,185,210,185", "190,215,210,215", "60,200,200", "200,60,330", "1,2", "1,2", "",
            "1", "一,1,1,1,0", "1,1,1,1", "100", "100", "1", "0", ""}));
        session.BuildIndex();
        session.LoadKanji(102);
        session.index.SetStatus(1, 1, KanjiStatus::Failed);
        session.index.SetStatus(1, 2, KanjiStatus::Passed);
        session.CloseDataFile();
        const auto picture = session.surface.Pixels();

        c.fault(session.state.DataFile);
        for (const auto& attempt : {std::function<void()>([&] { session.BuildIndex(); }),
                                    std::function<void()>([&] { session.LoadKanji(101); })}) {
            try {
                attempt();
                ADD_FAILURE() << "accepted";
            } catch (const DataSetError& e) {
                EXPECT_EQ(e.File(), session.state.DataFile);
                EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
                EXPECT_NE(e.JapaneseReason().find(c.japanese), std::string::npos) << e.JapaneseReason();
                EXPECT_EQ(test::ProblemOfJapaneseMessage(e), "");
            }
            EXPECT_EQ(session.index.GroupStatus[1], "21");
            EXPECT_EQ(session.index.GroupKanji[1], U"十一");
            EXPECT_EQ(session.record.Glyph, "一");
            EXPECT_EQ(session.surface.Pixels(), picture);
            EXPECT_FALSE(session.DataFileOpen());
        }
    }
}

}  // namespace
}  // namespace ordelin

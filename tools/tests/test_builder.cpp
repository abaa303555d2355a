// Pieces of the data set builder, and whole plans of small made-up glyphs
// replayed through the judging.

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "data/GroupIndex.h"
#include "data/LineReader.h"
#include "data/RecordLoader.h"
#include "databuilder/CheckTargets.h"
#include "databuilder/Plan.h"
#include "databuilder/RecordText.h"
#include "databuilder/Replay.h"
#include "databuilder/StartPresses.h"

namespace ordelin::dataset {
namespace {

TEST(LinePixels, MatchesTheSurfacesLineInBothDirections) {
    const int cases[][4] = {{10, 10, 10, 10}, {5, 7, 30, 7},  {5, 7, 5, 40},   {0, 0, 17, 5},  {17, 5, 0, 0},
                            {3, 40, 20, 2},   {20, 2, 3, 40}, {100, 100, 130, 131}, {50, 60, 41, 61}, {0, 0, 7, 7}};
    for (const auto& c : cases) {
        Surface s(200, 200);
        s.SetForeColor(colors::Black);
        s.Line(c[0], c[1], c[2], c[3]);
        Surface mine(200, 200);
        for (Pixel p : LinePixels(c[0], c[1], c[2], c[3])) mine.SetPixel(p.x, p.y, colors::Black);
        EXPECT_EQ(s.Pixels(), mine.Pixels()) << c[0] << "," << c[1] << " - " << c[2] << "," << c[3];
        const auto px = LinePixels(c[0], c[1], c[2], c[3]);
        EXPECT_EQ(px.front(), (Pixel{c[0], c[1]}));
        EXPECT_EQ(px.back(), (Pixel{c[2], c[3]}));
    }
}

TEST(StartDirection, FollowsTheFirstPartOfTheMedian) {
    struct Case {
        std::vector<Point> median;
        int code;
    };
    const Case cases[] = {
        {{{50, 200}, {350, 200}}, 1},             // left to right: press at or left of the seed
        {{{200, 50}, {200, 350}}, 2},             // downwards
        {{{300, 100}, {100, 120}}, 3},            // right to left
        {{{200, 300}, {210, 100}}, 4},            // upwards
        {{{100, 100}, {105, 104}, {300, 110}}, 1},  // a short hook at the start is passed over
        {{{100, 100}}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StartDirection(c.median), c.code);
}

Mask Rect(int x0, int y0, int x1, int y1) {
    Mask m(kPixels, 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) m[Index(x, y)] = 1;
    return m;
}

KanjiShape Shape(std::vector<Mask> strokes, std::vector<std::vector<Point>> medians) {
    KanjiShape s;
    s.glyph = "十";
    s.glyphMask.assign(kPixels, 0);
    for (const Mask& m : strokes)
        for (int p = 0; p < kPixels; ++p) s.glyphMask[p] |= m[p];
    s.strokeMasks = std::move(strokes);
    s.medians = std::move(medians);
    return s;
}

// `session` practising `plan` on the glyph of `shape`, stroke 1 due.
void Practise(Session& session, const KanjiShape& shape, const Plan& plan) {
    session.record = plan.record;
    session.surface.Clear();
    for (int p = 0; p < kPixels; ++p)
        if (shape.glyphMask[p]) session.surface.SetPixel(p % kSize, p / kSize, colors::Black);
    session.state.Screen = ScreenState::Practice;
    session.state.CurrentStroke = 1;
}

ReplayResult ReplayPlan(const KanjiShape& shape, const Plan& plan) {
    QuietHost host;
    Session session(host);
    Practise(session, shape, plan);
    return Replay(session, host, &plan.owner, {});
}

TEST(MakePlan, CrossIsExactAndMistakesPaintOnlyThePressedStroke) {
    // Horizontal bar, then a vertical bar crossing it: the vertical one falls
    // into two pieces, its top piece first.
    const KanjiShape shape = Shape({Rect(50, 190, 349, 209), Rect(190, 50, 209, 349)},
                                   {{{50, 200}, {349, 200}}, {{200, 50}, {200, 349}}});
    const Plan plan = MakePlan(shape);
    ASSERT_EQ(plan.record.StrokeCount, 2);
    EXPECT_EQ(plan.record.RegionsOf(1), 1);
    EXPECT_EQ(plan.record.RegionsOf(2), 2);
    EXPECT_LT(plan.record.Region(2).Y, 190);  // the top piece is where stroke 2 begins
    EXPECT_EQ(plan.record.StrokeStartDir, (std::vector<std::int16_t>{1, 2}));
    const ReplayResult r = ReplayPlan(shape, plan);
    EXPECT_TRUE(r.Ok()) << (r.failures.empty() ? "" : r.failures.front());
    EXPECT_TRUE(r.Exact());
    EXPECT_EQ(r.minPressedRed, 1.0);
    EXPECT_EQ(r.mistakesTried, 2);  // stroke 2 while 1 is due; stroke 2's lower piece
}

TEST(MakePlan, StrokeStartingInAJunctionGetsAFirstRegionBigEnoughToPress) {
    // Stroke 2 sets off two pixels left of stroke 1, which cuts those two
    // columns (32 pixels) off the rest of it.
    const KanjiShape shape = Shape({Rect(100, 100, 115, 300), Rect(98, 150, 300, 165)},
                                   {{{107, 100}, {107, 300}}, {{98, 157}, {300, 157}}});
    const Plan plan = MakePlan(shape);
    ASSERT_EQ(plan.record.RegionsOf(2), 2);
    EXPECT_GT(plan.record.Region(plan.record.FirstRegionOf(2)).X, 115);  // the long piece comes first
    EXPECT_LT(plan.record.Region(plan.record.FirstRegionOf(2) + 1).X, 100);
    const ReplayResult r = ReplayPlan(shape, plan);
    EXPECT_TRUE(r.Ok()) << (r.failures.empty() ? "" : r.failures.front());
    EXPECT_TRUE(r.Exact());
    for (int size : r.firstRegionSize) EXPECT_GE(size, kMinFirstRegion);
}

TEST(MakePlan, MarkersKeepAnEarlierStrokesFillOutOfTheCutBetweenTwoLaterOnes) {
    // A bar, and below it two blocks side by side: the cut between the blocks
    // (on block 2) meets the bar's cut, so the bar's Green fill runs on into
    // it unless a marker stands between them.
    const KanjiShape shape =
        Shape({Rect(50, 190, 349, 209), Rect(100, 210, 199, 300), Rect(200, 210, 300, 300)},
              {{{50, 200}, {349, 200}}, {{150, 210}, {150, 300}}, {{250, 210}, {250, 300}}});
    const Plan plain = MakePlan(shape);
    EXPECT_EQ(plain.record.MarkerCount, 0);
    const ReplayResult r1 = ReplayPlan(shape, plain);
    EXPECT_TRUE(r1.Ok());
    EXPECT_FALSE(r1.Exact());
    EXPECT_EQ(r1.wrongAfterStroke[0], 91);  // block 2's cut, Green too early

    PlanOptions options;
    options.markers = true;
    const Plan marked = MakePlan(shape, options);
    EXPECT_GE(marked.record.MarkerCount, 1);
    for (const Marker& m : marked.record.Markers) EXPECT_EQ(m.Stroke, 1);
    const ReplayResult r2 = ReplayPlan(shape, marked);
    EXPECT_TRUE(r2.Ok()) << (r2.failures.empty() ? "" : r2.failures.front());
    EXPECT_TRUE(r2.Exact());
    EXPECT_GE(r2.minPressedRed, 0.98);
}

// A stroke drawn with a round pen of `radius` pixels along `median`.
Mask Pen(const std::vector<Point>& median, double radius) {
    Mask m(kPixels, 0);
    const double length = MedianLength(median);
    for (double a = 0; a <= length; a += 0.5) {
        const Point c = PointAlong(median, a);
        for (int y = int(c.y - radius) - 1; y <= int(c.y + radius) + 1; ++y)
            for (int x = int(c.x - radius) - 1; x <= int(c.x + radius) + 1; ++x)
                if (Inside(x, y) && std::hypot(x - c.x, y - c.y) <= radius) m[Index(x, y)] = 1;
    }
    return m;
}

TEST(MakePlan, JunctionPlanLeavesALaterStrokeRoomForTheCutsOfTwoEarlierOnes) {
    // Two short bars end in a long one below them, their round ends inside
    // it: each end's cut is a U of cut pixels, more than a short bar may keep
    // once the record has markers. Moving the first U whole to the long bar
    // leaves it no room for the second; moving the fewest pixels first does.
    const std::vector<std::vector<Point>> medians = {
        {{130, 175}, {130, 205}}, {{190, 175}, {190, 205}}, {{100, 210}, {220, 210}}};
    const KanjiShape shape = Shape({Pen(medians[0], 8), Pen(medians[1], 8), Pen(medians[2], 8)}, medians);
    PlanOptions options;
    options.markers = true;
    const ReplayResult whole = ReplayPlan(shape, MakePlan(shape, options));
    EXPECT_LT(whole.pressedRed[1], 0.98);

    options.junctionMarkers = true;
    const ReplayResult r = ReplayPlan(shape, MakePlan(shape, options));
    EXPECT_TRUE(r.Ok()) << (r.failures.empty() ? "" : r.failures.front());
    EXPECT_TRUE(r.Exact());
    for (double red : r.pressedRed) EXPECT_GE(red, 0.98);
}

// A learner presses each stroke along its median, with the strokes before it
// written: 12 px in and 1/8 along must be correct with strict start judging,
// 7/8 along a mistake, whatever the stroke's shape; a press 1/8 along but a
// little off the centre line is correct too.
TEST(MakePlan, StartWindowTakesTheHeadOfEveryStrokeAndNotItsTail) {
    struct Case {
        const char* what;
        std::vector<std::vector<Point>> medians;
    };
    const Case cases[] = {
        {"a long bar", {{{40, 200}, {360, 200}}}},
        {"a bar rising slightly", {{{40, 210}, {360, 196}}}},
        {"a turn back (夕's second stroke)", {{{120, 100}, {300, 100}, {260, 200}, {120, 330}}}},
        {"a vertical with a hook at its foot", {{{200, 50}, {200, 330}, {165, 305}}}},
        {"a dot", {{{200, 200}, {210, 212}}}},
        {"a cross, the vertical written last", {{{50, 200}, {350, 200}}, {{200, 60}, {200, 350}}}},
        {"a bar starting just before a crossing", {{{107, 60}, {107, 340}}, {{88, 200}, {390, 200}}}},
        {"a frame's corner stroke starting on the first", {{{100, 100}, {100, 300}}, {{100, 100}, {300, 100}, {300, 300}}}},
    };
    for (const Case& c : cases) {
        std::vector<Mask> strokes;
        for (const auto& m : c.medians) strokes.push_back(Pen(m, 9));
        const KanjiShape shape = Shape(strokes, c.medians);
        const Plan plan = MakePlan(shape);
        QuietHost host;
        Session session(host);
        Practise(session, shape, plan);
        const AppState start = session.state;
        const Surface glyph = session.surface;
        ReplayOptions options;
        options.keepSnapshots = true;
        const ReplayResult r = Replay(session, host, &plan.owner, options);
        ASSERT_TRUE(r.Ok()) << c.what << ": " << r.failures.front();
        session.surface = glyph;
        session.state = start;
        const StartPressFigures f = PressAlongMedians(session, host, r.snapshots, c.medians);
        const int n = int(c.medians.size());
        EXPECT_EQ(f.at12Correct, n) << c.what;
        EXPECT_EQ(f.earlyCorrect, n) << c.what;
        EXPECT_EQ(f.lateMistake, n) << c.what;
        EXPECT_EQ(f.completedEarly, 1) << c.what;
        EXPECT_EQ(f.earlyCorrectLenient, n) << c.what;
        EXPECT_TRUE(f.inverted.empty()) << c.what;
        for (auto code : plan.record.StrokeStartDir) EXPECT_NE(code, 0) << c.what;
        // A press a little off the centre line, 1/8 along, is taken too.
        for (int st = 1; st <= n; ++st) {
            const auto& m = c.medians[std::size_t(st - 1)];
            const Point at = PointAlong(m, MedianLength(m) / 8);
            for (const auto& [dx, dy] : {std::pair{-4, -4}, {-4, 4}, {4, -4}, {4, 4}}) {
                session.surface = r.snapshots[std::size_t(st - 1)];
                session.state = start;
                session.state.CurrentStroke = std::int16_t(st);
                host.caption.clear();
                session.PressSurface(1, at.x + dx, at.y + dy);
                EXPECT_NE(host.caption.find(st == n ? "正解" : "次の画数"), std::string::npos)
                    << c.what << ", stroke " << st << " pressed at " << at.x + dx << ", " << at.y + dy;
            }
        }
    }
}

TEST(MakePlan, SingleStrokeStillHasOneSeparator) {
    const KanjiShape shape = Shape({Rect(50, 190, 349, 209)}, {{{50, 200}, {349, 200}}});
    const Plan plan = MakePlan(shape);
    EXPECT_EQ(plan.record.SeparatorCount, 1);
    const ReplayResult r = ReplayPlan(shape, plan);
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(r.Exact());
}

TEST(CoverWithLines, CoversEveryPixelAndStaysOnIt) {
    // An L-shaped band one pixel wide with a diagonal step.
    Mask allowed(kPixels, 0), stroke(kPixels, 0);
    std::vector<int> pixels;
    auto add = [&](int x, int y) {
        allowed[Index(x, y)] = stroke[Index(x, y)] = 1;
        pixels.push_back(Index(x, y));
    };
    for (int x = 10; x <= 60; ++x) add(x, 20);
    for (int y = 21; y <= 70; ++y) add(60, y);
    for (int i = 1; i <= 10; ++i) {
        add(60 + i, 70 + i - 1);
        add(60 + i, 70 + i);
    }
    const auto lines = CoverWithLines(pixels, allowed, stroke);
    Mask covered(kPixels, 0);
    for (const Separator& s : lines)
        for (Pixel p : LinePixels(s.X1, s.Y1, s.X2, s.Y2)) {
            EXPECT_TRUE(allowed[Index(p.x, p.y)]);
            covered[Index(p.x, p.y)] = 1;
        }
    for (int p : pixels) EXPECT_TRUE(covered[p]);
    EXPECT_LE(lines.size(), 4u);  // two long straight runs and the staircase
}

TEST(RecordBytes, ReadsBackThroughTheProgramsReaders) {
    KanjiRecord r;
    r.Glyph = "十";
    r.Separators = {{190, 185, 210, 185}, {190, 215, 210, 215}};
    r.Regions = {{60, 200}, {200, 60}, {200, 330}};
    r.StrokeRegions = {1, 2};
    r.StrokeStartDir = {1, 2};
    r.Markers = {{2, 200, 185}};
    const std::string bytes = RecordBytes(3, r) + RecordBytes(3, r);
    EXPECT_EQ(bytes.substr(0, 3), "3\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() / 2), RecordBytes(3, r));
    EXPECT_EQ(bytes.substr(bytes.size() / 2 - 12), "1,2\r\n1,2\r\n\r\n" + RecordBytes(3, r));

    const auto path = std::filesystem::temp_directory_path() / "ordelin-recordbytes-test.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    const GroupIndex index = ReadGroupIndex(path.string());
    EXPECT_EQ(index.GroupSize[3], 2);
    EXPECT_EQ(index.RecordLine[302], 11);
    const KanjiRecord back = [&] {
        LineReader reader(path.string());  // closed before the removal, which Windows refuses for an open file
        return ReadKanjiRecord(reader, 11, true);
    }();
    std::filesystem::remove(path);
    EXPECT_EQ(back.Glyph, "十");
    EXPECT_EQ(back.SeparatorCount, 2);
    EXPECT_EQ(back.RegionCount, 3);
    EXPECT_EQ(back.MarkerCount, 1);
    EXPECT_EQ(back.Region(3).Y, 330);
    EXPECT_EQ(back.StrokeStartDir[1], 2);
    EXPECT_EQ(back.Markers[0].X, 200);
}

TEST(MissedTargets, NamesEachTargetTheFiguresMiss) {
    CheckTargets targets;
    EXPECT_TRUE(targets.Take("--min-start-eighth", "97"));
    EXPECT_TRUE(targets.Take("--max-inverted", "0"));
    EXPECT_TRUE(targets.Take("--min-red", "98"));
    EXPECT_FALSE(targets.Take("--data", "x"));
    EXPECT_THROW(targets.Take("--min-red", "98x"), std::invalid_argument);

    CheckFigures f;
    f.presses.kanji = 1;
    f.presses.strokes = 200;
    f.presses.earlyCorrect = 194;  // 97 % exactly: met
    f.withTruth = 1;
    f.minPressedRed = 0.985;
    EXPECT_TRUE(MissedTargets(targets, f).empty());

    f.presses.earlyCorrect = 193;
    f.presses.inverted = {"夕 2"};
    f.minPressedRed = 0.975;
    EXPECT_EQ(MissedTargets(targets, f).size(), 3u);

    // Without medians the press figures are not measured: a target on them fails.
    CheckFigures unmeasured;
    unmeasured.withTruth = 1;
    const auto missed = MissedTargets(targets, unmeasured);
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_NE(missed[0].find("--medians"), std::string::npos);
}

}  // namespace
}  // namespace ordelin::dataset

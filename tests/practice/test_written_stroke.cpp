// Strokes written along a line rather than pressed, judged on the ink of the
// shipped data set and glyph font, along the centre lines the data set was
// built from (KanjiVG's medians, in surface pixels).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "data/Items.h"
#include "practice/GlyphFont.h"
#include "practice/Session.h"

namespace ordelin {
namespace {
using namespace colors;

// The medians of `kanji`'s strokes, stroke 1 first.
std::vector<std::vector<PathPoint>> MediansOf(const std::string& kanji) {
    std::ifstream in(ORDELIN_MEDIANS);
    std::vector<std::vector<PathPoint>> strokes;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string glyph, stroke, point;
        std::getline(fields, glyph, '\t');
        if (glyph != kanji) continue;
        std::getline(fields, stroke, '\t');
        std::vector<PathPoint>& path = strokes.emplace_back();
        while (fields >> point) {
            const auto comma = point.find(',');
            path.push_back({std::stod(point.substr(0, comma)), std::stod(point.substr(comma + 1))});
        }
    }
    return strokes;
}

// What a stroke is written as.
enum class Way { Exact, Reversed, Half, Scribble };

std::vector<PathPoint> Written(std::vector<PathPoint> median, Way way) {
    switch (way) {
    case Way::Exact: break;
    case Way::Reversed: std::reverse(median.begin(), median.end()); break;
    case Way::Half: median.resize(median.size() / 2); break;
    case Way::Scribble: {
        // Back and forth over the first fifth of the line.
        const std::vector<PathPoint> head(median.begin(), median.begin() + long(std::max<std::size_t>(2, median.size() / 5)));
        median.clear();
        for (int i = 0; i < 3; ++i) {
            median.insert(median.end(), head.begin(), head.end());
            median.insert(median.end(), head.rbegin(), head.rend());
        }
        break;
    }
    }
    return median;
}

class WrittenStrokes : public ::testing::Test {
protected:
    void SetUp() override {
        session.state.DataFile = ORDELIN_DATA_SET;
        session.BuildIndex();
    }
    // Opens `kanji` and writes its first `done` strokes exactly.
    void Open(const std::string& kanji, int done) {
        const std::u32string glyph = Utf8ToCodePoints(kanji);
        for (int g = 1; g <= GroupIndex::kGroups; ++g) {
            const auto at = session.index.GroupKanji[std::size_t(g)].find(glyph);
            if (at == std::u32string::npos) continue;
            session.state.SelectedGroup = std::int16_t(g);
            session.state.SelectedKanji = std::int16_t(at + 1);
            session.LoadKanji(g * 100 + int(at) + 1);
            session.state.Screen = ScreenState::Practice;
            medians = MediansOf(kanji);
            ASSERT_EQ(int(medians.size()), session.record.StrokeCount) << kanji;
            for (int s = 1; s <= done; ++s) Write(medians[std::size_t(s - 1)]);
            ASSERT_EQ(session.state.CurrentStroke, done + 1) << kanji;
            return;
        }
        FAIL() << kanji << " is not in the shipped data set";
    }
    void Write(const std::vector<PathPoint>& path) { session.WriteStroke(path, 12); }

    std::unique_ptr<GlyphFont> font = GlyphFont::Open(ORDELIN_GLYPH_FONT);
    test::RecordingHost host;
    Session session{host, font.get()};
    std::vector<std::vector<PathPoint>> medians;
};

TEST_F(WrittenStrokes, JudgedOnTheInkAlongTheStroke) {
    struct Case {
        const char* what;
        const char* kanji;
        int done;                  // strokes written before
        std::vector<int> strokes;  // whose medians are written now, in turn
        Way way;
        const char* caption;
        int redStroke;             // the stroke painted Red, 0 for none
    };
    const Case cases[] = {
        {"十: the vertical stroke through the crossing", "十", 1, {2}, Way::Exact, "正解 総画数 2", 0},
        {"十: the vertical stroke from its foot", "十", 1, {2}, Way::Reversed, "書き始め間違い", 2},
        {"十: the vertical stroke stopped halfway", "十", 1, {2}, Way::Half, "次の画数 2", 0},
        {"a scribble inside the first region of 国's first stroke", "国", 0, {1}, Way::Scribble, "次の画数 1", 0},
        {"王's three lines inside 国, its first stroke due", "国", 0, {3, 4, 6}, Way::Exact, "間違い", 3},
        {"犬's dot", "犬", 3, {4}, Way::Exact, "正解 総画数 4", 0},
        {"小's hooked first stroke", "小", 0, {1}, Way::Exact, "次の画数 2", 0},
        {"小's hooked first stroke, short of its hook", "小", 0, {1}, Way::Half, "次の画数 1", 0},
        {"水's hook written from its end", "水", 0, {1}, Way::Reversed, "書き始め間違い", 1},
        {"振's hook, whose tip turns back up beside its foot", "振", 1, {2}, Way::Exact, "次の画数 3", 0},
        {"不's third stroke, begun on the ink of its first two", "不", 2, {3}, Way::Exact, "次の画数 4", 0},
        // 銀's twelfth stroke begins in pieces too small to press: its first
        // region lies further along.
        {"銀's twelfth stroke, begun in pieces before its first region", "銀", 11, {12}, Way::Exact, "次の画数 13", 0},
        {"銀's twelfth stroke from its end", "銀", 11, {12}, Way::Reversed, "書き始め間違い", 12},
        {"銀's twelfth stroke while its eleventh is due", "銀", 10, {12}, Way::Exact, "間違い", 12},
        {"存's third stroke, begun in pieces before its first region, stopped halfway", "存", 2, {3}, Way::Half,
         "次の画数 3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.kanji, c.done);
        for (const int s : c.strokes) Write(Written(medians[std::size_t(s - 1)], c.way));
        EXPECT_EQ(host.Caption(), c.caption);
        const bool red = test::CountColor(session.surface, Red) > 0;
        EXPECT_EQ(red, c.redStroke > 0);
        if (c.redStroke > 0) EXPECT_EQ(session.state.CurrentStroke, c.redStroke);
    }
}

// After a mistake on another stroke, the stroke that was due is shown in a
// colour of its own when the learner asked for it; a wrong start on the due
// stroke shows it Red alone.
TEST_F(WrittenStrokes, TheRightStrokeShownAfterAMistake) {
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show ? "shown" : "not shown");
        session.state.ShowRightStroke = show;
        Open("十", 0);
        Write(medians[1]);
        EXPECT_EQ(host.Caption(), "間違い");
        EXPECT_GT(test::CountColor(session.surface, Red), 0);
        const int right = test::CountColor(session.surface, RightStroke);
        if (show) {
            // Stroke 1, the horizontal bar, across the middle.
            EXPECT_GT(right, 1000);
            EXPECT_EQ(session.surface.GetPixel(100, 185), RightStroke);
        } else {
            EXPECT_EQ(right, 0);
        }
    }
}

}  // namespace
}  // namespace ordelin

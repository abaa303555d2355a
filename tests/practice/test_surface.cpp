#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "practice/GlyphFont.h"
#include "practice/Rounding.h"
#include "practice/Surface.h"

namespace ordelin {
namespace {
using namespace colors;
using test::CountColor;
using test::FillRect;

// The pixels of a small surface as rows of '#' (fore colour) and '.' (White).
std::vector<std::string> Picture(const Surface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.Height(); ++y) {
        std::string row;
        for (int x = 0; x < s.Width(); ++x) row += s.GetPixel(x, y) == White ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

TEST(Surface, StartsWhiteAndReadsNoColorOutside) {
    Surface s;
    EXPECT_EQ(s.Width(), 400);
    EXPECT_EQ(CountColor(s, White), 400 * 400);
    for (auto [x, y] : {std::pair{-1, 0}, {400, 0}, {0, 400}, {0, -1}, {-32768, 32767}}) {
        EXPECT_FALSE(s.GetPixel(x, y).has_value()) << x << "," << y;
        s.SetPixel(x, y, Red);  // dropped
    }
    EXPECT_EQ(CountColor(s, Red), 0);
    s.SetPixel(399, 399, Green);
    EXPECT_EQ(s.GetPixel(399, 399), Green);
    s.Clear();
    EXPECT_EQ(s.GetPixel(399, 399), White);
}

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<std::string> picture;
};

class SurfaceLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SurfaceLine, CoversBothEndsWithEdgeConnectedPixels) {
    const LineCase& c = GetParam();
    Surface s(5, 4);
    s.SetForeColor(Black);
    s.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Picture(s), c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, SurfaceLine,
    ::testing::Values(LineCase{"Point", 1, 1, 1, 1, {".....", ".#...", ".....", "....."}},
                      LineCase{"Horizontal", 0, 0, 4, 0, {"#####", ".....", ".....", "....."}},
                      LineCase{"VerticalUp", 4, 3, 4, 0, {"....#", "....#", "....#", "....#"}},
                      LineCase{"Diagonal", 0, 0, 3, 3, {"#....", "##...", ".##..", "..##."}},
                      LineCase{"AntiDiagonal", 3, 0, 0, 3, {"...#.", "..##.", ".##..", "##..."}},
                      LineCase{"Shallow", 0, 0, 4, 1, {"###..", "..###", ".....", "....."}},
                      // A line running off the surface keeps the pixels it has on it.
                      LineCase{"OffSurface", -2, 1, 7, 1, {".....", "#####", ".....", "....."}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(Surface, DiagonalLineStopsFourNeighbourFill) {
    Surface s(40, 40);
    FillRect(s, 0, 0, 39, 39, Black);
    s.SetForeColor(Blue);
    s.Line(0, 39, 39, 0);  // corner to corner
    s.SetFillColor(Green);
    s.ExtFloodFill(0, 0, Black);
    EXPECT_EQ(s.GetPixel(39, 39), Black);  // the far side is untouched
    EXPECT_GT(CountColor(s, Green, 0, 0, 39, 39), 700);
    EXPECT_EQ(CountColor(s, Black, 0, 0, 39, 39) + CountColor(s, Green, 0, 0, 39, 39) +
                  CountColor(s, Blue, 0, 0, 39, 39),
              1600);
}

TEST(Surface, FloodFillSpreadsToEdgeNeighboursOnly) {
    Surface s(6, 6);
    s.SetPixel(1, 1, Black);
    s.SetPixel(2, 2, Black);  // touches (1, 1) only at a corner
    s.SetPixel(1, 2, Red);
    s.SetFillColor(Blue);
    s.ExtFloodFill(1, 1, Black);
    EXPECT_EQ(s.GetPixel(1, 1), Blue);
    EXPECT_EQ(s.GetPixel(2, 2), Black);
    s.ExtFloodFill(1, 2, Black);  // the start pixel has another colour: nothing
    EXPECT_EQ(s.GetPixel(1, 2), Red);
    s.ExtFloodFill(-1, 0, White);  // outside: nothing
    EXPECT_EQ(CountColor(s, Blue, 0, 0, 5, 5), 1);
    s.SetFillColor(White);
    s.ExtFloodFill(0, 0, White);  // filling with the area's own colour ends at once
    EXPECT_EQ(CountColor(s, White, 0, 0, 5, 5), 33);
}

TEST(Surface, FillsWholeSurfaceAndWindingMaze) {
    Surface s;
    s.SetFillColor(Green);
    s.ExtFloodFill(200, 200, White);
    EXPECT_EQ(CountColor(s, Green), 400 * 400);

    // A serpentine corridor: walls on every other row with alternating gaps,
    // the worst case for a recursive fill.
    s.Clear();
    for (int y = 1; y < 400; y += 2) FillRect(s, (y / 2) % 2 ? 1 : 0, y, (y / 2) % 2 ? 399 : 398, y, Black);
    const int white = CountColor(s, White);
    s.SetFillColor(Blue);
    s.ExtFloodFill(0, 0, White);
    EXPECT_EQ(CountColor(s, Blue), white);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, long> cases[] = {{101 / 2.0, 50}, {103 / 2.0, 52}, {0.5, 0},     {1.5, 2},
                                             {-0.5, 0},       {-1.5, -2},      {2.4999, 2},  {2.5001, 3},
                                             {251 * 4 / 5.0, 201}, {500 * 4 / 5.0, 400}, {199.49, 199}};
    for (auto [v, want] : cases) EXPECT_EQ(RoundHalfEven(v), want) << v;
}

const char* const kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

TEST(GlyphPrinting, WritesOnlyForeColorAndIsRepeatable) {
    ASSERT_TRUE(std::filesystem::exists(kLatinFont)) << kLatinFont << " is missing: scripts/setup.sh installs fonts-dejavu-core";
    auto font = GlyphFont::Open(kLatinFont);
    Surface a, b;
    a.SetForeColor(Black);
    b.SetForeColor(Black);
    ASSERT_TRUE(PrintGlyph(a, *font, U'H'));
    ASSERT_TRUE(PrintGlyph(b, *font, U'H'));
    EXPECT_EQ(a.Pixels(), b.Pixels());
    const int black = CountColor(a, Black);
    EXPECT_GT(black, 10000);
    EXPECT_EQ(black + CountColor(a, White), 400 * 400);  // no grey: no anti-aliasing
    // The cell's top is at y = 0: the capital's top lies in the upper third,
    // and it stands on the baseline, 371 pixels down (DejaVu's ascender).
    EXPECT_GT(CountColor(a, Black, 0, 0, 399, 130), 0);
    EXPECT_EQ(CountColor(a, Black, 0, 376, 399, 399), 0);

    EXPECT_FALSE(PrintGlyph(a, *font, U'\U00006C38'));  // 永: not in this font
    EXPECT_EQ(CountColor(a, Black), black);
}

TEST(GlyphPrinting, UnreadableFontIsReported) {
    for (const std::string& path : {std::string("/nonexistent/font.ttf"), test::TestData("ten.txt")}) {
        try {
            GlyphFont::Open(path);
            ADD_FAILURE() << "opened " << path;
        } catch (const FontError& e) {
            EXPECT_EQ(e.File(), path);
            EXPECT_EQ(e.JapaneseMessage(), "漢字のフォントを使えません。\nファイル: " + path +
                                               "\nフォントを開けません（ファイルがないか、フォントの形式ではありません）");
        }
    }
}

// A font file cut short keeps its table directory but loses its glyph table:
// FreeType opens it, and every glyph then loads without an outline and draws
// nothing. Such a font is refused when it is opened.
TEST(GlyphPrinting, FontThatDrawsNothingIsRefused) {
    const std::string whole = test::FileBytes(ORDELIN_GLYPH_FONT);
    ASSERT_GT(whole.size(), 400000u);
    test::TempDir dir;
    for (const std::size_t size : {std::size_t(400000), whole.size() / 40}) {
        SCOPED_TRACE(size);
        const std::string path = dir.Write("cut.ttf", whole.substr(0, size));
        try {
            GlyphFont::Open(path);
            ADD_FAILURE() << "opened a font that draws nothing";
        } catch (const FontError& e) {
            EXPECT_EQ(e.File(), path);
            EXPECT_NE(e.Reason().find("draws nothing"), std::string::npos) << e.what();
            EXPECT_EQ(e.JapaneseMessage(), "漢字のフォントを使えません。\nファイル: " + path +
                                               "\nフォントが何も描きません。どの字形にも輪郭がありません"
                                               "（ファイルが途中で切れていませんか）");
        }
    }
}

}  // namespace
}  // namespace ordelin

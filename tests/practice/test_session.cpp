#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "data/DataSetError.h"
#include "practice/GlyphFont.h"

namespace ordelin {
namespace {
using namespace colors;
using test::CountColor;

// Loading and index builds through the session, with the real glyph font.
class SessionLoading : public ::testing::Test {
protected:
    void SetUp() override {
        session.state.DataFile = test::TestData("ten.txt");
        session.BuildIndex();
    }
    std::unique_ptr<GlyphFont> font = GlyphFont::Open(ORDELIN_GLYPH_FONT);
    test::RecordingHost host;
    Session session{host, font.get()};
};

TEST_F(SessionLoading, LoadPrintsTheGlyphAndAsksForStrokeOne) {
    session.surface.SetPixel(0, 0, Red);
    session.LoadKanji(101);
    EXPECT_EQ(session.record.Glyph, "十");
    EXPECT_EQ(session.state.CurrentStroke, 1);
    EXPECT_EQ(host.Caption(), "次の画数 1");
    EXPECT_TRUE(session.DataFileOpen());
    EXPECT_GE(host.refreshes, 1);
    const int black = CountColor(session.surface, Black);
    EXPECT_GT(black, 1000);
    EXPECT_EQ(black + CountColor(session.surface, White), 400 * 400);  // cleared, then only the glyph

    // Loading it again gives the same picture, after a mistake too.
    const auto first = session.surface.Pixels();
    session.surface.SetFillColor(Red);
    session.surface.ExtFloodFill(0, 0, White);
    session.LoadKanji(101);
    EXPECT_EQ(session.surface.Pixels(), first);
}

TEST_F(SessionLoading, StrictJudgingIsReadAtLoadTime) {
    session.state.StrictJudging = true;
    session.LoadKanji(101);
    EXPECT_EQ(session.record.StrokeStartDir, (std::vector<std::int16_t>{1, 2}));
    session.state.StrictJudging = false;  // applies from the next load
    EXPECT_EQ(session.record.StrokeStartDir, (std::vector<std::int16_t>{1, 2}));
    session.LoadKanji(101);
    EXPECT_EQ(session.record.StrokeStartDir, (std::vector<std::int16_t>{0, 0}));
}

TEST_F(SessionLoading, FailedLoadChangesNothing) {
    session.LoadKanji(101);
    const auto picture = session.surface.Pixels();
    // A key that no record has: the error names the file and no line.
    for (int key : {0, 102, 801, -5}) {
        try {
            session.LoadKanji(key);
            ADD_FAILURE() << key << " loaded";
        } catch (const DataSetError& e) {
            EXPECT_EQ(std::string(e.what()), session.state.DataFile + ": no record has the key " + std::to_string(key));
        }
    }
    EXPECT_EQ(session.record.Glyph, "十");
    EXPECT_EQ(session.surface.Pixels(), picture);
    EXPECT_FALSE(session.DataFileOpen());
    EXPECT_EQ(host.captions.size(), 1u);
}

TEST_F(SessionLoading, GlyphMissingFromTheFontIsRefused) {
    test::TempDir dir;
    session.state.DataFile = dir.Write("d.txt", test::DataSetBytes({"1", "Ａ,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", ""}));
    session.BuildIndex();
    try {
        session.LoadKanji(101);
        FAIL() << "loaded a glyph the font does not have";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.Line(), 2);
        EXPECT_NE(e.Reason().find("has no glyph for Ａ"), std::string::npos) << e.what();
    }
}

// A kanji that cannot be drawn for want of a font, or of a glyph in it, is
// refused naming the glyph's line of its record, here the second record.
TEST_F(SessionLoading, KanjiWithoutAGlyphToDrawNamesItsGlyphLine) {
    test::TempDir dir;
    const struct {
        const char* name;
        const GlyphFont* font;
        const char* glyph;
        const char* reason;
        const char* japanese;
    } cases[] = {
        {"no glyph font", nullptr, "十", "no glyph font is loaded", "フォントが読み込まれていません"},
        {"no glyph in the font", font.get(), "Ａ", "has no glyph for Ａ", "」の字形がありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session.state.DataFile = dir.Write("d.txt", test::DataSetBytes({"1", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", "",
                                                                       "1", std::string(c.glyph) + ",1,1,1,0", "1,1,1,1",
                                                                       "1", "1", "1", "0", ""}));
        session.BuildIndex();
        session.SetFont(c.font);
        try {
            session.LoadKanji(102);
            ADD_FAILURE() << "loaded a kanji with nothing to draw it";
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.Line(), 10);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(e.JapaneseReason().find(c.japanese), std::string::npos) << e.JapaneseReason();
            EXPECT_EQ(test::ProblemOfJapaneseMessage(e), "");
        }
        EXPECT_FALSE(session.DataFileOpen());
        session.SetFont(font.get());
    }
}

// A glyph that cannot be drawn, or draws nothing, is refused when its kanji is
// loaded: the record and the surface stay as they were, and the data set
// file, opened for the load, is closed again.
TEST_F(SessionLoading, GlyphThatCannotBeDrawnIsRefusedAndTheFileClosed) {
    session.LoadKanji(101);
    session.surface.SetPixel(0, 0, Red);
    const auto picture = session.surface.Pixels();
    const unsigned ten = font->GlyphIndex(U'十');
    const struct {
        test::GlyphDamage damage;
        const char* reason;
        const char* japanese;
    } cases[] = {
        {test::GlyphDamage::Empty, "the glyph of 十 draws nothing", "「十」の字形が何も描きません"},
        {test::GlyphDamage::Broken, "the glyph of 十 cannot be drawn: cannot load glyph", "「十」の字形を描けません（字形 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        test::TempDir dir;
        const std::string path =
            dir.Write("damaged.ttf", test::TrueTypeWithDamagedGlyph(test::FileBytes(ORDELIN_GLYPH_FONT), ten, c.damage));
        const auto damaged = GlyphFont::Open(path);  // its other glyphs are sound
        session.SetFont(damaged.get());
        try {
            session.LoadKanji(101);
            ADD_FAILURE() << "loaded a glyph that cannot be drawn";
        } catch (const FontError& e) {
            EXPECT_EQ(e.File(), path);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(e.JapaneseReason().find(c.japanese), std::string::npos) << e.JapaneseReason();
        }
        EXPECT_FALSE(session.DataFileOpen());
        EXPECT_EQ(session.record.Glyph, "十");
        EXPECT_EQ(session.surface.Pixels(), picture);
        EXPECT_EQ(host.captions.size(), 1u);
        session.SetFont(font.get());
    }
}

TEST_F(SessionLoading, FailedIndexBuildKeepsTheIndexAndResults) {
    session.index.SetStatus(1, 1, KanjiStatus::Passed);
    session.LoadKanji(101);
    session.state.DataFile = "/nonexistent/KanjiDataXP.txt";
    EXPECT_THROW(session.BuildIndex(), DataSetError);
    EXPECT_EQ(session.index.GroupStatus[1], "1");
    EXPECT_EQ(session.index.GroupKanji[1], U"十");
    EXPECT_FALSE(session.DataFileOpen());  // the build closes the file first

    session.state.DataFile = test::TestData("ten.txt");
    session.BuildIndex();  // a new build starts every result again
    EXPECT_EQ(session.index.GroupStatus[1], "0");
}

}  // namespace
}  // namespace ordelin

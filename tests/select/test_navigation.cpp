// The navigation between the screens and the building of the cell grids,
// on a host that records what the window would be told.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "data/GroupIndex.h"
#include "select/Buttons.h"
#include "select/Navigation.h"
#include "select/NavigationHost.h"

namespace ordelin {
namespace {

using Log = std::vector<std::string>;

std::string Name(Color c) {
    if (c == colors::Black) return "Black";
    if (c == colors::Green) return "Green";
    if (c == colors::Red) return "Red";
    if (c == colors::Orange) return "Orange";
    return "other";
}

// A cell that writes every call into the log, prefixed with its index.
class FakeCell : public CellControl {
public:
    FakeCell(Log& log, std::int16_t index) : log_(log), p_(std::to_string(index) + " ") { Note("created"); }
    ~FakeCell() override { Note("destroyed"); }
    void Place(const CellSlot& s) override {
        Note("place " + std::to_string(s.Left) + "," + std::to_string(s.Top) + " " + std::to_string(s.Width) + "x" +
             std::to_string(s.Height));
    }
    void SetText(const std::string& text) override { Note("text '" + text + "'"); }
    void SetCentred() override { Note("centred"); }
    void SetSingleBorder() override { Note("border"); }
    void SetCellFont(int pixelHeight, Face face) override {
        Note("font " + std::to_string(pixelHeight) + (face == Face::Glyph ? " glyph" : " serif"));
    }
    void SetTextColor(Color color) override { Note("color " + Name(color)); }
    void Show() override { Note("show"); }

private:
    void Note(const std::string& what) { log_.push_back(p_ + what); }
    Log& log_;
    std::string p_;
};

struct FakeHost : NavigationHost {
    Log log;
    void SetCaption(const std::string& text) override { log.push_back("caption " + text); }
    void EnableOsMenu(bool on) override { log.push_back(on ? "OS on" : "OS off"); }
    void EnableOtherMenu(bool on) override { log.push_back(on ? "Other on" : "Other off"); }
    void ClearSurface() override { log.push_back("clear"); }
    void LoadKanji(int key) override { log.push_back("load " + std::to_string(key)); }
    std::unique_ptr<CellControl> CreateCell(std::int16_t index) override {
        return std::make_unique<FakeCell>(log, index);
    }
    // The entries that start with `prefix`, in order.
    Log Only(const std::string& prefix) const {
        Log out;
        for (const auto& line : log)
            if (line.starts_with(prefix)) out.push_back(line);
        return out;
    }
};

// Group 1 holds three kanji with the results untried, passed, failed; group 2
// one kanji passed after a failure; group 3 is empty.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.index.GroupKanji[1] = U"十一二";
        session.index.GroupStatus[1] = "012";
        session.index.GroupSize[1] = 3;
        session.index.GroupKanji[2] = U"木";
        session.index.GroupStatus[2] = "3";
        session.index.GroupSize[2] = 1;
        session.state.AreaWidth = 400;
        session.state.AreaHeight = 400;
        session.state.Screen = ScreenState::GroupSelect;
        nav.ShowCells(1);
        host.log.clear();
    }
    test::RecordingHost practice;
    Session session{practice};
    FakeHost host;
    Navigation nav{session, host};
};

TEST_F(NavigationTest, GroupCellOpensItsKanjiGridInOrder) {
    nav.PressCell(1, kLeftButton);
    EXPECT_EQ(session.state.Screen, ScreenState::KanjiSelect);
    EXPECT_EQ(session.state.SelectedGroup, 1);
    const Log head(host.log.begin(), host.log.begin() + 10);
    EXPECT_EQ(head, (Log{"OS off", "clear", "1 destroyed", "2 destroyed", "3 destroyed", "4 destroyed", "5 destroyed",
                         "6 destroyed", "7 destroyed", "clear"}));
    // Group cell 2 is gone; kanji cell 2 (一, passed) is set up completely, step by step.
    EXPECT_EQ(host.Only("2 "), (Log{"2 destroyed", "2 created", "2 place 200,0 200x200", "2 text ''", "2 centred", "2 border",
                                    "2 font 200 glyph", "2 color Black", "2 text '一'", "2 color Green", "2 show"}));
    EXPECT_EQ(host.Only("3 color"), (Log{"3 color Black", "3 color Red"}));
    // The caption first, the menu once every cell is set up, then the cells appear together.
    const Log tail(host.log.end() - 4, host.log.end());
    EXPECT_EQ(tail, (Log{"Other on", "1 show", "2 show", "3 show"}));
    EXPECT_EQ(host.Only("caption"), Log{"caption Ordelin"});
    EXPECT_EQ(nav.CellCount(), 3u);
}

TEST_F(NavigationTest, GroupCellsAreDigitsInTheSerif) {
    nav.RemoveCells(1);
    host.log.clear();
    nav.ShowCells(1);
    EXPECT_EQ(host.Only("7 "), (Log{"7 created", "7 place 0,300 200x100", "7 text ''", "7 centred", "7 border",
                                    "7 font 100 serif", "7 color Black", "7 text '7'", "7 show"}));
    EXPECT_TRUE(host.Only("caption").empty());
    EXPECT_TRUE(host.Only("O").empty());  // neither menu
}

TEST_F(NavigationTest, KanjiCellLoadsItsRecord) {
    nav.PressCell(2, kLeftButton);
    host.log.clear();
    nav.PressCell(1, kLeftButton);
    EXPECT_EQ(host.log, (Log{"Other off", "clear", "1 destroyed", "load 201"}));
    EXPECT_EQ(session.state.Screen, ScreenState::Practice);
    EXPECT_EQ(session.state.SelectedKanji, 1);
    EXPECT_EQ(nav.CellCount(), 0u);
    EXPECT_EQ(host.Only("2 color"), Log{});
}

TEST_F(NavigationTest, BackToTheGroupsEnablesTheOsMenuLast) {
    for (const bool onCell : {true, false}) {
        SCOPED_TRACE(onCell ? "kanji cell" : "surface");
        nav.PressCell(1, kLeftButton);
        host.log.clear();
        if (onCell) nav.PressCell(3, kRightButton);
        else nav.HandleBackClick(kRightButton);
        EXPECT_EQ(session.state.Screen, ScreenState::GroupSelect);
        EXPECT_EQ(host.log.front(), "clear");
        EXPECT_EQ(host.log.back(), "OS on");
        EXPECT_EQ(host.Only("Other"), Log{});
        EXPECT_EQ(nav.CellCount(), 7u);
    }
}

TEST_F(NavigationTest, PressesThatDoNothing) {
    struct Case { ScreenState screen; bool cell; std::int16_t button; };
    for (const Case c : {Case{ScreenState::GroupSelect, true, kRightButton},
                         {ScreenState::GroupSelect, true, kMiddleButton},
                         {ScreenState::GroupSelect, true, 0},
                         {ScreenState::GroupSelect, false, kLeftButton},
                         {ScreenState::GroupSelect, false, kRightButton},
                         {ScreenState::KanjiSelect, true, kMiddleButton},
                         {ScreenState::KanjiSelect, false, kLeftButton},
                         {ScreenState::KanjiSelect, false, kMiddleButton},
                         {ScreenState::Practice, false, kLeftButton},
                         {ScreenState::Practice, false, kMiddleButton}}) {
        SCOPED_TRACE(int(c.screen) * 100 + c.cell * 10 + c.button);
        session.state.Screen = c.screen;
        if (c.cell) nav.PressCell(1, c.button);
        else nav.HandleBackClick(c.button);
        EXPECT_EQ(session.state.Screen, c.screen);
        EXPECT_EQ(host.log, Log{});
    }
}

TEST_F(NavigationTest, BackToTheKanjiFromPracticeAndAttemptOver) {
    struct Case { ScreenState screen; std::int16_t button; };
    for (const Case c : {Case{ScreenState::Practice, kRightButton}, {ScreenState::AttemptOver, kLeftButton},
                         {ScreenState::AttemptOver, kMiddleButton}, {ScreenState::AttemptOver, kRightButton}}) {
        SCOPED_TRACE(int(c.screen) * 10 + c.button);
        nav.PressCell(2, kLeftButton);
        nav.PressCell(1, kLeftButton);
        session.state.Screen = c.screen;
        host.log.clear();
        nav.HandleBackClick(c.button);
        EXPECT_EQ(session.state.Screen, ScreenState::KanjiSelect);
        EXPECT_EQ(host.Only("1 text"), (Log{"1 text ''", "1 text '木'"}));
        EXPECT_EQ(host.Only("1 color"), (Log{"1 color Black", "1 color Orange"}));
        EXPECT_EQ(host.Only("O"), Log{"Other on"});
        nav.RemoveCells(2);
        session.state.Screen = ScreenState::GroupSelect;
        nav.ShowCells(1);
    }
}

// Each kanji cell shows its record's glyph as the data set holds it: code
// page 932 has characters of one, two and three bytes in UTF-8 (none beyond
// the Basic Multilingual Plane, whose UTF-8 takes four).
TEST_F(NavigationTest, KanjiCellsShowTheGlyphsOfTheDataSet) {
    const std::vector<std::string> glyphs = {"A", "α", "Я", "§", "×", "÷", "ｱ", "漢"};
    std::vector<std::string> lines;
    for (const std::string& glyph : glyphs)
        lines.insert(lines.end(), {"4", glyph + ",1,1,1,0", "1,1,1,1", "1", "1", "1", "0", ""});
    test::TempDir dir;
    session.index = ReadGroupIndex(dir.Write("d.txt", test::DataSetBytes(lines)));
    nav.PressCell(4, kLeftButton);
    Log texts;
    for (std::size_t i = 0; i < glyphs.size(); ++i) texts.push_back(std::to_string(i + 1) + " text '" + glyphs[i] + "'");
    Log shown;
    for (const std::string& entry : host.log)
        if (entry.find(" text '") != std::string::npos && !entry.ends_with(" text ''")) shown.push_back(entry);
    EXPECT_EQ(shown, texts);
}

TEST_F(NavigationTest, EmptyGroupShowsNoCells) {
    nav.PressCell(3, kLeftButton);
    EXPECT_EQ(session.state.Screen, ScreenState::KanjiSelect);
    EXPECT_EQ(nav.CellCount(), 0u);
    EXPECT_EQ(host.Only("caption"), Log{"caption Ordelin"});
    EXPECT_EQ(host.log.back(), "Other on");
}

TEST_F(NavigationTest, ModesOtherThanOneAndTwoDoNothing) {
    for (const std::int16_t mode : {0, 3, 4, -1, 32767}) {
        nav.ShowCells(mode);
        nav.RemoveCells(mode);
    }
    EXPECT_EQ(host.log, Log{});
    EXPECT_EQ(nav.CellCount(), 7u);
}

}  // namespace
}  // namespace ordelin

// Moving between the four screens by presses on the cells and the surface.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "AppTestSupport.h"
#include "app/qt/Picture1.h"
#include "select/Navigation.h"
#include "app/qt/Panel.h"

namespace ordelin::test {
namespace {

enum class Start { Groups, KanjiOfGroup1, Practising十, AfterMistake };

// Brings a fresh window to one of the four screens.
void Reach(RunningForm& run, Start start) {
    switch (start) {
    case Start::Groups: break;
    case Start::KanjiOfGroup1: run.OpenGroup(1); break;
    case Start::Practising十: run.OpenKanji(1, 1); break;
    case Start::AfterMistake:
        run.OpenKanji(1, 1);
        run.Press(Qt::LeftButton, kTenStroke2);  // stroke 2 before stroke 1
        break;
    }
}

// Where a press lands: the centre of a cell, or a point of the surface.
struct Target {
    int cell;      // 1-based cell, or 0 for `point`
    QPoint point;  // surface pixels
};
Target Cell(int i) { return {i, {}}; }
Target At(QPoint p) { return {0, p}; }

const QPoint kGroupEmptySlot{300, 350};   // bottom-right slot of the group grid
const QPoint kKanjiEmptySlot{300, 300};   // slot 4 of the 2 x 2 grid of group 1
const QPoint kWhite{390, 390};            // off the glyph of 十

struct NavCase {
    const char* name;
    Start start;
    Target target;
    Qt::MouseButton button;
    ScreenState after;
    int group;        // SelectedGroup after the press
    int cells;        // cells shown after the press
    bool osMenu, otherMenu;
    const char* caption;
    char tenStatus;   // the result of 十 after the press
};

TEST(Navigation, PressesOnCellsAndSurface) {
    const Qt::MouseButton L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;
    using S = ScreenState;
    const NavCase cases[] = {
        {"group cell, left", Start::Groups, Cell(2), L, S::KanjiSelect, 2, 1, false, true, "Ordelin", '0'},
        {"group cell, right", Start::Groups, Cell(1), R, S::GroupSelect, 0, 7, true, true, "Ordelin", '0'},
        {"group cell, middle", Start::Groups, Cell(1), M, S::GroupSelect, 0, 7, true, true, "Ordelin", '0'},
        {"group empty slot, left", Start::Groups, At(kGroupEmptySlot), L, S::GroupSelect, 0, 7, true, true, "Ordelin", '0'},
        {"group empty slot, right", Start::Groups, At(kGroupEmptySlot), R, S::GroupSelect, 0, 7, true, true, "Ordelin", '0'},
        {"group empty slot, middle", Start::Groups, At(kGroupEmptySlot), M, S::GroupSelect, 0, 7, true, true, "Ordelin", '0'},
        {"kanji cell, left", Start::KanjiOfGroup1, Cell(1), L, S::Practice, 1, 0, false, false, "次の画数 1", '0'},
        {"kanji cell, right", Start::KanjiOfGroup1, Cell(2), R, S::GroupSelect, 1, 7, true, true, "Ordelin", '0'},
        {"kanji cell, middle", Start::KanjiOfGroup1, Cell(1), M, S::KanjiSelect, 1, 3, false, true, "Ordelin", '0'},
        {"kanji empty slot, right", Start::KanjiOfGroup1, At(kKanjiEmptySlot), R, S::GroupSelect, 1, 7, true, true, "Ordelin", '0'},
        {"kanji empty slot, left", Start::KanjiOfGroup1, At(kKanjiEmptySlot), L, S::KanjiSelect, 1, 3, false, true, "Ordelin", '0'},
        {"kanji empty slot, middle", Start::KanjiOfGroup1, At(kKanjiEmptySlot), M, S::KanjiSelect, 1, 3, false, true, "Ordelin", '0'},
        {"practice, right off the glyph", Start::Practising十, At(kWhite), R, S::KanjiSelect, 1, 3, false, true, "Ordelin", '0'},
        {"practice, right on the glyph", Start::Practising十, At(kTenStroke1), R, S::KanjiSelect, 1, 3, false, true, "Ordelin", '0'},
        {"practice, left off the glyph", Start::Practising十, At(kWhite), L, S::Practice, 1, 0, false, false, "次の画数 1", '0'},
        {"practice, middle off the glyph", Start::Practising十, At(kWhite), M, S::Practice, 1, 0, false, false, "次の画数 1", '0'},
        // Buttons other than left, right and middle are ignored everywhere.
        {"kanji cell, back button", Start::KanjiOfGroup1, Cell(1), Qt::BackButton, S::KanjiSelect, 1, 3, false, true, "Ordelin", '0'},
        {"practice, back button on the glyph", Start::Practising十, At(kTenStroke2), Qt::BackButton, S::Practice, 1, 0, false, false, "次の画数 1", '0'},
        {"attempt over, left on the glyph", Start::AfterMistake, At(kTenStroke1), L, S::KanjiSelect, 1, 3, false, true, "Ordelin", '2'},
        {"attempt over, middle", Start::AfterMistake, At(kWhite), M, S::KanjiSelect, 1, 3, false, true, "Ordelin", '2'},
        {"attempt over, right", Start::AfterMistake, At(kWhite), R, S::KanjiSelect, 1, 3, false, true, "Ordelin", '2'},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        folder.Add("KanjiDataXP.txt");
        RunningForm run(folder);
        ASSERT_TRUE(run.Loaded());
        Reach(run, c.start);
        const QPoint at = c.target.cell ? run.CellCentre(c.target.cell) : c.target.point;
        run.Press(c.button, at);

        EXPECT_EQ(run.state().Screen, c.after);
        EXPECT_EQ(run.state().SelectedGroup, c.group);
        EXPECT_EQ(int(run.form().Cells().size()), c.cells);
        EXPECT_EQ(run.OsMenuEnabled(), c.osMenu);
        EXPECT_EQ(run.OtherMenuEnabled(), c.otherMenu);
        EXPECT_EQ(run.Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(run.session().index.GroupStatus[1][0], c.tenStatus);
        EXPECT_TRUE(run.messages.boxes.empty());
    }
}

TEST(Navigation, MenusFollowTheScreen) {
    struct Case { Start start; ScreenState screen; bool os, other; };
    for (const Case c : {Case{Start::Groups, ScreenState::GroupSelect, true, true},
                         {Start::KanjiOfGroup1, ScreenState::KanjiSelect, false, true},
                         {Start::Practising十, ScreenState::Practice, false, false},
                         {Start::AfterMistake, ScreenState::AttemptOver, false, false}}) {
        SCOPED_TRACE(int(c.screen));
        ProgramFolder folder;
        folder.Add("KanjiDataXP.txt");
        RunningForm run(folder);
        Reach(run, c.start);
        EXPECT_EQ(run.state().Screen, c.screen);
        EXPECT_EQ(run.OsMenuEnabled(), c.os);
        EXPECT_EQ(run.OtherMenuEnabled(), c.other);
    }
}

TEST(Navigation, PressedCellIsDestroyedSafely) {
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt");
    RunningForm run(folder);
    QPointer<Panel> groupCell = run.form().Cells().at(0);
    run.OpenGroup(1);
    EXPECT_TRUE(groupCell.isNull());
    QPointer<Panel> kanjiCell = run.form().Cells().at(0);
    run.Press(Qt::RightButton, run.CellCentre(1));
    EXPECT_TRUE(kanjiCell.isNull());
    // Only the template and the seven new group cells remain on the surface.
    EXPECT_EQ(run.form().picture().findChildren<Panel*>().size(), 8);
}

TEST(Navigation, KanjiGridShowsItsGroup) {
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt");
    RunningForm run(folder);
    run.OpenGroup(1);
    EXPECT_EQ(run.CellTexts(), (QStringList{"十", "一", "二"}));
    const auto& cells = run.form().Cells();
    EXPECT_EQ(cells[0]->geometry(), QRect(0, 0, 200, 200));
    EXPECT_EQ(cells[2]->geometry(), QRect(0, 200, 200, 200));
    EXPECT_EQ(cells[2]->font().pixelSize(), 200);
    EXPECT_EQ(run.form().picture().childAt(kKanjiEmptySlot), nullptr);
}

// One record of a one-stroke kanji in `group`.
std::vector<std::string> OneStroke(int group, const std::string& glyph) {
    return {std::to_string(group), glyph + ",1,1,1,0", "300,190,300,190", "100", "195", "1", "0", ""};
}

std::string DataSetOf(const std::vector<std::pair<int, std::string>>& kanji) {
    std::vector<std::string> lines;
    for (const auto& [group, glyph] : kanji) {
        const auto record = OneStroke(group, glyph);
        lines.insert(lines.end(), record.begin(), record.end());
    }
    return DataSetBytes(lines);
}

TEST(Navigation, TwelfthKanjiOfGroup3HasKey312) {
    std::vector<std::pair<int, std::string>> kanji(11, {3, "一"});
    kanji.push_back({3, "二"});
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt", DataSetOf(kanji));
    RunningForm run(folder);
    run.OpenKanji(3, 12);
    EXPECT_EQ(run.state().Screen, ScreenState::Practice);
    EXPECT_EQ(run.state().SelectedGroup * 100 + run.state().SelectedKanji, 312);
    EXPECT_EQ(run.session().record.Glyph, "二");
}

TEST(Navigation, EdgeStripOfAThreeByThreeGridIsSurface) {
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt", DataSetOf(std::vector<std::pair<int, std::string>>(5, {1, "一"})));
    RunningForm run(folder);
    run.OpenGroup(1);
    ASSERT_EQ(run.form().Cells().size(), 5u);
    const QPoint strip{399, 50};
    EXPECT_EQ(run.form().picture().childAt(strip), nullptr);
    run.Press(Qt::LeftButton, strip);
    EXPECT_EQ(run.state().Screen, ScreenState::KanjiSelect);
    run.Press(Qt::RightButton, strip);
    EXPECT_EQ(run.state().Screen, ScreenState::GroupSelect);
}

TEST(Navigation, EmptyGroupShowsNoCellsAndLeadsBack) {
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt");
    RunningForm run(folder);
    run.OpenGroup(7);
    EXPECT_EQ(run.state().Screen, ScreenState::KanjiSelect);
    EXPECT_TRUE(run.form().Cells().empty());
    EXPECT_EQ(run.Caption(), "Ordelin");
    EXPECT_TRUE(run.OtherMenuEnabled());
    run.Press(Qt::LeftButton, {200, 200});
    EXPECT_EQ(run.state().Screen, ScreenState::KanjiSelect);
    run.Press(Qt::RightButton, {200, 200});
    EXPECT_EQ(run.state().Screen, ScreenState::GroupSelect);
    EXPECT_EQ(run.CellTexts().size(), 7);
}

// Everything a grid mode could touch: the cells, the surface, the caption,
// the menus and the state.
struct ScreenSnapshot {
    std::vector<Panel*> cells;
    QStringList texts;
    std::vector<std::uint32_t> surface;
    QString caption;
    bool osMenu, otherMenu;
    ScreenState screen;
    int group, kanji, stroke;

    explicit ScreenSnapshot(RunningForm& run)
        : cells(run.form().Cells()), texts(run.CellTexts()), surface(run.session().surface.Pixels()),
          caption(run.Caption()), osMenu(run.OsMenuEnabled()), otherMenu(run.OtherMenuEnabled()),
          screen(run.state().Screen), group(run.state().SelectedGroup), kanji(run.state().SelectedKanji),
          stroke(run.state().CurrentStroke) {}
    bool operator==(const ScreenSnapshot&) const = default;
};

TEST(Navigation, ModesOtherThanOneAndTwoChangeNothing) {
    for (const Start start : {Start::Groups, Start::KanjiOfGroup1, Start::Practising十}) {
        SCOPED_TRACE(int(start));
        ProgramFolder folder;
        folder.Add("KanjiDataXP.txt");
        RunningForm run(folder);
        Reach(run, start);
        const ScreenSnapshot before(run);
        ASSERT_EQ(before.texts.isEmpty(), start == Start::Practising十);
        for (const std::int16_t mode : {0, 3, 4, -1, 32767}) {
            run.form().navigation().ShowCells(mode);
            run.form().navigation().RemoveCells(mode);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const ScreenSnapshot after(run);
        EXPECT_EQ(after.cells, before.cells);
        EXPECT_EQ(after.texts, before.texts);
        EXPECT_TRUE(after.surface == before.surface) << "the surface changed";
        EXPECT_EQ(after.caption, before.caption);
        EXPECT_TRUE(after == before);
        for (const Panel* cell : run.form().Cells()) EXPECT_TRUE(cell->isVisible());
    }
}

TEST(Navigation, KanjiThatCannotBeLoadedIsReportedAndTheGridComesBack) {
    struct Case { const char* what; bool removeFileAfterStart; const char* named; };
    for (const Case c : {Case{"glyph not in the font", false, "Ａ"}, {"data set file gone", true, "KanjiDataXP.txt"}}) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        folder.Add("KanjiDataXP.txt", DataSetOf({{1, "一"}, {1, "Ａ"}}));
        RunningForm run(folder);
        if (c.removeFileAfterStart) folder.Remove("KanjiDataXP.txt");
        run.OpenKanji(1, 2);
        ASSERT_EQ(run.messages.boxes.size(), 1u);
        EXPECT_EQ(run.messages.boxes[0].title, "エラー");
        EXPECT_TRUE(run.messages.boxes[0].text.contains("KanjiDataXP.txt"));
        EXPECT_TRUE(run.messages.boxes[0].text.contains(QString::fromUtf8(c.named)));
        EXPECT_EQ(run.state().Screen, ScreenState::KanjiSelect);
        EXPECT_EQ(run.CellTexts(), (QStringList{"一", "Ａ"}));
        EXPECT_TRUE(run.OtherMenuEnabled());
        EXPECT_FALSE(run.OsMenuEnabled());
        EXPECT_EQ(run.Caption(), "Ordelin");
    }
}

}  // namespace
}  // namespace ordelin::test

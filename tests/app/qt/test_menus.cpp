// The commands of the menus: data sets, kanji sets, options and the version.

#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "AppTestSupport.h"

namespace ordelin::test {
namespace {

class Menus : public ::testing::Test {
protected:
    Menus() {
        folder.Add("KanjiDataXP.txt");
        folder.Add("KanjiData.txt");
        run = std::make_unique<RunningForm>(folder);
        PassTen();
    }
    // Passes 十 and comes back to the group cells.
    void PassTen() {
        run->OpenKanji(1, 1);
        run->Press(Qt::LeftButton, kTenStroke1);
        run->Press(Qt::LeftButton, kTenStroke2);
        run->Press(Qt::RightButton, {390, 390});
        run->Press(Qt::RightButton, {390, 390});
        ASSERT_EQ(run->state().Screen, ScreenState::GroupSelect);
    }
    std::string Status() { return run->session().index.GroupStatus[1]; }
    Form1& form() { return run->form(); }

    ProgramFolder folder;
    std::unique_ptr<RunningForm> run;
};

TEST_F(Menus, SwitchingDataSetsResetsEveryResult) {
    ASSERT_EQ(Status(), "100");
    form().Item(MenuItem::mnu_winME)->trigger();
    EXPECT_TRUE(form().Item(MenuItem::mnu_winME)->isChecked());
    EXPECT_FALSE(form().Item(MenuItem::mnu_winXP)->isChecked());
    EXPECT_FALSE(form().Item(MenuItem::mnu_win2000)->isChecked());
    EXPECT_EQ(run->state().DataFile, folder.File("KanjiData.txt"));
    EXPECT_EQ(Status(), "000");

    PassTen();
    form().Item(MenuItem::mnu_winXP)->trigger();
    EXPECT_TRUE(form().Item(MenuItem::mnu_winXP)->isChecked());
    EXPECT_FALSE(form().Item(MenuItem::mnu_winME)->isChecked());
    EXPECT_EQ(run->state().DataFile, folder.File("KanjiDataXP.txt"));
    EXPECT_EQ(Status(), "000");
    EXPECT_TRUE(run->messages.boxes.empty());
    // Nothing is redrawn: the group cells stay.
    EXPECT_EQ(run->CellTexts().size(), 7);
}

TEST_F(Menus, ClickingTheCheckedItemKeepsTheResults) {
    form().Item(MenuItem::mnu_winXP)->trigger();
    EXPECT_TRUE(form().Item(MenuItem::mnu_winXP)->isChecked());
    EXPECT_FALSE(form().Item(MenuItem::mnu_winME)->isChecked());
    EXPECT_EQ(Status(), "100");
    run->OpenGroup(1);
    EXPECT_EQ(run->CellColor(1), QColor(0, 255, 0));
}

TEST_F(Menus, FailedSwitchKeepsTheDataSetInUse) {
    struct Case { const char* what; bool remove; const char* named; };
    for (const Case c : {Case{"file deleted after start-up", true, "KanjiData.txt"},
                         {"file malformed", false, "KanjiData.txt\n1 行目: "}}) {
        SCOPED_TRACE(c.what);
        if (c.remove)
            folder.Remove("KanjiData.txt");
        else
            folder.Add("KanjiData.txt", DataSetBytes({"8", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", ""}));
        run->messages.boxes.clear();
        form().Item(MenuItem::mnu_winME)->trigger();
        ASSERT_EQ(run->messages.boxes.size(), 1u);
        EXPECT_EQ(run->messages.boxes[0].title, "エラー");
        EXPECT_EQ(run->messages.boxes[0].icon, MessageBoxes::Icon::Warning);
        EXPECT_TRUE(run->messages.boxes[0].text.contains(c.named)) << run->messages.boxes[0].text.toStdString();
        EXPECT_TRUE(form().Item(MenuItem::mnu_winXP)->isChecked());
        EXPECT_FALSE(form().Item(MenuItem::mnu_winME)->isChecked());
        EXPECT_TRUE(form().Item(MenuItem::mnu_winME)->isEnabled());
        EXPECT_EQ(run->state().DataFile, folder.File("KanjiDataXP.txt"));
        EXPECT_EQ(Status(), "100");
    }
    // The data set in use still works.
    run->OpenKanji(1, 1);
    EXPECT_EQ(run->Caption(), "次の画数 1");
}

TEST_F(Menus, ItemOfAMissingDataSetStaysDisabled) {
    EXPECT_FALSE(form().Item(MenuItem::mnu_win2000)->isEnabled());
    folder.Add("KanjiData2000.txt");
    form().Item(MenuItem::mnu_winME)->trigger();
    form().Item(MenuItem::mnu_winXP)->trigger();
    EXPECT_FALSE(form().Item(MenuItem::mnu_win2000)->isEnabled());
}

TEST_F(Menus, VersionBoxChangesNothing) {
    form().Item(MenuItem::mnu_Version)->trigger();
    ASSERT_EQ(run->messages.boxes.size(), 1u);
    EXPECT_EQ(run->messages.boxes[0].text, "Ordelin ver1.33");
    EXPECT_EQ(run->messages.boxes[0].title, "バージョン情報");
    EXPECT_EQ(run->messages.boxes[0].icon, MessageBoxes::Icon::None);
    EXPECT_EQ(Status(), "100");
    EXPECT_EQ(run->state().Screen, ScreenState::GroupSelect);
    EXPECT_EQ(run->Caption(), "Ordelin");
}

// The menu bar is the shell's table: its menus and their items in the
// table's order, with its labels, names and check marks at start.
TEST_F(Menus, MenuBarIsTheShellsTable) {
    const QList<QAction*> bar = form().menuBar()->actions();
    ASSERT_EQ(std::size_t(bar.size()), kMenus.size());
    for (std::size_t m = 0; m < kMenus.size(); ++m) {
        SCOPED_TRACE(kMenus[m].Name);
        EXPECT_EQ(bar[qsizetype(m)]->text(), QString::fromUtf8(kMenus[m].Label));
        const QMenu* menu = bar[qsizetype(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(kMenus[m].Name));
        QStringList want, got;
        for (const MenuItemInfo& i : kMenuItems)
            if (i.In == kMenus[m].Id) want << QString::fromUtf8(i.Label);
        for (const QAction* a : menu->actions()) got << a->text();
        EXPECT_EQ(got, want);
    }
    run = std::make_unique<RunningForm>(folder);  // a window not yet clicked
    for (const MenuItemInfo& i : kMenuItems) {
        SCOPED_TRACE(i.Name);
        EXPECT_EQ(form().Item(i.Id)->objectName(), QString::fromLatin1(i.Name));
        EXPECT_EQ(form().Item(i.Id)->isCheckable(), i.Kind != ItemKind::Command);
        // A choice carries a round mark: its menu's choices form a group.
        const QActionGroup* group = form().Item(i.Id)->actionGroup();
        EXPECT_EQ(group != nullptr && group->isExclusive(), i.Kind == ItemKind::Choice);
    }
    EXPECT_TRUE(form().Item(MenuItem::mnu_SetCommon)->isChecked());
}

// A pupil switches to 4年, practises a kanji of it and switches back: each
// switch starts every result again, and the 学年 menu is closed while a grid
// of kanji or a kanji shows.
TEST(KanjiSets, Grade4AndBack) {
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt");
    folder.Add("KanjiDataXP-grade4.txt");
    std::filesystem::copy_file(folder.File("OrdelinKyokasho.ttf"), folder.File("OrdelinKyokasho-grade4.ttf"));
    RunningForm run(folder);
    Form1& form = run.form();
    QAction* grade = form.MenuOf(Menu::mnu_Grade)->menuAction();
    EXPECT_FALSE(form.Item(MenuItem::mnu_SetGrade1)->isEnabled()) << "no files of 1年";
    ASSERT_TRUE(form.Item(MenuItem::mnu_SetGrade4)->isEnabled());

    form.Item(MenuItem::mnu_SetGrade4)->trigger();
    EXPECT_TRUE(form.Item(MenuItem::mnu_SetGrade4)->isChecked());
    EXPECT_FALSE(form.Item(MenuItem::mnu_SetCommon)->isChecked());
    EXPECT_EQ(run.state().DataFile, folder.File("KanjiDataXP-grade4.txt"));

    run.OpenKanji(1, 1);
    EXPECT_FALSE(grade->isEnabled());
    run.Press(Qt::LeftButton, kTenStroke1);
    run.Press(Qt::LeftButton, kTenStroke2);
    EXPECT_EQ(run.Caption(), "正解 総画数 2");
    run.Press(Qt::RightButton, {390, 390});
    EXPECT_FALSE(grade->isEnabled());
    EXPECT_EQ(run.CellColor(1), QColor(0, 255, 0));
    run.Press(Qt::RightButton, {390, 390});
    EXPECT_TRUE(grade->isEnabled());

    form.Item(MenuItem::mnu_SetCommon)->trigger();
    EXPECT_TRUE(form.Item(MenuItem::mnu_SetCommon)->isChecked());
    EXPECT_FALSE(form.Item(MenuItem::mnu_SetGrade4)->isChecked());
    EXPECT_EQ(run.state().DataFile, folder.File("KanjiDataXP.txt"));
    EXPECT_EQ(run.session().index.GroupStatus[1], "000");
    EXPECT_TRUE(run.messages.boxes.empty());
    EXPECT_EQ(run.CellTexts().size(), 7);
}

}  // namespace
}  // namespace ordelin::test

// Faults of the data set files while the window runs: a file deleted,
// replaced by a folder, cut short or overwritten after start-up. Both a
// switch to that data set and a kanji chosen from it are refused with a
// message naming the file, and the results of the run stay as they were.

#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <fstream>
#include <functional>

#include "AppTestSupport.h"

namespace ordelin::test {
namespace {

namespace fs = std::filesystem;

TEST(DataSetFaultsInTheWindow, SwitchAndKanjiChoiceAreRefusedAndResultsKept) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> fault;
    } faults[] = {
        {"deleted", [](const std::string& p) { fs::remove(p); }},
        {"replaced by a folder", [](const std::string& p) { fs::remove(p); fs::create_directory(p); }},
        {"cut short", [](const std::string& p) { fs::resize_file(p, 5); }},
        {"overwritten with junk", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "\x80\r\n\xff\xfe"; }},
    };
    for (const auto& f : faults) {
        for (const bool switching : {true, false}) {
            SCOPED_TRACE(std::string(f.name) + (switching ? ", then a switch to it" : ", then a kanji chosen from it"));
            ProgramFolder folder;
            folder.Add("KanjiDataXP.txt");
            folder.Add("KanjiData.txt");
            RunningForm run(folder);
            ASSERT_TRUE(run.Loaded());
            // 十 failed, then passed: PassedAfterFail.
            run.OpenKanji(1, 1);
            run.Press(Qt::LeftButton, kTenStroke2);
            run.Press(Qt::LeftButton, {390, 390});
            run.Press(Qt::RightButton, {390, 390});
            run.OpenKanji(1, 1);
            run.Press(Qt::LeftButton, kTenStroke1);
            run.Press(Qt::LeftButton, kTenStroke2);
            run.Press(Qt::LeftButton, {390, 390});
            run.Press(Qt::RightButton, {390, 390});
            ASSERT_EQ(run.state().Screen, ScreenState::GroupSelect);
            ASSERT_EQ(run.session().index.GroupStatus[1], "300");

            const std::string file = switching ? "KanjiData.txt" : "KanjiDataXP.txt";
            f.fault(folder.File(file));
            if (switching)
                run.form().Item(MenuItem::mnu_winME)->trigger();
            else
                run.OpenKanji(1, 3);

            ASSERT_EQ(run.messages.boxes.size(), 1u);
            EXPECT_EQ(run.messages.boxes[0].title, "エラー");
            const QString text = run.messages.boxes[0].text;
            const QString path = QString::fromStdString(folder.File(file));
            EXPECT_TRUE(text.contains(path)) << text.toStdString();
            EXPECT_EQ(EnglishWordIn(QString(text).remove(path).toStdString()), "") << text.toStdString();
            EXPECT_EQ(run.session().index.GroupStatus[1], "300");
            EXPECT_EQ(run.state().DataFile, folder.File("KanjiDataXP.txt"));
            EXPECT_TRUE(run.form().Item(MenuItem::mnu_winXP)->isChecked());
            EXPECT_EQ(run.state().Screen, switching ? ScreenState::GroupSelect : ScreenState::KanjiSelect);
            EXPECT_EQ(run.Caption(), "Ordelin");
        }
    }
}

}  // namespace
}  // namespace ordelin::test

// Start-up, the window as it first appears, the single instance and shutdown.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QRawFont>
#include <QSysInfo>
#include <QTest>

#include "AppTestSupport.h"
#include "app/qt/Picture1.h"
#include "app/qt/SingleInstance.h"
#include "select/Navigation.h"
#include "app/qt/Panel.h"

namespace ordelin::test {
namespace {

// The family name stored in a font file, read without Qt's font database.
QString FamilyInFile(const std::string& path) { return QRawFont(QString::fromStdString(path), 12).familyName(); }

// Every kanji cell shown asks for, and is drawn in, the font `family`.
void ExpectKanjiCellsIn(RunningForm& run, const QString& family) {
    ASSERT_FALSE(family.isEmpty());
    const auto& cells = run.form().Cells();
    ASSERT_FALSE(cells.empty());
    for (const Panel* cell : cells) {
        EXPECT_EQ(cell->font().families().value(0).toStdString(), family.toStdString());
        EXPECT_EQ(QFontInfo(cell->font()).family().toStdString(), family.toStdString()) << cell->text().toStdString();
    }
}

TEST(StartUp, DataSetTable) {
    struct Case {
        bool xp, y2000, me;
        const char* loaded;
        bool xpEnabled, meEnabled, y2000Enabled;
        bool xpChecked, meChecked, y2000Checked;
    };
    const Case cases[] = {
        {true, true, true, "KanjiDataXP.txt", true, true, true, true, false, false},
        {true, false, false, "KanjiDataXP.txt", true, false, false, true, false, false},
        {true, false, true, "KanjiDataXP.txt", true, true, false, true, false, false},
        {true, true, false, "KanjiDataXP.txt", true, false, true, true, false, false},
        {false, true, false, "KanjiData2000.txt", false, false, true, false, false, true},
        {false, false, true, "KanjiData.txt", false, true, false, false, true, false},
        // Both older sets: the 2000 set, the newer rendering, is chosen.
        {false, true, true, "KanjiData2000.txt", false, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XP ") + (c.xp ? "+" : "-") + " 2000 " + (c.y2000 ? "+" : "-") + " ME " +
                     (c.me ? "+" : "-"));
        ProgramFolder folder;
        if (c.xp) folder.Add("KanjiDataXP.txt");
        if (c.y2000) folder.Add("KanjiData2000.txt");
        if (c.me) folder.Add("KanjiData.txt");
        RunningForm run(folder);
        ASSERT_TRUE(run.Loaded());
        EXPECT_EQ(run.state().DataFile, folder.File(c.loaded));
        EXPECT_EQ(run.session().index.GroupSize[1], 3);
        Form1& f = run.form();
        EXPECT_EQ(f.Item(MenuItem::mnu_winXP)->isEnabled(), c.xpEnabled);
        EXPECT_EQ(f.Item(MenuItem::mnu_winME)->isEnabled(), c.meEnabled);
        EXPECT_EQ(f.Item(MenuItem::mnu_win2000)->isEnabled(), c.y2000Enabled);
        EXPECT_EQ(f.Item(MenuItem::mnu_winXP)->isChecked(), c.xpChecked);
        EXPECT_EQ(f.Item(MenuItem::mnu_winME)->isChecked(), c.meChecked);
        EXPECT_EQ(f.Item(MenuItem::mnu_win2000)->isChecked(), c.y2000Checked);
        EXPECT_TRUE(run.messages.boxes.empty());
    }
}

TEST(StartUp, NoDataSetSaysSoAndEnds) {
    ProgramFolder folder;
    RunningForm run(folder);
    EXPECT_FALSE(run.Loaded());
    ASSERT_EQ(run.messages.boxes.size(), 1u);
    EXPECT_EQ(run.messages.boxes[0].text, "漢字データがありません");
    EXPECT_EQ(run.messages.boxes[0].title, "エラー");
    EXPECT_EQ(run.messages.boxes[0].icon, MessageBoxes::Icon::Warning);
    EXPECT_FALSE(run.form().isVisible());
    EXPECT_TRUE(run.form().Cells().empty());
    EXPECT_EQ(run.state().DataFile, "");
    EXPECT_FALSE(run.form().Item(MenuItem::mnu_winXP)->isChecked());
}

// A start-up that cannot go on names the file and the reason in Japanese.
TEST(StartUp, UnreadableFilesAreNamedAndEndTheProgram) {
    const std::string font = FileBytes(ORDELIN_GLYPH_FONT_FILE);
    struct Case { const char* what; std::optional<std::string> font; std::string dataSet; const char* file, *then; };
    const Case cases[] = {
        {"glyph font missing", std::nullopt, PracticeDataSet(), "OrdelinKyokasho.ttf", "\nフォントを開けません"},
        {"glyph font cut short", font.substr(0, 400000), PracticeDataSet(), "OrdelinKyokasho.ttf",
         "\nフォントが何も描きません"},
        {"data set malformed", font, DataSetBytes({"9", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", ""}),
         "KanjiDataXP.txt", "\n1 行目: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        folder.Add("KanjiDataXP.txt", c.dataSet);
        if (c.font)
            folder.Add("OrdelinKyokasho.ttf", *c.font);
        else
            folder.RemoveFont();
        RunningForm run(folder);
        EXPECT_FALSE(run.Loaded());
        ASSERT_EQ(run.messages.boxes.size(), 1u);
        const QString text = run.messages.boxes[0].text;
        EXPECT_EQ(run.messages.boxes[0].title, "エラー");
        const QString file = folder.Path() + c.file;
        EXPECT_TRUE(text.contains("ファイル: " + file + c.then)) << text.toStdString();
        EXPECT_EQ(EnglishWordIn(QString(text).remove(file).toStdString()), "") << text.toStdString();
        EXPECT_FALSE(run.form().isVisible());
    }
}

TEST(StartUp, WindowShowsTheGroupCells) {
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt");
    RunningForm run(folder);
    ASSERT_TRUE(run.Loaded());
    Form1& f = run.form();

    EXPECT_EQ(run.Caption(), "Ordelin");
    EXPECT_EQ(run.state().Screen, ScreenState::GroupSelect);
    EXPECT_EQ(run.state().AppFolder, folder.File(""));
    EXPECT_TRUE(run.state().SoundOn);
    EXPECT_FALSE(run.state().StrictJudging);
    EXPECT_TRUE(f.Item(MenuItem::mnu_Sound)->isChecked());
    EXPECT_FALSE(f.Item(MenuItem::mnu_Judge)->isChecked());
    EXPECT_TRUE(run.OsMenuEnabled());
    EXPECT_TRUE(run.OtherMenuEnabled());

    // A fixed window whose client area below the menu bar is the 400 x 400 surface.
    EXPECT_EQ(f.picture().size(), QSize(400, 400));
    EXPECT_EQ(f.picture().geometry().top(), f.menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(f.size(), QSize(400, 400 + f.menuBar()->height()));
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // The icon follows the first paint.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.windowIcon().pixmap(32, 32).isNull(); }));
    EXPECT_EQ(run.state().AreaWidth, 400);
    EXPECT_EQ(run.state().AreaHeight, 400);

    EXPECT_EQ(run.CellTexts(), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    const auto& cells = f.Cells();
    EXPECT_EQ(cells[0]->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(cells[6]->geometry(), QRect(0, 300, 200, 100));
    for (const Panel* cell : cells) {
        EXPECT_TRUE(cell->isVisible());
        EXPECT_EQ(cell->font().pixelSize(), 100);
        EXPECT_TRUE(cell->font().bold());
        // The glyph font has no digits: they come from the serif.
        EXPECT_EQ(QFontInfo(cell->font()).family().toStdString(), "DejaVu Serif");
        EXPECT_EQ(cell->TextColor(), QColor(0, 0, 0));
        EXPECT_EQ(cell->alignment(), Qt::AlignCenter);
    }
    EXPECT_FALSE(f.CellTemplate().isVisible());
    // The bottom-right slot is empty: the surface, White.
    EXPECT_EQ(f.picture().childAt(300, 350), nullptr);
    EXPECT_EQ(f.picture().Image().pixel(300, 350), qRgb(255, 255, 255));

    // The kanji cells are drawn in the glyph font itself, under the family
    // named inside the font file.
    run.OpenGroup(1);
    ExpectKanjiCellsIn(run, FamilyInFile(folder.File("OrdelinKyokasho.ttf")));
}

// The menu titles are drawn in one Japanese font that holds every character
// of them, so that Qt searches no fallback font for them.
TEST(StartUp, MenuTitlesAreInOneJapaneseFont) {
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt");
    RunningForm run(folder);
    ASSERT_TRUE(run.Loaded());
    const QFont font = run.form().menuBar()->font();
    EXPECT_EQ(QFontInfo(font).family().toStdString(), font.family().toStdString());
    EXPECT_TRUE(font.styleStrategy() & QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    for (const QMenu* menu : {run.form().MenuOf(Menu::mnu_OS), run.form().MenuOf(Menu::mnu_Other)})
        for (const uint ch : menu->title().toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(ch)) << menu->title().toStdString() << " U+" << std::hex << ch;
}

// The cells find the glyph font by the family that its registration reports,
// whatever the font file calls itself: here a font of another family lies
// under the glyph font's file name.
TEST(StartUp, KanjiCellsFollowTheGlyphFontsOwnFamily) {
    const std::string other = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    ASSERT_TRUE(std::filesystem::is_regular_file(other)) << other << " (fonts-ipafont-gothic) is missing";
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt");
    folder.Remove("OrdelinKyokasho.ttf");
    std::filesystem::copy_file(other, folder.File("OrdelinKyokasho.ttf"));
    const QString family = FamilyInFile(folder.File("OrdelinKyokasho.ttf"));
    ASSERT_NE(family.toStdString(), FamilyInFile(ORDELIN_GLYPH_FONT_FILE).toStdString());
    RunningForm run(folder);
    ASSERT_TRUE(run.Loaded());
    run.OpenGroup(1);
    ExpectKanjiCellsIn(run, family);
}

TEST(SingleInstance, SecondStartIsRefused) {
    TempDir dir;
    const QString path = QString::fromStdString(dir.Path("ordelin.lock"));
    const SingleInstance first(path);
    EXPECT_TRUE(first.IsFirst());
    EXPECT_FALSE(first.AnotherIsRunning());
    const SingleInstance second(path);
    EXPECT_FALSE(second.IsFirst());
    EXPECT_TRUE(second.AnotherIsRunning());
    EXPECT_TRUE(second.Problem().isEmpty());
}

// Only a lock that a running Ordelin holds means another instance. A lock
// that can be neither taken nor read tells nothing of one: the start goes on
// and the problem, naming the lock file, is there to be reported.
TEST(SingleInstance, LockThatCannotBeTakenIsNoOtherInstance) {
    struct Case { const char* what; const char* lock; std::function<void(const std::string&)> make; const char* problem; };
    const Case cases[] = {
        {"a folder in its place", "ordelin.lock", [](const std::string& p) { std::filesystem::create_directory(p); },
         "is a folder"},
        {"its folder missing", "missing/ordelin.lock", [](const std::string&) {}, "cannot create"},
        {"a file that names no process", "ordelin.lock",
         [](const std::string& p) { std::ofstream(p) << "not a lock\n"; }, "is not the lock file of a running Ordelin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.Path(c.lock);
        c.make(path);
        const SingleInstance instance(QString::fromStdString(path));
        EXPECT_FALSE(instance.IsFirst());
        EXPECT_FALSE(instance.AnotherIsRunning());
        EXPECT_TRUE(instance.Problem().contains(QString::fromStdString(path))) << instance.Problem().toStdString();
        EXPECT_TRUE(instance.Problem().contains(c.problem)) << instance.Problem().toStdString();
    }
}

TEST(SingleInstance, LockOfAKilledInstanceIsTakenOver) {
    TempDir dir;
    const QString path = QString::fromStdString(dir.Path("ordelin.lock"));
    // A process that has ended leaves its lock file behind.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(qint64(gone)) + "\nordelin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    const SingleInstance next(path);
    EXPECT_TRUE(next.IsFirst());
}

TEST(Shutdown, ClosingTheWindowClosesTheDataSetFile) {
    ProgramFolder folder;
    folder.Add("KanjiDataXP.txt");
    RunningForm run(folder);
    ASSERT_TRUE(run.Loaded());
    run.OpenKanji(1, 1);
    ASSERT_EQ(run.state().Screen, ScreenState::Practice);
    ASSERT_TRUE(run.session().DataFileOpen());
    EXPECT_TRUE(run.form().close());
    EXPECT_FALSE(run.session().DataFileOpen());
}

}  // namespace
}  // namespace ordelin::test

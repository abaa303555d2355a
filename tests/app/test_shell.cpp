// The application shell that both windows run: the start-up's choice of the
// data set and the menu commands, on a host that stands in for the toolkit.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "app/Program.h"
#include "app/Shell.h"
#include "data/KanjiSets.h"
#include "select/Buttons.h"

namespace ordelin {
namespace {

struct Box {
    MessageIcon icon;
    std::string title;
    std::string text;
};

struct NoCell : CellControl {
    void Place(const CellSlot&) override {}
    void SetText(const std::string&) override {}
    void SetCentred() override {}
    void SetSingleBorder() override {}
    void SetCellFont(int, Face) override {}
    void SetTextColor(Color) override {}
    void Show() override {}
};

// The menu items as the window designs them (XP and sound checked, all
// enabled), a 400 x 400 surface, and the message boxes shown.
struct FakeShellHost : ShellHost {
    std::map<MenuItem, bool> enabled, checked{{MenuItem::mnu_winXP, true}, {MenuItem::mnu_Sound, true}};
    std::vector<Box> boxes;
    int checkMarksSet = 0;
    bool IsFile(const std::string& path) override { return std::filesystem::is_regular_file(path); }
    void EnableItem(MenuItem item, bool on) override { enabled[item] = on; }
    bool IsChecked(MenuItem item) override { return checked[item]; }
    void SetChecked(MenuItem item, bool on) override {
        checked[item] = on;
        ++checkMarksSet;
    }
    void ShowMessage(MessageIcon icon, const std::string& title, const std::string& text) override {
        boxes.push_back({icon, title, text});
    }
    AreaSize SurfaceArea() override { return {400, 400}; }
    void SetCaption(const std::string& text) override { caption = text; }
    void PlaySound(const std::string&) override {}
    void RefreshSurface() override {}
    void EnableMenu(Menu menu, bool on) override { menuEnabled[menu] = on; }
    std::map<Menu, bool> menuEnabled;
    std::unique_ptr<CellControl> CreateCell(std::int16_t) override {
        ++cellsMade;
        return std::make_unique<NoCell>();
    }
    int cellsMade = 0;
    std::string caption = "Ordelin";
    void ShowTrail(const std::vector<PathPoint>& t) override {
        trail = t;
        ++trailsShown;
    }
    std::vector<PathPoint> trail;
    int trailsShown = 0;
};

constexpr const char* kXP = "KanjiDataXP.txt";
constexpr const char* k2000 = "KanjiData2000.txt";
constexpr const char* kME = "KanjiData.txt";

// A program folder with the glyph font and the data sets named, and a shell
// on it, not yet started.
class ShellRun {
public:
    explicit ShellRun(const std::vector<const char*>& dataSets, const std::string& fixture = test::TestData("ten.txt")) {
        folder.Write(kGlyphFontFile, test::FileBytes(ORDELIN_GLYPH_FONT));
        for (const char* name : dataSets) folder.Write(name, test::FileBytes(fixture));
    }
    bool Load() { return shell.Load(folder.Path("")); }
    std::string File(const char* name) const { return folder.Path(name); }
    // The data-set items that carry the check mark.
    std::vector<MenuItem> CheckedDataSetItems() {
        std::vector<MenuItem> items;
        for (const MenuItem item : {MenuItem::mnu_winXP, MenuItem::mnu_winME, MenuItem::mnu_win2000})
            if (host.IsChecked(item)) items.push_back(item);
        return items;
    }

    test::TempDir folder;
    FakeShellHost host;
    Shell shell{host};
    Session& session = shell.session();
    Navigation& navigation = shell.navigation();
};

// Every combination of the three files: the item of each file present is
// enabled, the others disabled; XP is chosen whenever it is there, else 2000,
// else 98/ME; with none the program says so and stops before anything else.
TEST(Shell, StartUpChoosesAmongTheDataSetsPresent) {
    for (int present = 0; present < 8; ++present) {
        const bool xp = present & 1, y2000 = present & 2, me = present & 4;
        SCOPED_TRACE(std::string("XP ") + (xp ? "+" : "-") + " 2000 " + (y2000 ? "+" : "-") + " ME " + (me ? "+" : "-"));
        std::vector<const char*> files;
        if (xp) files.push_back(kXP);
        if (y2000) files.push_back(k2000);
        if (me) files.push_back(kME);
        ShellRun run(files);
        const bool loaded = run.Load();

        EXPECT_EQ(run.host.enabled[MenuItem::mnu_winXP], xp);
        EXPECT_EQ(run.host.enabled[MenuItem::mnu_win2000], y2000);
        EXPECT_EQ(run.host.enabled[MenuItem::mnu_winME], me);
        const char* chosen = xp ? kXP : y2000 ? k2000 : me ? kME : nullptr;
        if (!chosen) {
            EXPECT_FALSE(loaded);
            ASSERT_EQ(run.host.boxes.size(), 1u);
            EXPECT_EQ(run.host.boxes[0].icon, MessageIcon::Exclamation);
            EXPECT_EQ(run.host.boxes[0].title, "エラー");
            EXPECT_EQ(run.host.boxes[0].text, "漢字データがありません");
            EXPECT_TRUE(run.CheckedDataSetItems().empty());
            EXPECT_EQ(run.session.state.DataFile, "");
            EXPECT_EQ(run.session.state.Screen, ScreenState::None);
            EXPECT_EQ(run.host.cellsMade, 0);
            continue;
        }
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(run.host.boxes.empty());
        const MenuItem item = chosen == kXP ? MenuItem::mnu_winXP : chosen == k2000 ? MenuItem::mnu_win2000 : MenuItem::mnu_winME;
        EXPECT_EQ(run.CheckedDataSetItems(), std::vector<MenuItem>{item});
        EXPECT_EQ(run.session.state.DataFile, run.File(chosen));
        EXPECT_EQ(run.session.index.GroupSize[1], 1);
        EXPECT_EQ(run.session.state.Screen, ScreenState::GroupSelect);
        EXPECT_EQ(run.session.state.AreaWidth, 400);
        EXPECT_EQ(run.session.state.AreaHeight, 400);
        EXPECT_EQ(run.navigation.CellCount(), 7u);
    }
}

// A click on a data-set item, with XP in use and its kanji passed: the
// checked item is the data set in use and nothing happens; another item
// switches and every result starts again; a file that can no longer be read
// is reported and XP stays in use, results included.
TEST(Shell, DataSetItemClicks) {
    struct Case {
        const char* what;
        MenuItem item;
        std::string meBytes;  // the 98/ME file at the click; "" removes it
        const char* inUse;
        const char* status;
        bool reported;
    };
    const std::string ten = test::FileBytes(test::TestData("ten.txt"));
    const std::string malformed = test::DataSetBytes({"8", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", ""});
    const Case cases[] = {
        {"the checked item", MenuItem::mnu_winXP, ten, kXP, "1", false},
        {"another item", MenuItem::mnu_winME, ten, kME, "0", false},
        {"its file removed", MenuItem::mnu_winME, "", kXP, "1", true},
        {"its file malformed", MenuItem::mnu_winME, malformed, kXP, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRun run({kXP, kME});
        ASSERT_TRUE(run.Load());
        run.session.index.GroupStatus[1] = "1";
        if (c.meBytes.empty())
            std::filesystem::remove(run.File(kME));
        else
            run.folder.Write(kME, c.meBytes);
        const int marksBefore = run.host.checkMarksSet;

        run.shell.Click(c.item);

        EXPECT_EQ(run.session.state.DataFile, run.File(c.inUse));
        EXPECT_EQ(run.CheckedDataSetItems(),
                  std::vector<MenuItem>{c.inUse == kXP ? MenuItem::mnu_winXP : MenuItem::mnu_winME});
        EXPECT_EQ(run.session.index.GroupStatus[1], c.status);
        EXPECT_TRUE(run.host.enabled[MenuItem::mnu_winME]);
        EXPECT_EQ(run.host.cellsMade, 7);  // nothing is redrawn
        if (c.inUse == kXP) {
            EXPECT_EQ(run.host.checkMarksSet, marksBefore) << "no check mark moves";
        }
        if (!c.reported) {
            EXPECT_TRUE(run.host.boxes.empty());
            continue;
        }
        ASSERT_EQ(run.host.boxes.size(), 1u);
        EXPECT_EQ(run.host.boxes[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(run.host.boxes[0].title, "エラー");
        EXPECT_NE(run.host.boxes[0].text.find(run.File(kME)), std::string::npos) << run.host.boxes[0].text;
    }
}

// The 学年 menu: a kanji set is chosen like a data set, from its own file for
// the 使用OS item checked, and only while the group cells show. Folder: XP
// and 98/ME of the common set, XP of 4年 with its font, 1年 without its font,
// 2年 not at all; the kanji of the common set passed before each click.
TEST(Shell, KanjiSetItems) {
    const std::string grade4 = DataSetFileName(DataSet::XP, KanjiSet::Grade4);
    const std::string grade4Font = GlyphFontFileName(KanjiSet::Grade4);
    struct Case {
        const char* what;
        std::vector<MenuItem> clicks;
        std::string removed;  // a file taken away after start-up
        const char* inUse;    // the data set file afterwards
        MenuItem setChecked, osChecked;
        const char* status;   // the first kanji's result afterwards
        bool reported;
        bool grade4Enabled;
    };
    using M = MenuItem;
    const Case cases[] = {
        {"at start", {}, "", kXP, M::mnu_SetCommon, M::mnu_winXP, "1", false, true},
        {"the common set again", {M::mnu_SetCommon}, "", kXP, M::mnu_SetCommon, M::mnu_winXP, "1", false, true},
        {"4年", {M::mnu_SetGrade4}, "", "KanjiDataXP-grade4.txt", M::mnu_SetGrade4, M::mnu_winXP, "0", false, true},
        {"4年 and back", {M::mnu_SetGrade4, M::mnu_SetCommon}, "", kXP, M::mnu_SetCommon, M::mnu_winXP, "0", false, true},
        {"4年's file gone", {M::mnu_SetGrade4}, grade4, kXP, M::mnu_SetCommon, M::mnu_winXP, "1", true, true},
        {"4年's font gone", {M::mnu_SetGrade4}, grade4Font, kXP, M::mnu_SetCommon, M::mnu_winXP, "1", true, true},
        // 98/ME has no file of 4年: its common set is read instead.
        {"4年, then 98/ME", {M::mnu_SetGrade4, M::mnu_winME}, "", kME, M::mnu_SetCommon, M::mnu_winME, "0", false, false},
        {"98/ME, then XP", {M::mnu_winME, M::mnu_winXP}, "", kXP, M::mnu_SetCommon, M::mnu_winXP, "0", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRun run({kXP, kME, grade4.c_str(), "KanjiDataXP-grade1.txt"});
        run.folder.Write(grade4Font, test::FileBytes(ORDELIN_GLYPH_FONT));
        ASSERT_TRUE(run.Load());
        EXPECT_TRUE(run.host.enabled[M::mnu_SetCommon]);
        EXPECT_FALSE(run.host.enabled[M::mnu_SetGrade1]) << "its font is missing";
        EXPECT_FALSE(run.host.enabled[M::mnu_SetGrade2]);
        run.session.index.GroupStatus[1] = "1";
        if (!c.removed.empty()) std::filesystem::remove(run.File(c.removed.c_str()));

        for (const MenuItem item : c.clicks) run.shell.Click(item);

        EXPECT_EQ(run.session.state.DataFile, run.File(c.inUse));
        for (const MenuItemInfo& i : kMenuItems)
            if (i.Kind == ItemKind::Choice)
                EXPECT_EQ(run.host.checked[i.Id], i.Id == c.setChecked || i.Id == c.osChecked) << i.Name;
        EXPECT_EQ(run.shell.KanjiSetInUse(), KanjiSetOf(c.setChecked));
        EXPECT_EQ(run.shell.GlyphFontPath(), run.File(GlyphFontFileName(KanjiSetOf(c.setChecked)).c_str()));
        EXPECT_EQ(run.session.index.GroupStatus[1], c.status);
        EXPECT_EQ(run.host.boxes.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(run.host.enabled[M::mnu_SetGrade4], c.grade4Enabled);
        EXPECT_EQ(run.host.cellsMade, 7) << "the group cells stay";
    }
}

// Which menus can be opened on each screen: 使用OS and 学年 on the group
// cells only, その他 on both grids.
TEST(Shell, MenusFollowTheScreen) {
    ShellRun run({kXP}, test::TestData("../app/qt/fixtures/practice.txt"));
    ASSERT_TRUE(run.Load());
    struct Step {
        const char* what;
        int cell;  // pressed with the left button, 0 for a right press on the surface
        bool os, grade, other;
    };
    const Step steps[] = {
        {"a group cell", 1, false, false, true},
        {"a kanji cell", 1, false, false, false},
        {"back to the kanji", 0, false, false, true},
        {"back to the groups", 0, true, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.cell)
            run.shell.PressCell(std::int16_t(s.cell), kLeftButton);
        else
            run.shell.PressSurface(kRightButton, 10, 10);
        EXPECT_EQ(run.host.menuEnabled[Menu::mnu_OS], s.os);
        EXPECT_EQ(run.host.menuEnabled[Menu::mnu_Grade], s.grade);
        EXPECT_EQ(run.host.menuEnabled[Menu::mnu_Other], s.other);
    }
}

// The files that a click reads, for a face that fetches them first.
TEST(Shell, FilesOfAnItem) {
    ShellRun run({kXP, kME});
    ASSERT_TRUE(run.Load());
    using Files = std::vector<std::string>;
    EXPECT_EQ(run.shell.FilesOf(MenuItem::mnu_SetGrade4), (Files{"KanjiDataXP-grade4.txt", "OrdelinKyokasho-grade4.ttf"}));
    EXPECT_EQ(run.shell.FilesOf(MenuItem::mnu_winME), (Files{kME, kGlyphFontFile}));
    EXPECT_EQ(run.shell.FilesOf(MenuItem::mnu_Sound), Files{});
}

// A face that brings the glyph font in after the group cells show starts
// with GlyphFontAt::FirstKanji: the start-up reads the data set alone, and
// the font is opened for the first kanji; one still missing then is reported
// there and the kanji cells stay, and the kanji opens once it is there. Read
// at start, a missing font stops the start-up.
TEST(Shell, GlyphFontAtTheFirstKanji) {
    const std::string practiceSet = test::TestData("../app/qt/fixtures/practice.txt");
    struct Case {
        const char* what;
        GlyphFontAt fontAt;
        bool fontAtStart;       // the font is in the folder at start-up
        bool fontBeforeKanji;   // and before the first kanji is pressed
        bool loads;
        ScreenState afterKanji;
    };
    const Case cases[] = {
        {"read at start", GlyphFontAt::Start, true, true, true, ScreenState::Practice},
        {"read at start, missing", GlyphFontAt::Start, false, false, false, ScreenState::None},
        {"at the first kanji, there from the start", GlyphFontAt::FirstKanji, true, true, true, ScreenState::Practice},
        {"at the first kanji, brought in after the start", GlyphFontAt::FirstKanji, false, true, true,
         ScreenState::Practice},
        {"at the first kanji, still missing", GlyphFontAt::FirstKanji, false, false, true, ScreenState::KanjiSelect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRun run({kXP}, practiceSet);
        const std::string font = run.File(kGlyphFontFile);
        const std::string fontBytes = test::FileBytes(ORDELIN_GLYPH_FONT);
        if (!c.fontAtStart) std::filesystem::remove(font);
        const std::vector<std::string> startFiles = StartFiles(run.host, run.File(""), c.fontAt);
        const std::vector<std::string> expected =
            c.fontAt == GlyphFontAt::Start ? std::vector<std::string>{kXP, kGlyphFontFile} : std::vector<std::string>{kXP};
        EXPECT_EQ(startFiles, expected);
        ASSERT_EQ(run.shell.Load(run.File(""), c.fontAt), c.loads);
        if (!c.loads) {
            EXPECT_EQ(run.host.boxes.size(), 1u);
            continue;
        }
        EXPECT_TRUE(run.host.boxes.empty());
        EXPECT_EQ(run.session.state.Screen, ScreenState::GroupSelect);
        if (!c.fontAtStart && c.fontBeforeKanji) run.folder.Write(kGlyphFontFile, fontBytes);
        run.shell.PressCell(1, kLeftButton);
        run.shell.PressCell(1, kLeftButton);
        EXPECT_EQ(run.session.state.Screen, c.afterKanji);
        EXPECT_EQ(run.host.boxes.size(), c.afterKanji == ScreenState::Practice ? 0u : 1u);
        if (c.afterKanji == ScreenState::Practice) continue;
        // The font brought in, the kanji opens.
        run.folder.Write(kGlyphFontFile, fontBytes);
        run.shell.PressCell(1, kLeftButton);
        EXPECT_EQ(run.session.state.Screen, ScreenState::Practice);
    }
}

// The options start from their items' check marks; each click inverts the
// mark and the option follows it. The version box changes nothing.
TEST(Shell, OptionsFollowTheirCheckMarks) {
    ShellRun run({kXP});
    ASSERT_TRUE(run.Load());
    AppState& state = run.session.state;
    struct Option { MenuItem item; bool AppState::*field; bool atStart; };
    for (const Option o : {Option{MenuItem::mnu_Sound, &AppState::SoundOn, true},
                           Option{MenuItem::mnu_Judge, &AppState::StrictJudging, false}}) {
        EXPECT_EQ(state.*o.field, o.atStart);
        for (const bool now : {!o.atStart, o.atStart}) {
            run.shell.Click(o.item);
            EXPECT_EQ(run.host.checked[o.item], now);
            EXPECT_EQ(state.*o.field, now);
        }
    }

    run.shell.Click(MenuItem::mnu_Version);
    ASSERT_EQ(run.host.boxes.size(), 1u);
    EXPECT_EQ(run.host.boxes[0].icon, MessageIcon::None);
    EXPECT_EQ(run.host.boxes[0].title, "バージョン情報");
    EXPECT_EQ(run.host.boxes[0].text, "Ordelin ver1.33");
    EXPECT_EQ(run.host.checked[MenuItem::mnu_Version], false);
    EXPECT_TRUE(state.SoundOn);
}

struct Pixel {
    double x, y;
};

// A press on cell `cell` of the grid shown, or on the surface at `at`.
struct Press {
    int cell;  // 1-based, or 0 for the surface
    Pixel at;
    std::int16_t button = kLeftButton;
};
Press OnCell(int i, std::int16_t button = kLeftButton) { return {i, {}, button}; }
Press OnSurface(Pixel at, std::int16_t button = kLeftButton) { return {0, at, button}; }

// The second press of a double click after a press that changed the screen
// changes nothing; after one that did not, and as a single press, it acts.
// On the windows' practice data set, fitted to the glyph font: 十 is kanji
// 1 of group 1, stroke 1 the horizontal bar, stroke 2 the vertical one.
TEST(Shell, SecondPressOfADoubleClick) {
    const std::string practiceSet = test::TestData("../app/qt/fixtures/practice.txt");
    const Pixel stroke1{100, 185}, stroke2{200, 60};
    using S = ScreenState;
    constexpr PressKind Single = PressKind::Single, Double = PressKind::SecondOfDouble;
    struct Case {
        const char* what;
        std::vector<Press> before;  // single presses from the group cells
        Press first, second;
        PressKind secondKind;
        bool ignored;        // the second press changes nothing
        S screen;
        const char* caption;
        int stroke;          // CurrentStroke afterwards (a mistake's stroke after one)
        bool glyphShown;     // a kanji on the surface
    };
    const Case cases[] = {
        // The kanji cell opens the kanji; the second press lands on its
        // wrong stroke and must not end the attempt.
        {"double click on a kanji cell", {OnCell(1)}, OnCell(1), OnSurface(stroke2), Double, true, S::Practice, "次の画数 1", 1, true},
        {"single press after a kanji cell", {OnCell(1)}, OnCell(1), OnSurface(stroke2), Single, false, S::AttemptOver, "間違い", 2, true},
        // The group cell opens the kanji grid, whose cell lies under the pointer.
        {"double click on a group cell", {}, OnCell(1), OnCell(1), Double, true, S::KanjiSelect, "Ordelin", 0, false},
        {"single press after a group cell", {}, OnCell(1), OnCell(1), Single, false, S::Practice, "次の画数 1", 1, true},
        // Back to a grid: a right press in practice, a press after an attempt.
        {"double right click in practice", {OnCell(1), OnCell(1)}, OnSurface(stroke1, kRightButton), OnCell(1, kRightButton),
         Double, true, S::KanjiSelect, "Ordelin", 1, false},
        {"double click after a mistake", {OnCell(1), OnCell(1), OnSurface(stroke2)}, OnSurface(stroke2), OnCell(1), Double, true,
         S::KanjiSelect, "Ordelin", 2, false},
        // The last stroke ends the attempt: its verdict stays on the screen.
        {"double click on the last stroke", {OnCell(1), OnCell(1), OnSurface(stroke1)}, OnSurface(stroke2), OnSurface(stroke2),
         Double, true, S::AttemptOver, "正解 総画数 2", 2, true},
        // A correct stroke that leaves the screen as it is: the second press
        // is judged, here as the next stroke.
        {"double click after a correct stroke", {OnCell(1), OnCell(1)}, OnSurface(stroke1), OnSurface(stroke2), Double,
         false, S::AttemptOver, "正解 総画数 2", 2, true},
        // Two quick single presses at two strokes: both judged.
        {"two single presses at two strokes", {OnCell(1), OnCell(1)}, OnSurface(stroke1), OnSurface(stroke2), Single,
         false, S::AttemptOver, "正解 総画数 2", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRun run({kXP}, practiceSet);
        ASSERT_TRUE(run.Load());
        const auto press = [&run](const Press& p, PressKind kind) {
            if (p.cell > 0)
                run.shell.PressCell(std::int16_t(p.cell), p.button, kind);
            else
                run.shell.PressSurface(p.button, p.at.x, p.at.y, kind);
        };
        for (const Press& p : c.before) press(p, Single);
        press(c.first, Single);
        const auto surfaceBefore = run.session.surface.Pixels();
        const std::string statusBefore = run.session.index.GroupStatus[1];
        const int cellsBefore = run.host.cellsMade;
        press(c.second, c.secondKind);

        EXPECT_EQ(run.session.state.Screen, c.screen);
        EXPECT_EQ(run.host.caption, c.caption);
        EXPECT_EQ(run.session.state.CurrentStroke, c.stroke);
        EXPECT_EQ(test::CountColor(run.session.surface, colors::White) < 400 * 400, c.glyphShown);
        if (c.ignored) {
            EXPECT_EQ(run.session.surface.Pixels(), surfaceBefore) << "the second press changed the surface";
            EXPECT_EQ(run.session.index.GroupStatus[1], statusBefore);
            EXPECT_EQ(run.host.cellsMade, cellsBefore) << "the second press changed the grid";
        }
    }
}

// The board's pointer events, as every window hands them to the shell: on
// the windows' practice data set (十: stroke 1 the horizontal bar, stroke 2
// the vertical one). A finger's presses pair within 24 pixels, anything
// between two presses ends a pair, a finger on White is given the nearest
// unjudged ink, and a second finger is not judged while one is down.
TEST(Shell, PointerEventsFromTheBoard) {
    const std::string practiceSet = test::TestData("../app/qt/fixtures/practice.txt");
    struct Step {
        enum Kind { Down, Up, Back, Key, Menu } kind;
        PointerKind pointer = PointerKind::Touch;
        std::int64_t id = 1;
        std::uint32_t time = 0;
        Pixel at{};
        std::int16_t cell = Shell::kNoCell;
    };
    const auto down = [](PointerKind pointer, std::uint32_t time, Pixel at, std::int16_t cell = Shell::kNoCell,
                         std::int64_t id = 1) { return Step{Step::Down, pointer, id, time, at, cell}; };
    const auto up = [](std::int64_t id = 1) { return Step{Step::Up, PointerKind::Touch, id}; };
    const auto upAt = [](std::uint32_t time, Pixel at) { return Step{Step::Up, PointerKind::Touch, 1, time, at}; };
    constexpr PointerKind Touch = PointerKind::Touch, Mouse = PointerKind::Mouse, Pen = PointerKind::Pen;
    const Pixel stroke1{100, 185}, stroke2{200, 60}, white{40, 40};
    // Beside the Green of stroke 1, 1 pixel above it and 3 pixels left of
    // stroke 2's Black (found below, once stroke 1 is written).
    const Pixel besideGreen{-1, -1};
    using S = ScreenState;
    struct Case {
        const char* what;
        std::vector<Step> steps;  // after group cell 1 and kanji cell 1, long before
        S screen;
        const char* caption;
    };
    const Case cases[] = {
        {"戻る between two quick taps on one kanji cell",
         {down(Touch, 1000, white), up(), Step{Step::Back}, down(Touch, 1100, white, 1), up()}, S::Practice, "次の画数 1"},
        {"a key between two quick taps on one kanji cell",
         {Step{Step::Back}, down(Touch, 1000, white, 1), up(), Step{Step::Key}, down(Touch, 1100, white, 1), up()},
         S::Practice, "次の画数 1"},
        {"a finger's double tap drifting 16 pixels, from a kanji cell onto a wrong stroke",
         {Step{Step::Back}, down(Touch, 1000, {184, 60}, 1), up(), down(Touch, 1200, stroke2), up()}, S::Practice,
         "次の画数 1"},
        {"a mouse's presses 16 pixels apart are two",
         {Step{Step::Back}, down(Mouse, 1000, {184, 60}, 1), down(Mouse, 1200, stroke2)}, S::AttemptOver, "間違い"},
        {"a menu between a kanji cell and a quick tap on a stroke",
         {Step{Step::Back}, down(Touch, 1000, {184, 60}, 1), up(), Step{Step::Menu}, down(Touch, 1200, stroke2), up()},
         S::AttemptOver, "間違い"},
        {"a tap beside a green stroke is given the Black beside it",
         {down(Touch, 1000, stroke1), up(), down(Touch, 3000, besideGreen), up()}, S::AttemptOver, "正解 総画数 2"},
        {"a pen beside a green stroke too",
         {down(Pen, 1000, stroke1), up(), down(Pen, 3000, besideGreen), up()}, S::AttemptOver, "正解 総画数 2"},
        {"a mouse beside a green stroke judges nothing",
         {down(Mouse, 1000, stroke1), down(Mouse, 3000, besideGreen)}, S::Practice, "次の画数 2"},
        {"a second finger while one is down, then after it is up",
         {down(Touch, 1000, white), down(Touch, 2000, stroke1, Shell::kNoCell, 2), up(2), up(1),
          down(Touch, 3000, stroke1, Shell::kNoCell, 2)},
         S::Practice, "次の画数 2"},
        {"a finger held still on White goes back", {down(Touch, 1000, white), upAt(1600, white)}, S::KanjiSelect,
         "Ordelin"},
        {"a finger held on White but moved away is no hold", {down(Touch, 1000, white), upAt(1600, {60, 40})},
         S::Practice, "次の画数 1"},
        {"a quick tap on White does nothing", {down(Touch, 1000, white), upAt(1200, white)}, S::Practice, "次の画数 1"},
        {"a finger held on the stroke due writes it and stays", {down(Touch, 1000, stroke1), upAt(1900, stroke1)},
         S::Practice, "次の画数 2"},
        {"a second finger while one is down is not judged",
         {down(Touch, 1000, white), down(Touch, 2000, stroke2, Shell::kNoCell, 2)}, S::Practice, "次の画数 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRun run({kXP}, practiceSet);
        ASSERT_TRUE(run.Load());
        run.shell.PressCell(1, kLeftButton);
        run.shell.PressCell(1, kLeftButton);
        ASSERT_EQ(run.session.state.Screen, S::Practice);
        for (Step step : c.steps) {
            PointerEvent e;
            e.Kind = step.pointer;
            e.Id = step.id;
            e.TimeMs = step.time;
            if (step.at.x == besideGreen.x) {
                // 1 pixel above stroke 1's Green, 3 left of stroke 2's Black.
                for (int x = 0; x < 400 && step.at.x < 0; ++x)
                    for (int y = 1; y < 400 && step.at.x < 0; ++y)
                        if (run.session.surface.GetPixel(x, y) == colors::White &&
                            run.session.surface.GetPixel(x, y + 1) == colors::Green &&
                            run.session.surface.GetPixel(x + 3, y) == colors::Black)
                            step.at = {double(x), double(y)};
                ASSERT_GE(step.at.x, 0) << "no White beside the Green near stroke 2";
            }
            e.X = step.at.x;
            e.Y = step.at.y;
            switch (step.kind) {
            case Step::Down: run.shell.PointerDown(e, step.cell); break;
            case Step::Up: run.shell.PointerUp(e); break;
            case Step::Back: run.shell.PressBack(); break;
            case Step::Key: run.shell.BreakDoublePress(); break;
            case Step::Menu: run.shell.Click(MenuItem::mnu_Sound); run.shell.Click(MenuItem::mnu_Sound); break;
            }
        }
        EXPECT_EQ(run.session.state.Screen, c.screen);
        EXPECT_EQ(run.host.caption, c.caption);
    }
}

// With なぞって書く, a press on the surface during practice is a stroke that
// is judged when it comes up, its line shown meanwhile; one that did not
// move is a press; a cancelled one judges nothing; after the attempt a
// press goes back, as always.
TEST(Shell, WrittenStrokes) {
    const std::string practiceSet = test::TestData("../app/qt/fixtures/practice.txt");
    ShellRun run({kXP}, practiceSet);
    ASSERT_TRUE(run.Load());
    run.shell.Click(MenuItem::mnu_Write);
    ASSERT_TRUE(run.session.state.WriteStrokes);
    run.shell.PressCell(1, kLeftButton);
    run.shell.PressCell(1, kLeftButton);
    const RegionMap::Ends bar = run.session.Regions().EndsOf(1), stem = run.session.Regions().EndsOf(2);
    std::uint32_t time = 10000;
    const auto event = [&time](PointerKind kind, PathPoint at) {
        PointerEvent e;
        e.Kind = kind;
        e.TimeMs = time += 1000;
        e.X = at.X;
        e.Y = at.Y;
        return e;
    };
    const auto write = [&](PointerKind kind, PathPoint from, PathPoint to, bool cancel = false) {
        run.shell.PointerDown(event(kind, from));
        for (int i = 1; i <= 4; ++i)
            run.shell.PointerMove(event(kind, {from.X + (to.X - from.X) * i / 4, from.Y + (to.Y - from.Y) * i / 4}));
        EXPECT_EQ(run.host.trail.size(), 5u) << "the line written so far";
        if (cancel)
            run.shell.PointerCancel(event(kind, to));
        else
            run.shell.PointerUp(event(kind, to));
        EXPECT_TRUE(run.host.trail.empty()) << "the line goes when it is judged";
    };

    write(PointerKind::Pen, bar.Start, bar.End, true);
    EXPECT_EQ(run.host.caption, "次の画数 1") << "a cancelled stroke";
    // A tap on the stroke due: a press, judged as one.
    run.shell.PointerDown(event(PointerKind::Mouse, bar.Start));
    EXPECT_EQ(run.host.caption, "次の画数 1") << "judged before it came up";
    run.shell.PointerUp(event(PointerKind::Mouse, bar.Start));
    EXPECT_EQ(run.host.caption, "次の画数 2");
    write(PointerKind::Mouse, stem.Start, {(stem.Start.X + stem.End.X) / 2, (stem.Start.Y + stem.End.Y) / 2});
    EXPECT_EQ(run.host.caption, "次の画数 2") << "a stroke stopped halfway";
    write(PointerKind::Touch, stem.Start, stem.End);
    EXPECT_EQ(run.host.caption, "正解 総画数 2");

    // A finger held still on White goes back, writing or not; on the
    // stroke due, it writes it.
    run.shell.PressSurface(kLeftButton, 5, 5);  // back to the kanji cells
    for (const bool onInk : {false, true}) {
        run.shell.PressCell(1, kLeftButton);  // the kanji again
        ASSERT_EQ(run.session.state.Screen, ScreenState::Practice);
        const PathPoint at = onInk ? bar.Start : PathPoint{5, 5};
        run.shell.PointerDown(event(PointerKind::Touch, at));
        PointerEvent up = event(PointerKind::Touch, at);
        up.TimeMs = time - 1000 + kHoldMs;
        run.shell.PointerUp(up);
        EXPECT_EQ(run.session.state.Screen, onInk ? ScreenState::Practice : ScreenState::KanjiSelect);
        EXPECT_EQ(run.host.caption, onInk ? "次の画数 2" : "Ordelin");
        if (onInk) run.shell.PressSurface(2, 0, 0);  // back to the kanji cells
    }
    run.shell.PressCell(1, kLeftButton);
    write(PointerKind::Mouse, bar.Start, bar.End);
    write(PointerKind::Touch, stem.Start, stem.End);

    // The attempt over, a press goes back at once.
    run.shell.PointerDown(event(PointerKind::Mouse, {5, 5}));
    EXPECT_EQ(run.session.state.Screen, ScreenState::KanjiSelect);
}

// A stroke written with the mouse's left button: the right button pressed
// and released on the way is neither a press nor the stroke's end, which
// comes with the left button's release.
TEST(Shell, AnotherButtonWhileTheMouseWrites) {
    ShellRun run({kXP}, test::TestData("../app/qt/fixtures/practice.txt"));
    ASSERT_TRUE(run.Load());
    run.shell.Click(MenuItem::mnu_Write);
    run.shell.PressCell(1, kLeftButton);
    run.shell.PressCell(1, kLeftButton);
    ASSERT_EQ(run.session.state.Screen, ScreenState::Practice);
    const RegionMap::Ends& ends = run.session.Regions().EndsOf(1);
    const auto at = [&](double t, std::int16_t button) {
        PointerEvent e;
        e.Button = button;
        e.X = ends.Start.X + t * (ends.End.X - ends.Start.X);
        e.Y = ends.Start.Y + t * (ends.End.Y - ends.Start.Y);
        return e;
    };
    run.shell.PointerDown(at(0, kLeftButton));
    for (int k = 1; k <= 5; ++k) run.shell.PointerMove(at(k / 10.0, kLeftButton));
    run.shell.PointerDown(at(0.5, kRightButton));
    run.shell.PointerUp(at(0.5, kRightButton));
    EXPECT_EQ(run.host.caption, "次の画数 1");
    for (int k = 6; k <= 10; ++k) run.shell.PointerMove(at(k / 10.0, kLeftButton));
    run.shell.PointerUp(at(1, kLeftButton));
    EXPECT_EQ(run.host.caption, "次の画数 2");
}

}  // namespace
}  // namespace ordelin

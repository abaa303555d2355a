#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ShellHost.h"
#include "data/DataSetTable.h"
#include "data/KanjiSets.h"
#include "practice/Session.h"
#include "select/Navigation.h"
#include "select/NavigationHost.h"

namespace ordelin {

class GlyphFont;

// The 使用OS item of a data set, and the data set of an item (None for the
// other items).
MenuItem ItemOf(DataSet set);
DataSet DataSetOf(MenuItem item);
// The data set that start-up chooses among the files of the common set in
// `appFolder`, and the files it then reads (its data set and the common set's
// glyph font; the font alone when there is no data set), for a face that
// brings its files in before it starts (the web page). With
// GlyphFontAt::FirstKanji the font is left out: it is read later.
enum class GlyphFontAt { Start, FirstKanji };
DataSet StartDataSet(ShellHost& host, const std::string& appFolder);
std::vector<std::string> StartFiles(ShellHost& host, const std::string& appFolder,
                                    GlyphFontAt fontAt = GlyphFontAt::Start);

// The kanji set of a 学年 item.
KanjiSet KanjiSetOf(MenuItem item);

// The application itself, whichever window shows it: the state of the run
// (the Session: state, index, record, surface), the selection screens, the
// start-up, the menu commands, the presses and the shutdown. A window owns
// one Shell, hands it every press and menu click, and is its host for the
// toolkit's part alone, so that every front end runs the same steps.
class Shell : private PracticeHost, private NavigationHost {
public:
    // `host` outlives the shell.
    explicit Shell(ShellHost& host);
    ~Shell() override;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    Session& session() { return session_; }
    const Session& session() const { return session_; }
    Navigation& navigation() { return navigation_; }
    const Navigation& navigation() const { return navigation_; }

    // The start-up, on the program folder `appFolder` (ending in the
    // platform's separator): the data-set items of the files present are
    // enabled and the chosen one checked, the kanji sets whose files are
    // present for it enabled and the common set checked, its glyph font
    // opened, the options read from their check marks, the index built and
    // the group cells shown. Returns false when the program must end, after a
    // message box has said why.
    //
    // The group cells show digits alone: a face that brings the glyph font
    // in after they show (the web page) starts with GlyphFontAt::FirstKanji,
    // and the font is then opened for the first kanji (and a font that
    // cannot be read reported there, as a kanji that cannot be drawn is).
    bool Load(const std::string& appFolder, GlyphFontAt fontAt = GlyphFontAt::Start);

    // The command of a menu item.
    void Click(MenuItem item);

    // The kanji set in use, and the path of the glyph font it fits, which the
    // kanji cells show their captions in.
    KanjiSet KanjiSetInUse() const { return kanjiSet_; }
    const std::string& GlyphFontPath() const { return glyphFontPath_; }
    // The files that choosing `item` reads, names in the program folder: a
    // data set's or a kanji set's data set file (and a kanji set's glyph
    // font), for the rendering and the set that would then be in use; none
    // for the other items. A face that brings files in on demand (the web
    // page) fetches these before it hands the click on.
    std::vector<std::string> FilesOf(MenuItem item) const;

    // The learner's pointer on the board, as the face reads it from its
    // toolkit: pressed on cell `cell` of the grid shown or, with kNoCell, on
    // the surface; released or lost. Every face hands its presses here and
    // the shell decides what they mean:
    // - the surface pixel under the pointer (SurfacePointOf);
    // - whether a press is the second of a double press (PressPairing, with
    //   the limits last set), which after a press that changed the screen is
    //   not judged;
    // - for a finger or a pen on the practice screen, the nearest unjudged
    //   ink within kSnapRadius when it lands on White;
    // - while a finger or a pen is down on the board, another finger's or
    //   pen's press is not judged.
    // A press is judged as it goes down; the release only lets another
    // pointer in, except that a finger or pen held still for kHoldMs where
    // its press changed nothing goes back when it comes up, as a right
    // press does (a touch screen has no right button).
    static constexpr std::int16_t kNoCell = -1;
    //
    // With なぞって書く checked, a left press on the surface during practice
    // starts a written stroke: its moves are drawn as a trail (ShowTrail),
    // and when it comes up it is judged on the ink (Session::WriteStroke); a
    // pointer that came up where it went down was pressed. A cancelled
    // pointer (the system took it) judges nothing. Another mouse button
    // pressed and released meanwhile is neither a press nor the stroke's
    // end: an up carries the button that came up.
    void PointerDown(const PointerEvent& event, std::int16_t cell = kNoCell);
    void PointerMove(const PointerEvent& event);
    void PointerUp(const PointerEvent& event);
    void PointerCancel(const PointerEvent& event);
    // The system's double-click time and rectangle, for the mouse.
    void SetDoubleClickLimits(const DoubleClickLimits& limits) { limits_ = limits; }
    // What else ends a double press: 戻る pressed as a button (a right press,
    // which goes back where one can), a cell chosen from the keyboard (a left
    // press), and any other key or menu between two presses. A menu command
    // (Click) ends one itself.
    void PressBack();
    void PressCellFromKey(std::int16_t index);
    void BreakDoublePress() { pairing_.Break(); }

    // A press already resolved: `button` (1 left, 2 right, 4 middle) on the
    // surface at (x, y) in surface pixels, and on cell `index` of the grid
    // shown, as `kind`.
    //
    // The second press of a double click that follows a press which changed
    // the screen (a cell opened a grid or a kanji, a press led back to a
    // grid, an attempt ended) is not judged and changes nothing: a learner
    // double-clicks a cell by habit, and that second press lands on whatever
    // the first one put under the pointer. Every other press acts.
    void PressSurface(std::int16_t button, double x, double y, PressKind kind = PressKind::Single);
    void PressCell(std::int16_t index, std::int16_t button, PressKind kind = PressKind::Single);

    // Every way of closing the window ends here: the data set file is closed.
    void Shutdown();

private:
    // PracticeHost and NavigationHost: the toolkit's part goes to the host.
    void HandleBackClick(std::int16_t button) override;
    void SetCaption(const std::string& text) override;
    void PlaySound(const std::string& path) override;
    void RefreshSurface() override;
    void EnableOsMenu(bool enabled) override;
    void EnableOtherMenu(bool enabled) override;
    void EnableMenus(bool groupScreenMenus, bool enabled);
    void ClearSurface() override;
    // Loads the kanji with RecordKey `key`; one that cannot be read or drawn
    // is reported, and the learner is back on the kanji cells.
    void LoadKanji(int key) override;
    std::unique_ptr<CellControl> CreateCell(std::int16_t index) override;

    // Puts the check mark on `item` and takes it from the other choices of
    // its menu.
    void CheckChoice(MenuItem item);
    // Enables the 学年 items whose files the program folder held at start-up
    // for data set `set`.
    void EnableKanjiSets(DataSet set);
    // The data set in use becomes the file of (`set`, `kanjiSet`): its index
    // built, its font opened; false, after a message, when either cannot be
    // read, and then what was in use stays, results included.
    bool Switch(DataSet set, KanjiSet kanjiSet);
    void SwitchDataSet(DataSet set);
    void SwitchKanjiSet(KanjiSet kanjiSet);
    DataSet DataSetInUse() const;
    // Inverts the check mark of an option item and returns it as it now stands.
    bool Toggle(MenuItem item);
    void ShowError(const std::string& text);
    // Runs a press unless it is the second of a double click after a press
    // that changed the screen; notes whether this one did.
    template <typename Press>
    void Act(PressKind kind, Press press);
    // What a press may change: the screen, the cells shown and the stroke due.
    struct Moment {
        ScreenState Screen;
        unsigned Cells;
        std::int16_t Stroke;
    };
    Moment Now() const { return {session_.state.Screen, cellsMade_, session_.state.CurrentStroke}; }
    bool ScreenChangedSince(const Moment& m) const { return session_.state.Screen != m.Screen || cellsMade_ != m.Cells; }
    bool ChangedSince(const Moment& m) const {
        return ScreenChangedSince(m) || session_.state.CurrentStroke != m.Stroke;
    }

    ShellHost& host_;
    Session session_;
    Navigation navigation_;
    std::unique_ptr<GlyphFont> glyphFont_;
    std::string glyphFontPath_;
    KanjiSet kanjiSet_ = kDefaultKanjiSet;
    // Which kanji sets had their data set and glyph font in the program
    // folder at start-up, for each data set: files are looked for only then.
    std::array<std::array<bool, kKanjiSets.size()>, kDataSetFiles.size()> setPresent_{};
    // Cells made in the run so far: a press that made any changed the grid.
    unsigned cellsMade_ = 0;
    bool lastPressChangedScreen_ = false;
    PressPairing pairing_;
    DoubleClickLimits limits_;
    // The finger or pen down on the board, while one is, and whether its
    // press changed nothing (on White, beside the cells): held there, it
    // goes back when it comes up.
    std::optional<std::int64_t> heldPointer_;
    PointerEvent heldDown_;
    bool heldChangedNothing_ = false;
    // The stroke being written, while one is.
    struct Writing {
        PointerEvent Down;           // where and how it went down
        std::vector<PathPoint> Path;  // surface pixels, the first where it is judged to begin
        bool Moved = false;
    };
    std::optional<Writing> writing_;
    // The surface point where a press of `event` is judged: for a finger or
    // a pen during practice, the nearest unjudged ink.
    SurfacePoint PressPoint(const PointerEvent& event) const;
    void PointerPress(const PointerEvent& event, std::int16_t cell);
    void EndWriting(const PointerEvent& event, bool judge);
};

}  // namespace ordelin

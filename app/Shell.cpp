#include "app/Shell.h"

#include <cmath>
#include <cstdint>

#include "app/Program.h"
#include "data/DataSetError.h"
#include "data/KanjiSets.h"
#include "practice/GlyphFont.h"

namespace ordelin {

namespace {

// The data set start-up chooses, given whether each of kDataSetFiles has its
// file of the common set.
DataSet ChooseAmong(const std::array<bool, kDataSetFiles.size()>& present) {
    return ChooseDataSet(present[0], present[1], present[2]);
}

// The place of a data set in kDataSetFiles.
std::size_t FileIndex(DataSet set) {
    for (std::size_t i = 0; i < kDataSetFiles.size(); ++i)
        if (kDataSetFiles[i].Set == set) return i;
    return 0;
}

}  // namespace

MenuItem ItemOf(DataSet set) {
    switch (set) {
    case DataSet::XP: return MenuItem::mnu_winXP;
    case DataSet::Win2000: return MenuItem::mnu_win2000;
    case DataSet::WinME: return MenuItem::mnu_winME;
    case DataSet::None: break;
    }
    return MenuItem::mnu_Version;  // never asked: None has no item
}

DataSet DataSetOf(MenuItem item) {
    for (const DataSetFile& f : kDataSetFiles)
        if (ItemOf(f.Set) == item) return f.Set;
    return DataSet::None;
}

DataSet StartDataSet(ShellHost& host, const std::string& appFolder) {
    std::array<bool, kDataSetFiles.size()> present{};
    for (std::size_t i = 0; i < kDataSetFiles.size(); ++i)
        present[i] = host.IsFile(appFolder + DataSetFileName(kDataSetFiles[i].Set, kDefaultKanjiSet));
    return ChooseAmong(present);
}

std::vector<std::string> StartFiles(ShellHost& host, const std::string& appFolder, GlyphFontAt fontAt) {
    std::vector<std::string> files;
    const DataSet chosen = StartDataSet(host, appFolder);
    if (chosen != DataSet::None) files.push_back(DataSetFileName(chosen, kDefaultKanjiSet));
    if (fontAt == GlyphFontAt::Start) files.push_back(GlyphFontFileName(kDefaultKanjiSet));
    return files;
}

KanjiSet KanjiSetOf(MenuItem item) {
    for (const KanjiSetInfo& info : kKanjiSets)
        if (ItemOf(info.Set) == item) return info.Set;
    return kDefaultKanjiSet;
}

Shell::Shell(ShellHost& host) : host_(host), session_(*this), navigation_(session_, *this) { session_.surface.Clear(); }

Shell::~Shell() = default;

bool Shell::Load(const std::string& appFolder, GlyphFontAt fontAt) {
    AppState& state = session_.state;
    state.AppFolder = appFolder;

    // The files present decide which items can be chosen for the whole run:
    // a data set by its file of the common set, every other kanji set by its
    // data set file for that rendering and its glyph font. Each file is
    // looked for once.
    std::array<bool, kDataSetFiles.size()> present{};
    for (std::size_t i = 0; i < kDataSetFiles.size(); ++i) {
        const DataSet set = kDataSetFiles[i].Set;
        const bool exists = host_.IsFile(state.AppFolder + DataSetFileName(set, kDefaultKanjiSet));
        host_.EnableItem(ItemOf(set), exists);
        present[i] = exists;
        for (const KanjiSetInfo& k : kKanjiSets)
            setPresent_[i][std::size_t(k.Set)] =
                k.Set == kDefaultKanjiSet ? exists
                                          : host_.IsFile(state.AppFolder + DataSetFileName(set, k.Set)) &&
                                                host_.IsFile(state.AppFolder + GlyphFontFileName(k.Set));
    }
    const DataSet chosen = ChooseAmong(present);
    kanjiSet_ = kDefaultKanjiSet;
    CheckChoice(ItemOf(kanjiSet_));
    if (chosen == DataSet::None) {
        for (const DataSetFile& f : kDataSetFiles) host_.SetChecked(ItemOf(f.Set), false);
        for (const KanjiSetInfo& k : kKanjiSets) host_.EnableItem(ItemOf(k.Set), false);
        ShowError(texts::kNoDataSet);
        return false;
    }
    CheckChoice(ItemOf(chosen));
    EnableKanjiSets(chosen);
    state.DataFile = state.AppFolder + DataSetFileName(chosen, kanjiSet_);

    state.SoundOn = host_.IsChecked(MenuItem::mnu_Sound);
    state.StrictJudging = host_.IsChecked(MenuItem::mnu_Judge);
    state.WriteStrokes = host_.IsChecked(MenuItem::mnu_Write);
    state.ShowRightStroke = host_.IsChecked(MenuItem::mnu_ShowRight);
    state.Screen = ScreenState::GroupSelect;
    const AreaSize area = host_.SurfaceArea();
    state.AreaWidth = std::int16_t(area.Width);
    state.AreaHeight = std::int16_t(area.Height);
    session_.surface.SetForeColor(colors::Black);
    try {
        glyphFontPath_ = state.AppFolder + GlyphFontFileName(kanjiSet_);
        if (fontAt == GlyphFontAt::Start) {
            glyphFont_ = GlyphFont::Open(glyphFontPath_);
            session_.SetFont(glyphFont_.get());
        }
        session_.BuildIndex();
    } catch (const FileError& e) {
        ShowError(e.JapaneseMessage());
        return false;
    }
    navigation_.ShowCells(std::int16_t(state.Screen));
    return true;
}

void Shell::CheckChoice(MenuItem item) {
    const Menu menu = InfoOf(item).In;
    for (const MenuItemInfo& i : kMenuItems)
        if (i.In == menu && i.Kind == ItemKind::Choice) host_.SetChecked(i.Id, i.Id == item);
}

void Shell::EnableKanjiSets(DataSet set) {
    for (const KanjiSetInfo& k : kKanjiSets)
        host_.EnableItem(ItemOf(k.Set), setPresent_[FileIndex(set)][std::size_t(k.Set)]);
}

DataSet Shell::DataSetInUse() const {
    for (const DataSetFile& f : kDataSetFiles)
        if (host_.IsChecked(ItemOf(f.Set))) return f.Set;
    return DataSet::None;
}

void Shell::Click(MenuItem item) {
    pairing_.Break();
    switch (InfoOf(item).In) {
    case Menu::mnu_OS: SwitchDataSet(DataSetOf(item)); return;
    case Menu::mnu_Grade: SwitchKanjiSet(KanjiSetOf(item)); return;
    case Menu::mnu_Other: break;
    }
    switch (item) {
    case MenuItem::mnu_Judge: session_.state.StrictJudging = Toggle(item); break;
    case MenuItem::mnu_Write: session_.state.WriteStrokes = Toggle(item); break;
    case MenuItem::mnu_ShowRight: session_.state.ShowRightStroke = Toggle(item); break;
    case MenuItem::mnu_Sound: session_.state.SoundOn = Toggle(item); break;
    case MenuItem::mnu_Version: host_.ShowMessage(MessageIcon::None, texts::kVersionTitle, kVersionText); break;
    default: break;
    }
}

bool Shell::Toggle(MenuItem item) {
    host_.SetChecked(item, !host_.IsChecked(item));
    return host_.IsChecked(item);
}

std::vector<std::string> Shell::FilesOf(MenuItem item) const {
    switch (InfoOf(item).In) {
    case Menu::mnu_OS: {
        const DataSet set = DataSetOf(item);
        const KanjiSet k = setPresent_[FileIndex(set)][std::size_t(kanjiSet_)] ? kanjiSet_ : kDefaultKanjiSet;
        return {DataSetFileName(set, k), GlyphFontFileName(k)};
    }
    case Menu::mnu_Grade: {
        const KanjiSet k = KanjiSetOf(item);
        return {DataSetFileName(DataSetInUse(), k), GlyphFontFileName(k)};
    }
    case Menu::mnu_Other: break;
    }
    return {};
}

// The files of (`set`, `kanjiSet`) are read before anything changes: a data
// set or font that can no longer be read is reported and what was in use
// stays, results included.
bool Shell::Switch(DataSet set, KanjiSet kanjiSet) {
    AppState& state = session_.state;
    const std::string previous = state.DataFile;
    const std::string fontPath = state.AppFolder + GlyphFontFileName(kanjiSet);
    std::unique_ptr<GlyphFont> font;
    try {
        if (fontPath != glyphFontPath_) font = GlyphFont::Open(fontPath);
        state.DataFile = state.AppFolder + DataSetFileName(set, kanjiSet);
        session_.BuildIndex();
    } catch (const FileError& e) {
        state.DataFile = previous;
        ShowError(e.JapaneseMessage());
        return false;
    }
    if (font) {
        glyphFont_ = std::move(font);
        glyphFontPath_ = fontPath;
        session_.SetFont(glyphFont_.get());
    }
    kanjiSet_ = kanjiSet;
    return true;
}

// The checked item is the data set in use: clicking it changes nothing. The
// kanji set in use is read for the new rendering when its files are there,
// else the common set is.
void Shell::SwitchDataSet(DataSet set) {
    if (set == DataSet::None || host_.IsChecked(ItemOf(set))) return;
    const KanjiSet kanjiSet = setPresent_[FileIndex(set)][std::size_t(kanjiSet_)] ? kanjiSet_ : kDefaultKanjiSet;
    if (!Switch(set, kanjiSet)) return;
    CheckChoice(ItemOf(set));
    CheckChoice(ItemOf(kanjiSet));
    EnableKanjiSets(set);
}

// As a data set: the checked item is the set in use, and any other starts
// every result again.
void Shell::SwitchKanjiSet(KanjiSet kanjiSet) {
    if (host_.IsChecked(ItemOf(kanjiSet))) return;
    if (!Switch(DataSetInUse(), kanjiSet)) return;
    CheckChoice(ItemOf(kanjiSet));
}

void Shell::LoadKanji(int key) {
    try {
        if (!glyphFont_) {
            glyphFont_ = GlyphFont::Open(glyphFontPath_);
            session_.SetFont(glyphFont_.get());
        }
        session_.LoadKanji(key);
        return;
    } catch (const FileError& e) {
        ShowError(e.JapaneseMessage());
    }
    session_.state.Screen = ScreenState::KanjiSelect;
    navigation_.ShowCells(std::int16_t(ScreenState::KanjiSelect));
}

template <typename Press>
void Shell::Act(PressKind kind, Press press) {
    if (kind == PressKind::SecondOfDouble && lastPressChangedScreen_) return;
    const Moment before = Now();
    press();
    lastPressChangedScreen_ = ScreenChangedSince(before);
}

void Shell::PressSurface(std::int16_t button, double x, double y, PressKind kind) {
    Act(kind, [&] { session_.PressSurface(button, x, y); });
}

void Shell::PressCell(std::int16_t index, std::int16_t button, PressKind kind) {
    Act(kind, [&] { navigation_.PressCell(index, button); });
}

SurfacePoint Shell::PressPoint(const PointerEvent& event) const {
    const Surface& surface = session_.surface;
    const SurfacePoint at = SurfacePointOf(event, surface.Width());
    // A fingertip or a pen tip is wider than a stroke: on White, the nearest
    // ink that is still to be judged is pressed.
    if (event.Kind != PointerKind::Mouse && session_.state.Screen == ScreenState::Practice && event.SurfaceSide > 0)
        if (const auto ink = NearestInk(surface, at.X, at.Y, kSnapRadius * surface.Width() / event.SurfaceSide))
            return *ink;
    return at;
}

void Shell::PointerDown(const PointerEvent& event, std::int16_t cell) {
    if (event.Kind != PointerKind::Mouse) {
        if (heldPointer_ && *heldPointer_ != event.Id) return;
        heldPointer_ = event.Id;
        heldDown_ = event;
        heldChangedNothing_ = false;
    }
    const Moment before = Now();
    PointerPress(event, cell);
    if (event.Kind != PointerKind::Mouse && !writing_) heldChangedNothing_ = !ChangedSince(before);
}

void Shell::PointerPress(const PointerEvent& event, std::int16_t cell) {
    if (writing_) {
        // Another button of the mouse that writes is not a press; the same
        // pointer going down again lost its release: its stroke is dropped.
        if (event.Id != writing_->Down.Id || event.Kind != writing_->Down.Kind || event.Button != writing_->Down.Button)
            return;
        EndWriting(event, false);
    }
    const PressKind kind = pairing_.Next(event, limits_);
    if (cell != kNoCell) {
        PressCell(cell, event.Button, kind);
        return;
    }
    const SurfacePoint at = PressPoint(event);
    if (session_.state.WriteStrokes && session_.state.Screen == ScreenState::Practice && event.Button == 1 &&
        !(kind == PressKind::SecondOfDouble && lastPressChangedScreen_)) {
        writing_ = Writing{event, {PathPoint{double(at.X), double(at.Y)}}, false};
        lastPressChangedScreen_ = false;  // until it is judged
        host_.ShowTrail(writing_->Path);
        return;
    }
    PressSurface(event.Button, at.X, at.Y, kind);
}

void Shell::PointerMove(const PointerEvent& event) {
    if (!writing_ || event.Id != writing_->Down.Id || event.Kind != writing_->Down.Kind) return;
    const SurfacePoint at = SurfacePointOf(event, session_.surface.Width());
    const PathPoint& lastPoint = writing_->Path.back();
    if (std::hypot(event.X - writing_->Down.X, event.Y - writing_->Down.Y) > kMoveSlop) writing_->Moved = true;
    if (at.X == lastPoint.X && at.Y == lastPoint.Y) return;
    writing_->Path.push_back({double(at.X), double(at.Y)});
    host_.ShowTrail(writing_->Path);
}

void Shell::PointerUp(const PointerEvent& event) {
    // Another button of the mouse that writes comes up as it went down: the
    // stroke goes on.
    if (writing_ && event.Id == writing_->Down.Id && event.Kind == writing_->Down.Kind &&
        event.Button == writing_->Down.Button) {
        PointerMove(event);
        // One that did not move is a press, judged now: held still where it
        // changed nothing, it goes back below as any press and hold does.
        const bool still = !writing_->Moved;
        const Moment before = Now();
        EndWriting(event, true);
        if (still) heldChangedNothing_ = !ChangedSince(before);
    }
    if (event.Kind == PointerKind::Mouse || heldPointer_ != event.Id) return;
    heldPointer_.reset();
    const bool still = std::hypot(event.X - heldDown_.X, event.Y - heldDown_.Y) <= kMoveSlop;
    if (heldChangedNothing_ && still && std::uint32_t(event.TimeMs - heldDown_.TimeMs) >= kHoldMs) {
        pairing_.Break();
        PressSurface(2, -1, -1);
    }
}

void Shell::PointerCancel(const PointerEvent& event) {
    if (writing_ && event.Id == writing_->Down.Id && event.Kind == writing_->Down.Kind) EndWriting(event, false);
    if (event.Kind != PointerKind::Mouse && heldPointer_ == event.Id) heldPointer_.reset();
}

void Shell::EndWriting(const PointerEvent& event, bool judge) {
    const Writing writing = std::move(*writing_);
    writing_.reset();
    host_.ShowTrail({});
    if (!judge) return;
    const PathPoint start = writing.Path.front();
    const double side = writing.Down.SurfaceSide > 0 ? writing.Down.SurfaceSide : session_.surface.Width();
    Act(PressKind::Single, [&] {
        if (!writing.Moved)
            session_.PressSurface(event.Button, start.X, start.Y);
        else
            session_.WriteStroke(writing.Path, kWriteTolerance * session_.surface.Width() / side);
    });
}

void Shell::PressBack() {
    pairing_.Break();
    PressSurface(2, -1, -1);
}

void Shell::PressCellFromKey(std::int16_t index) {
    pairing_.Break();
    PressCell(index, 1);
}

void Shell::Shutdown() { session_.CloseDataFile(); }

void Shell::HandleBackClick(std::int16_t button) { navigation_.HandleBackClick(button); }

void Shell::SetCaption(const std::string& text) { host_.SetCaption(text); }

void Shell::PlaySound(const std::string& path) { host_.PlaySound(path); }

void Shell::RefreshSurface() { host_.RefreshSurface(); }

// The navigation switches the menus of the group screen (使用OS and 学年) and
// those of both selection screens (その他) by their rows in the menu table.
void Shell::EnableOsMenu(bool enabled) { EnableMenus(true, enabled); }

void Shell::EnableOtherMenu(bool enabled) { EnableMenus(false, enabled); }

void Shell::EnableMenus(bool groupScreenMenus, bool enabled) {
    for (const MenuInfo& m : kMenus)
        if ((m.EnabledOn == MenuScreens::GroupScreen) == groupScreenMenus) host_.EnableMenu(m.Id, enabled);
}

void Shell::ClearSurface() {
    session_.surface.Clear();
    host_.RefreshSurface();
}

std::unique_ptr<CellControl> Shell::CreateCell(std::int16_t index) {
    ++cellsMade_;
    return host_.CreateCell(index);
}

void Shell::ShowError(const std::string& text) { host_.ShowMessage(MessageIcon::Exclamation, texts::kErrorTitle, text); }

}  // namespace ordelin

#include "app/Shell.h"

#include <cstdint>

#include "app/Program.h"
#include "data/KanjiSets.h"
#include "data/DataSetError.h"
#include "practice/GlyphFont.h"

namespace ordelin {

namespace {
constexpr const char* kErrorTitle = "エラー";
constexpr const char* kNoDataSet = "漢字データがありません";
constexpr const char* kVersionTitle = "バージョン情報";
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

Shell::Shell(ShellHost& host) : host_(host), session_(*this), navigation_(session_, *this) { session_.surface.Clear(); }

Shell::~Shell() = default;

bool Shell::Load(const std::string& appFolder) {
    AppState& state = session_.state;
    state.AppFolder = appFolder;

    // The data sets present decide which items can be chosen for the whole run.
    bool exists[kDataSetFiles.size()] = {};
    for (std::size_t i = 0; i < kDataSetFiles.size(); ++i) {
        exists[i] = host_.IsFile(state.AppFolder + kDataSetFiles[i].FileName);
        host_.EnableItem(ItemOf(kDataSetFiles[i].Set), exists[i]);
    }
    const DataSet chosen = ChooseDataSet(exists[0], exists[1], exists[2]);
    CheckDataSetItem(chosen);
    if (chosen == DataSet::None) {
        ShowError(kNoDataSet);
        return false;
    }
    state.DataFile = state.AppFolder + DataSetFileName(chosen);

    state.SoundOn = host_.IsChecked(MenuItem::mnu_Sound);
    state.StrictJudging = host_.IsChecked(MenuItem::mnu_Judge);
    state.Screen = ScreenState::GroupSelect;
    const AreaSize area = host_.SurfaceArea();
    state.AreaWidth = std::int16_t(area.Width);
    state.AreaHeight = std::int16_t(area.Height);
    session_.surface.SetForeColor(colors::Black);
    try {
        glyphFont_ = GlyphFont::Open(state.AppFolder + kGlyphFontFile);
        session_.SetFont(glyphFont_.get());
        session_.BuildIndex();
    } catch (const FileError& e) {
        ShowError(e.JapaneseMessage());
        return false;
    }
    navigation_.ShowCells(std::int16_t(state.Screen));
    return true;
}

void Shell::CheckDataSetItem(DataSet set) {
    for (const DataSetFile& f : kDataSetFiles) host_.SetChecked(ItemOf(f.Set), f.Set == set);
}

void Shell::Click(MenuItem item) {
    switch (item) {
    case MenuItem::mnu_winXP:
    case MenuItem::mnu_winME:
    case MenuItem::mnu_win2000: SwitchDataSet(DataSetOf(item)); break;
    case MenuItem::mnu_Judge: session_.state.StrictJudging = Toggle(item); break;
    case MenuItem::mnu_Sound: session_.state.SoundOn = Toggle(item); break;
    case MenuItem::mnu_Version: host_.ShowMessage(MessageIcon::None, kVersionTitle, kVersionText); break;
    }
}

bool Shell::Toggle(MenuItem item) {
    host_.SetChecked(item, !host_.IsChecked(item));
    return host_.IsChecked(item);
}

// The checked item is the data set in use: clicking it changes nothing. A
// data set that can no longer be read is reported and the one in use stays,
// results included.
void Shell::SwitchDataSet(DataSet set) {
    if (host_.IsChecked(ItemOf(set))) return;
    AppState& state = session_.state;
    const std::string previous = state.DataFile;
    state.DataFile = state.AppFolder + DataSetFileName(set);
    try {
        session_.BuildIndex();
    } catch (const DataSetError& e) {
        state.DataFile = previous;
        ShowError(e.JapaneseMessage());
        return;
    }
    CheckDataSetItem(set);
}

void Shell::LoadKanji(int key) {
    try {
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
    const ScreenState screen = session_.state.Screen;
    const unsigned cells = cellsMade_;
    press();
    lastPressChangedScreen_ = session_.state.Screen != screen || cellsMade_ != cells;
}

void Shell::PressSurface(std::int16_t button, double x, double y, PressKind kind) {
    Act(kind, [&] { session_.PressSurface(button, x, y); });
}

void Shell::PressCell(std::int16_t index, std::int16_t button, PressKind kind) {
    Act(kind, [&] { navigation_.PressCell(index, button); });
}

void Shell::Shutdown() { session_.CloseDataFile(); }

void Shell::HandleBackClick(std::int16_t button) { navigation_.HandleBackClick(button); }

void Shell::SetCaption(const std::string& text) { host_.SetCaption(text); }

void Shell::PlaySound(const std::string& path) { host_.PlaySound(path); }

void Shell::RefreshSurface() { host_.RefreshSurface(); }

void Shell::EnableOsMenu(bool enabled) { host_.EnableOsMenu(enabled); }

void Shell::EnableOtherMenu(bool enabled) { host_.EnableOtherMenu(enabled); }

void Shell::ClearSurface() {
    session_.surface.Clear();
    host_.RefreshSurface();
}

std::unique_ptr<CellControl> Shell::CreateCell(std::int16_t index) {
    ++cellsMade_;
    return host_.CreateCell(index);
}

void Shell::ShowError(const std::string& text) { host_.ShowMessage(MessageIcon::Exclamation, kErrorTitle, text); }

}  // namespace ordelin

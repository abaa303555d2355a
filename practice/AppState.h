#pragma once

#include <cstdint>
#include <string>

namespace ordelin {

// The screen the learner sees.
enum class ScreenState : std::int16_t {
    None = 0,         // before start-up has finished
    GroupSelect = 1,  // the seven group cells
    KanjiSelect = 2,  // the kanji cells of SelectedGroup
    Practice = 3,     // a kanji on the surface; presses on it are judged
    AttemptOver = 4,  // the attempt ended in completion or a mistake
};

// What the program keeps for the whole run besides the index, the record and
// the surface. Plain data: the window and the judging read and write it.
struct AppState {
    ScreenState Screen = ScreenState::None;
    std::int16_t CurrentStroke = 0;  // 1-based stroke that is due
    std::int16_t SelectedGroup = 0;  // 1 to 7
    std::int16_t SelectedKanji = 0;  // 1-based position within SelectedGroup
    std::int16_t AreaWidth = 0;
    std::int16_t AreaHeight = 0;
    std::string AppFolder;  // the program's folder, ending in "/"
    std::string DataFile;   // full path of the data set in use
    bool SoundOn = false;
    bool StrictJudging = false;  // checked "書き始め判定を厳しくする"
    bool WriteStrokes = false;      // checked "なぞって書く": strokes are written, not pressed
    bool ShowRightStroke = false;   // checked "間違えたら正しい画を見せる"
};

}  // namespace ordelin

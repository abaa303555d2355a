#pragma once

#include <string>
#include <vector>

#include "databuilder/Plan.h"
#include "databuilder/Replay.h"

namespace ordelin::dataset {

// Presses a learner makes along a stroke's median (the pen's path from where
// the stroke begins), judged by the program's own Session with strict start
// judging on and off.
enum class Verdict { Correct, Mistake, Nothing };

// Where each stroke is pressed, as a distance along its median.
// kStartPressIn (Plan.h): pixels in from where the stroke begins.
inline constexpr double kEarly = 1.0 / 8;     // share of the stroke's length
inline constexpr double kLate = 7.0 / 8;

// Counts over strokes and kanji; the shares are of `strokes` and `kanji`.
struct StartPressFigures {
    int kanji = 0, strokes = 0;
    int at12Correct = 0, earlyCorrect = 0, lateMistake = 0, lateCorrect = 0;
    int at12CorrectLenient = 0, earlyCorrectLenient = 0;
    int completedEarly = 0, completedEarlyLenient = 0;
    std::vector<std::string> inverted;  // "夕 2": the start is rejected and the end accepted

    void Add(const StartPressFigures& other);
    // The figures as text, one line each.
    std::string Text() const;
};

// Presses every stroke of the kanji loaded in `session` 12 px in, 1/8 and
// 7/8 along its median in `medians` (surface pixels, one per stroke), with
// the surface as it is when that stroke is due (`before`: the glyph, then
// after each correct stroke, as Replay keeps them), with the record's start
// codes and with none; then presses every stroke 1/8 along, one after the
// other, from the bare glyph. The session's surface and state are left
// changed.
StartPressFigures PressAlongMedians(Session& session, QuietHost& host, const std::vector<Surface>& before,
                                    const std::vector<std::vector<Point>>& medians);

// A picture of the start window of stroke `due` of the kanji loaded in
// `session`, on the surface as it is when that stroke is due (`before`): each
// pixel of the stroke's first region as the judging takes a press there with
// the record's start codes, Sky where it is correct and Orange where it is
// "書き始め間違い"; the stroke's later regions Pink; its median Navy with dots
// 12 px in, 1/8 and 7/8 along; the first region's seed a Black cross.
Surface StartWindow(Session& session, QuietHost& host, int due, const Surface& before, const std::vector<Point>& median);

}  // namespace ordelin::dataset

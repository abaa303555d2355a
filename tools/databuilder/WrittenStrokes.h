#pragma once

#include <string>
#include <vector>

#include "databuilder/Plan.h"
#include "databuilder/Replay.h"

namespace ordelin::dataset {

// Strokes written along their medians (KanjiVG's centre lines, as the pen
// of a learner who writes the kanji would go), judged by the program's own
// Session as なぞって書く judges them, strict start judging off.
struct WrittenFigures {
    int kanji = 0, strokes = 0, strokesWithNext = 0;
    int completed = 0;  // kanji completed writing every median exactly, in order
    int noisyRight = 0;  // strokes written with a hand's noise and accepted
    int reversedWrongStart = 0;  // strokes written from their end: 書き始め間違い
    int halfNothing = 0;  // strokes stopped halfway: nothing judged
    int nextMistake = 0;  // the next stroke's line written while this one is due: 間違い
    // The strokes that missed, as "夕 2", the first few of each kind:
    // exact, noisy, reversed, halfway, next.
    std::vector<std::string> missed[5];

    void Add(const WrittenFigures& other);
    std::string Text() const;
};

// The noise of a hand: every point moved by up to 3 pixels, each end 4
// pixels short or long; the same for the same stroke every run.
std::vector<PathPoint> NoisyLine(const std::vector<Point>& median, unsigned seed);

// Writes the strokes of the kanji loaded in `session` along `medians` (one
// per stroke), each on the surface as it is when that stroke is due
// (`before`: the glyph, then after each correct stroke, as Replay keeps
// them): exactly in order from the bare glyph, then each stroke with noise,
// reversed, stopped halfway, and the next stroke's line in its place.
// `tolerance` is the judging's, in surface pixels. The session's surface,
// record and state are left changed.
WrittenFigures WriteAlongMedians(Session& session, QuietHost& host, const std::vector<Surface>& before,
                                 const std::vector<std::vector<Point>>& medians, const std::string& kanji,
                                 double tolerance);

}  // namespace ordelin::dataset

#include "databuilder/StartPresses.h"

#include <cstdio>

#include "practice/Rounding.h"

namespace ordelin::dataset {
namespace {

std::string Share(int part, int whole) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f %% (%d of %d)", whole ? 100.0 * part / whole : 0.0, part, whole);
    return buf;
}

}  // namespace

void StartPressFigures::Add(const StartPressFigures& o) {
    kanji += o.kanji;
    strokes += o.strokes;
    at12Correct += o.at12Correct;
    earlyCorrect += o.earlyCorrect;
    lateMistake += o.lateMistake;
    lateCorrect += o.lateCorrect;
    at12CorrectLenient += o.at12CorrectLenient;
    earlyCorrectLenient += o.earlyCorrectLenient;
    completedEarly += o.completedEarly;
    completedEarlyLenient += o.completedEarlyLenient;
    inverted.insert(inverted.end(), o.inverted.begin(), o.inverted.end());
}

std::string StartPressFigures::Text() const {
    std::string t;
    t += "presses along the median, strict start judging on / off:\n";
    t += "  12 px in judged correct:     " + Share(at12Correct, strokes) + " / " + Share(at12CorrectLenient, strokes) + "\n";
    t += "  1/8 along judged correct:    " + Share(earlyCorrect, strokes) + " / " + Share(earlyCorrectLenient, strokes) + "\n";
    t += "  7/8 along judged a mistake:  " + Share(lateMistake, strokes) + " (judged correct: " + Share(lateCorrect, strokes) + ")\n";
    t += "  inverted strokes (start rejected, end accepted): " + std::to_string(inverted.size());
    for (std::size_t i = 0; i < inverted.size() && i < 12; ++i) t += (i ? ", " : ": ") + inverted[i];
    t += inverted.size() > 12 ? ", ...\n" : "\n";
    t += "  kanji completed pressing each stroke 1/8 along: " + Share(completedEarly, kanji) + " / " +
         Share(completedEarlyLenient, kanji) + "\n";
    return t;
}

StartPressFigures PressAlongMedians(Session& session, QuietHost& host, const std::vector<Surface>& before,
                                    const std::vector<std::vector<Point>>& medians) {
    StartPressFigures out;
    const KanjiRecord strict = session.record;
    KanjiRecord lenient = strict;
    for (auto& code : lenient.StrokeStartDir) code = 0;
    const AppState start = session.state;
    const int T = strict.StrokeCount;
    if (int(medians.size()) != T || int(before.size()) < T) return out;

    auto press = [&](const KanjiRecord& record, int due, const Surface& surface, Point at) {
        session.record = record;
        session.surface = surface;
        session.state = start;
        session.state.Screen = ScreenState::Practice;
        session.state.CurrentStroke = std::int16_t(due);
        host.caption.clear();
        session.PressSurface(1, at.x, at.y);
        if (host.caption == (due == T ? captions::Completed(T) : captions::NextStroke(due + 1))) return Verdict::Correct;
        if (host.caption == captions::kWrong || host.caption == captions::kWrongStart) return Verdict::Mistake;
        return Verdict::Nothing;
    };
    // Where the stroke shows: a point that lies on an earlier stroke, already
    // Green, moves on along the median to the first unwritten pixel.
    auto shows = [&](int s, double arc, const Surface& surface) {
        const auto& m = medians[std::size_t(s - 1)];
        const double length = MedianLength(m);
        for (double a = arc; a < length; a += 1) {
            const Point p = PointAlong(m, a);
            if (surface.GetPixel(RoundHalfEven(p.x), RoundHalfEven(p.y)) != colors::Green) return p;
        }
        return PointAlong(m, arc);
    };
    auto along = [&](int s, double share, const Surface& surface) {
        return shows(s, share * MedianLength(medians[std::size_t(s - 1)]), surface);
    };

    out.kanji = 1;
    out.strokes = T;
    for (int s = 1; s <= T; ++s) {
        const Surface& due = before[std::size_t(s - 1)];
        const Point in12 = shows(s, kStartPressIn, due);
        const Verdict at12 = press(strict, s, due, in12);
        const Verdict early = press(strict, s, due, along(s, kEarly, due));
        const Verdict late = press(strict, s, due, along(s, kLate, due));
        out.at12Correct += at12 == Verdict::Correct;
        out.earlyCorrect += early == Verdict::Correct;
        out.lateMistake += late == Verdict::Mistake;
        out.lateCorrect += late == Verdict::Correct;
        out.at12CorrectLenient += press(lenient, s, due, in12) == Verdict::Correct;
        out.earlyCorrectLenient += press(lenient, s, due, along(s, kEarly, due)) == Verdict::Correct;
        if (late == Verdict::Correct && (early == Verdict::Mistake || at12 == Verdict::Mistake))
            out.inverted.push_back(strict.Glyph + " " + std::to_string(s));
    }
    const KanjiRecord* const both[] = {&strict, &lenient};
    for (const KanjiRecord* record : both) {
        bool done = true;
        Surface surface = before.front();
        for (int s = 1; s <= T && done; ++s) {
            done = press(*record, s, surface, along(s, kEarly, surface)) == Verdict::Correct;
            surface = session.surface;
        }
        (record == &strict ? out.completedEarly : out.completedEarlyLenient) += done;
    }
    session.record = strict;
    return out;
}

Surface StartWindow(Session& session, QuietHost& host, int due, const Surface& before, const std::vector<Point>& median) {
    const Color sky{80, 180, 255}, orange = colors::Orange, pink{255, 170, 190}, navy{0, 0, 128};
    const KanjiRecord& rec = session.record;
    const AppState start = session.state;
    Surface picture = before;
    // Which Black pixels each region of the stroke fills, as the judging
    // fills them: separators Blue first.
    auto filled = [&](RegionSeed seed) {
        session.surface = before;
        session.MarkSeparators();
        const Surface marked = session.surface;
        session.surface.SetFillColor(colors::Blue);
        session.surface.ExtFloodFill(seed.X, seed.Y, colors::Black);
        std::vector<int> pixels;
        for (int p = 0; p < kPixels; ++p)
            if (session.surface.Pixels()[std::size_t(p)] != marked.Pixels()[std::size_t(p)]) pixels.push_back(p);
        return pixels;
    };
    const int first = rec.FirstRegionOf(due);
    for (int k = first + 1; k < first + rec.RegionsOf(due); ++k)
        for (int p : filled(rec.Region(k))) picture.SetPixel(p % kSize, p / kSize, pink);
    for (int p : filled(rec.Region(first))) {
        session.surface = before;
        session.state = start;
        session.state.Screen = ScreenState::Practice;
        session.state.CurrentStroke = std::int16_t(due);
        host.caption.clear();
        session.PressSurface(1, p % kSize, p / kSize);
        picture.SetPixel(p % kSize, p / kSize, host.caption == captions::kWrongStart ? orange : sky);
    }
    const double length = MedianLength(median);
    for (double a = 0; a <= length; a += 0.5) {
        const Point m = PointAlong(median, a);
        picture.SetPixel(RoundHalfEven(m.x), RoundHalfEven(m.y), navy);
    }
    for (double a : {kStartPressIn, kEarly * length, kLate * length}) {
        const Point m = PointAlong(median, a);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) picture.SetPixel(RoundHalfEven(m.x) + dx, RoundHalfEven(m.y) + dy, navy);
    }
    const RegionSeed seed = rec.Region(first);
    for (int d = -4; d <= 4; ++d) {
        picture.SetPixel(seed.X + d, seed.Y, colors::Black);
        picture.SetPixel(seed.X, seed.Y + d, colors::Black);
    }
    session.surface = before;
    session.state = start;
    return picture;
}

}  // namespace ordelin::dataset

// The judging of a press on the glyph and the displays of its verdict.
//
// The surface is the working memory: Black is unwritten glyph, Blue the
// working colour of one judgement (separators and the pressed area), Green a
// stroke written correctly, Red the stroke of a mistake, White the background.
// Nothing else records what has been done, so every step reads pixels back.

#include "practice/Rounding.h"
#include "practice/Session.h"
#include "practice/StartTest.h"

namespace ordelin {

using namespace colors;

int OwningStroke(const KanjiRecord& record, int region) {
    long r = region;
    for (int s = 1; s <= record.StrokeCount; ++s) {
        r -= record.RegionsOf(s);
        if (r <= 0) return s;
    }
    return 0;
}

void Session::PressSurface(std::int16_t button, double x, double y) {
    host_.HandleBackClick(button);
    if (state.Screen != ScreenState::Practice) return;

    const long px = RoundHalfEven(x);
    const long py = RoundHalfEven(y);
    if (surface.GetPixel(px, py) != Black) return;

    MarkSeparators();
    surface.SetFillColor(Blue);
    surface.ExtFloodFill(px, py, Black);

    const int pressed = FindFilledRegion();
    if (pressed == record.RegionCount + 1) {
        // A piece with no seed: it stays Blue, the separators go back to Black.
        surface.SetForeColor(Black);
        for (const Separator& s : record.Separators)
            if (surface.GetPixel(s.X1, s.Y1) == Blue) surface.Line(s.X1, s.Y1, s.X2, s.Y2);
        return;
    }

    const int first = record.FirstRegionOf(state.CurrentStroke);
    if (pressed == first && StartTestPasses(record.StartDirOf(state.CurrentStroke), record.Region(first), x, y)) {
        ShowCorrectStroke();
        if (state.CurrentStroke == record.StrokeCount)
            FinishKanji();
        else
            AdvanceStroke();
    } else {
        state.Screen = ScreenState::AttemptOver;
        ShowMistake(std::int16_t(pressed));
        index.SetStatus(state.SelectedGroup, state.SelectedKanji, KanjiStatus::Failed);
    }
}

void Session::WriteStroke(const std::vector<PathPoint>& path, double tolerance) {
    if (state.Screen != ScreenState::Practice || path.empty()) return;
    const WrittenJudgement judged = JudgeWritten(regions_, record, surface, state.CurrentStroke, path, tolerance);
    switch (judged.Verdict) {
    case WrittenVerdict::Stroke:
    case WrittenVerdict::Press: PressSurface(1, RoundHalfEven(judged.At.X), RoundHalfEven(judged.At.Y)); return;
    case WrittenVerdict::WrongStart: {
        // As a press on the first region that fails its start test.
        const int first = record.FirstRegionOf(state.CurrentStroke);
        const RegionSeed seed = record.Region(first);
        MarkSeparators();
        surface.SetFillColor(Blue);
        surface.ExtFloodFill(seed.X, seed.Y, Black);
        state.Screen = ScreenState::AttemptOver;
        ShowMistake(std::int16_t(first));
        index.SetStatus(state.SelectedGroup, state.SelectedKanji, KanjiStatus::Failed);
        return;
    }
    case WrittenVerdict::NoStroke: return;
    }
}

void Session::MarkSeparators() {
    surface.SetForeColor(Blue);
    for (const Separator& s : record.Separators)
        if (surface.GetPixel(s.X1, s.Y1) != Green) surface.Line(s.X1, s.Y1, s.X2, s.Y2);
}

// The result is an int: with 32,767 regions "no region" is 32,768.
int Session::FindFilledRegion() const {
    for (int r = 1; r <= record.RegionCount; ++r) {
        const RegionSeed seed = record.Region(r);
        if (surface.GetPixel(seed.X, seed.Y) == Blue) return r;
    }
    return record.RegionCount + 1;
}

void Session::ShowCorrectStroke() {
    const int s = state.CurrentStroke;
    const long first = record.FirstRegionOf(s);
    const long last = first + record.RegionsOf(s) - 1;

    surface.SetFillColor(Blue);
    for (const Marker& m : record.Markers)
        if (m.Stroke == s) surface.SetPixel(m.X, m.Y, Green);
    for (long k = first + 1; k <= last; ++k) surface.ExtFloodFill(record.Region(k).X, record.Region(k).Y, Black);

    // The Green fill runs through every Blue pixel joined to the stroke, so
    // the Blue separators touching it turn Green with it.
    surface.SetFillColor(Green);
    for (long k = first; k <= last; ++k) surface.ExtFloodFill(record.Region(k).X, record.Region(k).Y, Blue);

    surface.SetForeColor(Black);
    for (const Separator& sep : record.Separators)
        if (surface.GetPixel(sep.X1, sep.Y1) != Green) surface.Line(sep.X1, sep.Y1, sep.X2, sep.Y2);
    host_.RefreshSurface();
}

void Session::AdvanceStroke() {
    ++state.CurrentStroke;
    host_.SetCaption(captions::NextStroke(state.CurrentStroke));
}

void Session::FinishKanji() {
    state.Screen = ScreenState::AttemptOver;
    if (state.SoundOn) host_.PlaySound(state.AppFolder + kCorrectSound);
    host_.SetCaption(captions::Completed(state.CurrentStroke));
    CloseDataFile();
    const KanjiStatus before = index.Status(state.SelectedGroup, state.SelectedKanji);
    index.SetStatus(state.SelectedGroup, state.SelectedKanji, GroupIndex::AfterCompletion(before));
}

void Session::ShowMistake(std::int16_t pressed) {
    CloseDataFile();
    if (state.SoundOn) host_.PlaySound(state.AppFolder + kMistakeSound);
    surface.SetFillColor(Blue);

    const int s = OwningStroke(record, pressed);
    const int due = state.CurrentStroke;
    host_.SetCaption(s == state.CurrentStroke ? captions::kWrongStart : captions::kWrong);
    if (s == 0) {
        // A record whose region counts do not reach the pressed region: no
        // stroke to paint. The loader refuses such records; this is a guard.
        surface.SetForeColor(Black);
        RedrawSeparatorsAfterMistake();
        host_.RefreshSurface();
        return;
    }
    state.CurrentStroke = std::int16_t(s);

    for (const Marker& m : record.Markers)
        if (m.Stroke <= s) surface.SetPixel(m.X, m.Y, Red);

    const long first = record.FirstRegionOf(s);
    const long last = first + record.RegionsOf(s) - 1;
    for (long k = first; k <= last; ++k)
        if (k != pressed) surface.ExtFloodFill(record.Region(k).X, record.Region(k).Y, Black);
    surface.SetFillColor(Red);
    for (long k = first; k <= last; ++k) surface.ExtFloodFill(record.Region(k).X, record.Region(k).Y, Blue);

    surface.SetForeColor(Black);
    RedrawSeparatorsAfterMistake();
    if (state.ShowRightStroke && s != due) ShowRightStroke(due);
    host_.RefreshSurface();
}

void Session::ShowRightStroke(int due) {
    const long first = record.FirstRegionOf(due);
    const long last = first + record.RegionsOf(due) - 1;
    // Its regions joined through the separators between them, as a correct
    // stroke is painted, then the separators that are left put back.
    surface.SetForeColor(Blue);
    for (const Separator& sep : record.Separators)
        if (surface.GetPixel(sep.X1, sep.Y1) == Black) surface.Line(sep.X1, sep.Y1, sep.X2, sep.Y2);
    surface.SetFillColor(Blue);
    for (long k = first; k <= last; ++k) surface.ExtFloodFill(record.Region(k).X, record.Region(k).Y, Black);
    surface.SetFillColor(RightStroke);
    for (long k = first; k <= last; ++k) surface.ExtFloodFill(record.Region(k).X, record.Region(k).Y, Blue);
    surface.SetForeColor(Black);
    for (const Separator& sep : record.Separators)
        if (surface.GetPixel(sep.X1, sep.Y1) == Blue) surface.Line(sep.X1, sep.Y1, sep.X2, sep.Y2);
}

// After a mistake every separator goes back to Black except those lying in a
// written (Green) stroke and those that have become part of the Red stroke: a
// separator starting on Red keeps its colour while its midpoint reads Red too,
// and, when the record has markers, while a probe at four fifths of its
// coordinate sums reads Red.
void Session::RedrawSeparatorsAfterMistake() {
    for (const Separator& sep : record.Separators) {
        const auto start = surface.GetPixel(sep.X1, sep.Y1);
        if (start == Green) continue;
        if (start != Red) {
            surface.Line(sep.X1, sep.Y1, sep.X2, sep.Y2);
            continue;
        }
        const long sumX = long(sep.X1) + sep.X2;
        const long sumY = long(sep.Y1) + sep.Y2;
        if (surface.GetPixel(RoundHalfEven(sumX / 2.0), RoundHalfEven(sumY / 2.0)) != Red)
            surface.Line(sep.X1, sep.Y1, sep.X2, sep.Y2);
        if (record.MarkerCount > 0 && surface.GetPixel(sep.X1, sep.Y1) != Black &&
            surface.GetPixel(RoundHalfEven(sumX * 4 / 5.0), RoundHalfEven(sumY * 4 / 5.0)) != Red)
            surface.Line(sep.X1, sep.Y1, sep.X2, sep.Y2);
    }
}

}  // namespace ordelin

#include "databuilder/WrittenStrokes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ordelin::dataset {

namespace {

std::vector<PathPoint> Line(const std::vector<Point>& median) {
    std::vector<PathPoint> path;
    path.reserve(median.size());
    for (const Point& p : median) path.push_back({p.x, p.y});
    return path;
}

// A small generator of its own, so that the figures are the same on every
// platform.
struct Random {
    unsigned state;
    double Next() {  // in [0, 1)
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }
};

// `path` made `by` pixels longer (or shorter, for a negative `by`) at its
// end, along its last step.
void Stretch(std::vector<PathPoint>& path, double by) {
    if (path.size() < 2) return;
    if (by >= 0) {
        const PathPoint a = path[path.size() - 2], b = path.back();
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        if (length > 0) path.push_back({b.X + (b.X - a.X) / length * by, b.Y + (b.Y - a.Y) / length * by});
        return;
    }
    double left = -by;
    while (path.size() > 2 && left > 0) {
        const PathPoint a = path[path.size() - 2], b = path.back();
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        if (length > left) {
            path.back() = {b.X - (b.X - a.X) / length * left, b.Y - (b.Y - a.Y) / length * left};
            return;
        }
        left -= length;
        path.pop_back();
    }
}

}  // namespace

std::vector<PathPoint> NoisyLine(const std::vector<Point>& median, unsigned seed) {
    Random random{seed * 2654435761u + 12345u};
    std::vector<PathPoint> path = Line(median);
    for (PathPoint& p : path) {
        p.X += 6 * random.Next() - 3;
        p.Y += 6 * random.Next() - 3;
    }
    Stretch(path, random.Next() < 0.5 ? -4 : 4);
    std::reverse(path.begin(), path.end());
    Stretch(path, random.Next() < 0.5 ? -4 : 4);
    std::reverse(path.begin(), path.end());
    return path;
}

void WrittenFigures::Add(const WrittenFigures& o) {
    kanji += o.kanji;
    strokes += o.strokes;
    strokesWithNext += o.strokesWithNext;
    completed += o.completed;
    noisyRight += o.noisyRight;
    reversedWrongStart += o.reversedWrongStart;
    halfNothing += o.halfNothing;
    nextMistake += o.nextMistake;
    for (int k = 0; k < 5; ++k)
        for (const std::string& w : o.missed[k])
            if (missed[k].size() < 40) missed[k].push_back(w);
}

std::string WrittenFigures::Text() const {
    const auto percent = [](int part, int whole) { return whole ? 100.0 * part / whole : 0.0; };
    char buf[1024];
    std::snprintf(buf, sizeof buf,
                  "written along the medians (なぞって書く, %d kanji, %d strokes):\n"
                  "  exactly, in order: %d kanji completed (%.2f %%)\n"
                  "  with a hand's noise: %.2f %% of strokes accepted\n"
                  "  reversed: %.2f %% 書き始め間違い\n"
                  "  stopped halfway: %.2f %% nothing judged\n"
                  "  the next stroke's line in its place: %.2f %% 間違い\n",
                  kanji, strokes, completed, percent(completed, kanji), percent(noisyRight, strokes),
                  percent(reversedWrongStart, strokes), percent(halfNothing, strokes),
                  percent(nextMistake, strokesWithNext));
    std::string text = buf;
    const char* kinds[] = {"exactly", "with noise", "reversed", "halfway", "the next stroke's line"};
    for (int k = 0; k < 5; ++k) {
        if (missed[k].empty()) continue;
        text += std::string("  missed ") + kinds[k] + ":";
        for (const std::string& w : missed[k]) text += " " + w;
        text += "\n";
    }
    return text;
}

WrittenFigures WriteAlongMedians(Session& session, QuietHost& host, const std::vector<Surface>& before,
                                 const std::vector<std::vector<Point>>& medians, const std::string& kanji,
                                 double tolerance) {
    WrittenFigures out;
    const int T = session.record.StrokeCount;
    if (int(medians.size()) != T || int(before.size()) < T) return out;
    KanjiRecord lenient = session.record;
    for (auto& code : lenient.StrokeStartDir) code = 0;
    session.record = lenient;
    const AppState start = session.state;
    out.kanji = 1;
    out.strokes = T;

    const auto begin = [&](int due, const Surface& surface) {
        session.surface = surface;
        session.state = start;
        session.state.Screen = ScreenState::Practice;
        session.state.CurrentStroke = std::int16_t(due);
        host.caption.clear();
    };
    const auto right = [&](int due) {
        return host.caption == (due == T ? captions::Completed(T) : captions::NextStroke(due + 1));
    };
    const auto miss = [&](int s, int kind) { out.missed[kind].push_back(kanji + std::to_string(s)); };

    begin(1, before[0]);
    for (int s = 1; s <= T; ++s) session.WriteStroke(Line(medians[std::size_t(s - 1)]), tolerance);
    if (host.caption == captions::Completed(T))
        ++out.completed;
    else
        miss(session.state.CurrentStroke, 0);

    for (int s = 1; s <= T; ++s) {
        const Surface& surface = before[std::size_t(s - 1)];
        const std::vector<Point>& median = medians[std::size_t(s - 1)];

        begin(s, surface);
        session.WriteStroke(NoisyLine(median, unsigned(s) * 7919u + unsigned(kanji.size() * 31 + T)), tolerance);
        if (right(s)) ++out.noisyRight;
        else miss(s, 1);

        begin(s, surface);
        std::vector<PathPoint> reversed = Line(median);
        std::reverse(reversed.begin(), reversed.end());
        session.WriteStroke(reversed, tolerance);
        if (host.caption == captions::kWrongStart) ++out.reversedWrongStart;
        else miss(s, 2);

        begin(s, surface);
        std::vector<PathPoint> half = Line(median);
        Stretch(half, -MedianLength(median) / 2);
        session.WriteStroke(half, tolerance);
        if (host.caption.empty()) ++out.halfNothing;
        else miss(s, 3);

        if (s < T) {
            ++out.strokesWithNext;
            begin(s, surface);
            session.WriteStroke(Line(medians[std::size_t(s)]), tolerance);
            if (host.caption == captions::kWrong) ++out.nextMistake;
            else miss(s, 4);
        }
    }
    return out;
}

}  // namespace ordelin::dataset

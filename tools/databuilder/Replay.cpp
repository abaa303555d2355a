#include "databuilder/Replay.h"

#include <algorithm>

namespace ordelin::dataset {
namespace {

using namespace colors;

bool OnSurface(long x, long y) { return x >= 0 && y >= 0 && x < 400 && y < 400; }

std::string At(long x, long y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

std::vector<std::string> CheckInvariants(const KanjiRecord& r, const Surface& glyph) {
    std::vector<std::string> bad;
    if (r.SeparatorCount < 1 || std::size_t(r.SeparatorCount) != r.Separators.size())
        bad.push_back("separator count " + std::to_string(r.SeparatorCount) + " does not match its lines");
    if (r.RegionCount < 1 || std::size_t(r.RegionCount) != r.Regions.size())
        bad.push_back("region count " + std::to_string(r.RegionCount) + " does not match its seeds");
    if (r.StrokeCount < 1 || std::size_t(r.StrokeCount) != r.StrokeRegions.size())
        bad.push_back("stroke count " + std::to_string(r.StrokeCount) + " does not match its region counts");
    if (std::size_t(r.MarkerCount) != r.Markers.size()) bad.push_back("marker count does not match its lines");
    long sum = 0;
    for (std::size_t s = 0; s < r.StrokeRegions.size(); ++s) {
        if (r.StrokeRegions[s] < 1) bad.push_back("stroke " + std::to_string(s + 1) + " has no region");
        sum += r.StrokeRegions[s];
    }
    if (sum != r.RegionCount) bad.push_back("region counts add up to " + std::to_string(sum));
    for (std::size_t s = 0; s < r.StrokeStartDir.size(); ++s)
        if (r.StrokeStartDir[s] < 0 || r.StrokeStartDir[s] > 4)
            bad.push_back("stroke " + std::to_string(s + 1) + " has start code " + std::to_string(r.StrokeStartDir[s]));
    for (const Separator& s : r.Separators)
        if (!OnSurface(s.X1, s.Y1) || !OnSurface(s.X2, s.Y2))
            bad.push_back("separator " + At(s.X1, s.Y1) + "-" + At(s.X2, s.Y2) + " leaves the surface");
    for (const Marker& m : r.Markers)
        if (m.Stroke < 1 || m.Stroke > r.StrokeCount || !OnSurface(m.X, m.Y) || glyph.GetPixel(m.X, m.Y) != Black)
            bad.push_back("marker " + At(m.X, m.Y) + " of stroke " + std::to_string(m.Stroke) + " is not on the glyph");
    // Where each stroke begins and ends, when the record says: on the glyph's
    // ink, or within a few pixels of it where the stroke tapers.
    if (!r.StrokeLines.empty() && r.StrokeLines.size() != std::size_t(r.StrokeCount))
        bad.push_back("the closing line gives the ends of " + std::to_string(r.StrokeLines.size()) + " strokes");
    const auto nearInk = [&glyph](long x, long y) {
        for (long dy = -3; dy <= 3; ++dy)
            for (long dx = -3; dx <= 3; ++dx)
                if (glyph.GetPixel(x + dx, y + dy) == Black) return true;
        return false;
    };
    for (std::size_t s = 0; s < r.StrokeLines.size(); ++s) {
        const StrokeLine& l = r.StrokeLines[s];
        if (!nearInk(l.StartX, l.StartY) || !nearInk(l.EndX, l.EndY))
            bad.push_back("stroke " + std::to_string(s + 1) + " begins or ends off the glyph: " + At(l.StartX, l.StartY) +
                          "-" + At(l.EndX, l.EndY));
    }
    for (std::size_t i = 0; i < r.Regions.size(); ++i) {
        const RegionSeed& seed = r.Regions[i];
        if (glyph.GetPixel(seed.X, seed.Y) != Black)
            bad.push_back("seed of region " + std::to_string(i + 1) + " " + At(seed.X, seed.Y) +
                          " is not a Black pixel of the glyph");
    }
    return bad;
}

ReplayResult Replay(Session& session, QuietHost& host, const std::vector<int>* owner, const ReplayOptions& options) {
    ReplayResult out;
    KanjiRecord& rec = session.record;
    const Surface glyph = session.surface;
    out.failures = CheckInvariants(rec, glyph);
    if (!out.failures.empty()) return out;

    const int T = rec.StrokeCount;
    const auto& initial = glyph.Pixels();
    for (std::uint32_t c : initial) out.glyphPixels += c == Black.Rgb() ? 1 : 0;
    out.haveTruth = owner != nullptr;
    std::vector<int> strokeSize(std::size_t(T) + 1, 0);
    if (owner)
        for (int p = 0; p < int(initial.size()); ++p)
            if (initial[std::size_t(p)] == Black.Rgb()) ++strokeSize[std::size_t((*owner)[std::size_t(p)])];

    const AppState start = session.state;
    auto restore = [&](const Surface& surface, int due) {
        session.surface = surface;
        session.state = start;
        session.state.Screen = ScreenState::Practice;
        session.state.CurrentStroke = std::int16_t(due);
        host.caption.clear();
    };
    auto press = [&](const RegionSeed& seed) { session.PressSurface(1, seed.X, seed.Y); };
    auto fail = [&](int stroke, const std::string& what) {
        out.failures.push_back("stroke " + std::to_string(stroke) + ": " + what);
    };

    // After a wrong press on stroke `pressed`: that stroke Red, and how many
    // other glyph pixels changed colour since `before`.
    auto measureMistake = [&](const Surface& before, int pressed, int due) {
        ++out.mistakesTried;
        const auto& now = session.surface.Pixels();
        const auto& was = before.Pixels();
        if (owner) {
            long red = 0, changed = 0, others = 0;
            for (std::size_t p = 0; p < now.size(); ++p) {
                if (initial[p] != Black.Rgb()) continue;
                if ((*owner)[p] == pressed) {
                    red += now[p] == Red.Rgb() ? 1 : 0;
                    if (now[p] != Red.Rgb() && out.notRedSamples.size() < 400)
                        out.notRedSamples.push_back({pressed, int(p % 400), int(p / 400), now[p]});
                } else {
                    ++others;
                    changed += now[p] != was[p] ? 1 : 0;
                }
            }
            const double share = strokeSize[std::size_t(pressed)] ? double(red) / strokeSize[std::size_t(pressed)] : 1;
            out.minPressedRed = std::min(out.minPressedRed, share);
            double& mine = out.pressedRed[std::size_t(pressed - 1)];
            mine = std::min(mine, share);
            if (others) out.maxOthersChanged = std::max(out.maxOthersChanged, double(changed) / double(others));
        }
        const int first = rec.FirstRegionOf(pressed);
        for (int k = first; k < first + rec.RegionsOf(pressed); ++k)
            if (session.surface.GetPixel(rec.Region(k).X, rec.Region(k).Y) != Red)
                fail(due, "pressing stroke " + std::to_string(pressed) + " leaves region " + std::to_string(k) +
                              " not Red");
    };

    out.wrongAfterStroke.assign(std::size_t(T), 0);
    out.pressedRed.assign(std::size_t(T), 1.0);
    if (options.keepSnapshots) out.snapshots.push_back(glyph);
    for (int d = 1; d <= T; ++d) {
        const Surface before = session.surface;
        const RegionSeed firstSeed = rec.Region(rec.FirstRegionOf(d));

        // Size of the piece a press on the first region fills.
        session.MarkSeparators();
        session.surface.SetForeColor(Black);
        Surface probe = session.surface;
        probe.SetFillColor(Blue);
        probe.ExtFloodFill(firstSeed.X, firstSeed.Y, Black);
        int filled = 0;
        for (std::size_t p = 0; p < probe.Pixels().size(); ++p)
            filled += probe.Pixels()[p] == Blue.Rgb() && session.surface.Pixels()[p] != Blue.Rgb() ? 1 : 0;
        out.firstRegionSize.push_back(filled);

        if (options.mistakes) {
            for (int t = d + 1; t <= T; ++t) {
                restore(before, d);
                press(rec.Region(rec.FirstRegionOf(t)));
                if (host.caption != captions::kWrong || session.state.CurrentStroke != t ||
                    session.state.Screen != ScreenState::AttemptOver)
                    fail(d, "pressing the first region of stroke " + std::to_string(t) + " gives \"" + host.caption +
                                "\", not \"" + captions::kWrong + "\"");
                measureMistake(before, t, d);
            }
            const int first = rec.FirstRegionOf(d);
            for (int k = first + 1; k < first + rec.RegionsOf(d); ++k) {
                restore(before, d);
                press(rec.Region(k));
                if (host.caption != captions::kWrongStart || session.state.CurrentStroke != d)
                    fail(d, "pressing its region " + std::to_string(k) + " gives \"" + host.caption + "\", not \"" +
                                captions::kWrongStart + "\"");
                measureMistake(before, d, d);
            }
        }

        restore(before, d);
        const bool atSeed = options.presses.size() < std::size_t(d);
        const RegionSeed at = atSeed ? firstSeed : options.presses[std::size_t(d - 1)];
        press(at);
        const std::string expected = d == T ? captions::Completed(T) : captions::NextStroke(d + 1);
        if (host.caption != expected) {
            fail(d, std::string(atSeed ? "pressing its first region's seed" : "pressing where it begins") + " " +
                        At(at.X, at.Y) + " gives \"" + host.caption + "\", not \"" + expected + "\"");
            return out;
        }
        if (options.keepSnapshots) out.snapshots.push_back(session.surface);
        if (owner) {
            int wrong = 0;
            const auto& now = session.surface.Pixels();
            for (std::size_t p = 0; p < now.size(); ++p) {
                if (initial[p] != Black.Rgb()) continue;
                const std::uint32_t ideal = (*owner)[p] <= d ? Green.Rgb() : Black.Rgb();
                if (now[p] == ideal) continue;
                ++wrong;
                if (out.wrongSamples.size() < 64) out.wrongSamples.push_back({d, int(p % 400), int(p / 400), now[p]});
            }
            out.wrongAfterStroke[std::size_t(d - 1)] = wrong;
            if (out.glyphPixels)
                out.minFidelity = std::min(out.minFidelity, 1.0 - double(wrong) / out.glyphPixels);
        }
    }
    out.completed = true;
    for (std::size_t p = 0; p < initial.size(); ++p) {
        const std::uint32_t c = session.surface.Pixels()[p];
        out.unwrittenAtEnd += (c == Black.Rgb() || c == Blue.Rgb()) ? 1 : 0;
        if (initial[p] == Black.Rgb()) out.notGreenAtEnd += c != Green.Rgb() ? 1 : 0;
    }
    if (out.unwrittenAtEnd) fail(T, std::to_string(out.unwrittenAtEnd) + " Black or Blue pixels are left at the end");
    return out;
}

}  // namespace ordelin::dataset

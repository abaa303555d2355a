#include "practice/WrittenStroke.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "practice/Color.h"
#include "practice/StartTest.h"
#include "practice/Surface.h"

namespace ordelin {

namespace {

// The fill colour that marks region r while the map is built: never one of
// the glyph's or the separators' colours.
constexpr std::uint8_t kMarkBlue = 7;
Color MarkOf(int region) { return Color{std::uint8_t(region & 0xFF), std::uint8_t(region >> 8), kMarkBlue}; }

}  // namespace

void RegionMap::Build(const Surface& glyph, const KanjiRecord& record) {
    Surface work = glyph;
    work.SetForeColor(colors::Blue);
    for (const Separator& s : record.Separators) work.Line(s.X1, s.Y1, s.X2, s.Y2);
    for (int r = 1; r <= record.RegionCount; ++r) {
        const RegionSeed seed = record.Region(r);
        work.SetFillColor(MarkOf(r));
        work.ExtFloodFill(seed.X, seed.Y, colors::Black);
    }
    width_ = work.Width();
    height_ = work.Height();
    regions_.assign(std::size_t(width_) * std::size_t(height_), 0);
    const auto& pixels = work.Pixels();
    std::vector<std::vector<PathPoint>> pieces(std::size_t(std::max<int>(0, record.RegionCount)) + 1);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Color c = Color::FromRgb(pixels[i]);
        if (c == colors::White) continue;
        const bool marked = c.b == kMarkBlue && c != colors::Black;
        const int region = marked ? c.r | (c.g << 8) : -1;
        regions_[i] = std::int16_t(region);
        if (region > 0 && std::size_t(region) < pieces.size())
            pieces[std::size_t(region)].push_back({double(i % std::size_t(width_)), double(i / std::size_t(width_))});
    }

    // Distances along the ink of one region, a step to each of the eight
    // neighbours: the far end of a hooked or bent stroke is the farthest
    // along it, not the farthest across.
    std::vector<int> along(regions_.size(), -1);
    std::vector<std::size_t> queue;
    const auto farthestAlong = [&](int region, PathPoint from) {
        const std::vector<PathPoint>& piece = pieces[std::size_t(region)];
        PathPoint source = piece.front();
        double nearest = -1;
        for (const PathPoint& p : piece) {
            const double d = (p.X - from.X) * (p.X - from.X) + (p.Y - from.Y) * (p.Y - from.Y);
            if (nearest < 0 || d < nearest) {
                nearest = d;
                source = p;
            }
        }
        for (const PathPoint& p : piece) along[std::size_t(p.Y) * std::size_t(width_) + std::size_t(p.X)] = -1;
        queue.assign(1, std::size_t(source.Y) * std::size_t(width_) + std::size_t(source.X));
        along[queue.front()] = 0;
        std::size_t last = queue.front();
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::size_t at = queue[head];
            last = at;
            const long x = long(at % std::size_t(width_)), y = long(at / std::size_t(width_));
            for (long dy = -1; dy <= 1; ++dy)
                for (long dx = -1; dx <= 1; ++dx) {
                    if (At(x + dx, y + dy) != region) continue;
                    const std::size_t next = std::size_t(y + dy) * std::size_t(width_) + std::size_t(x + dx);
                    if (along[next] >= 0) continue;
                    along[next] = along[at] + 1;
                    queue.push_back(next);
                }
        }
        return PathPoint{double(last % std::size_t(width_)), double(last / std::size_t(width_))};
    };
    const auto hasPixels = [&pieces](int region) {
        return region >= 1 && std::size_t(region) < pieces.size() && !pieces[std::size_t(region)].empty();
    };
    const auto seedOf = [&record](int region) {
        const RegionSeed seed = record.Region(region);
        return PathPoint{double(seed.X), double(seed.Y)};
    };
    ends_.assign(std::size_t(std::max<int>(0, record.StrokeCount)), Ends{});
    for (int s = 1; s <= record.StrokeCount; ++s) {
        const int first = record.FirstRegionOf(s);
        const int last = first + record.RegionsOf(s) - 1;
        if (!hasPixels(first) || !hasPixels(last)) continue;
        Ends& ends = ends_[std::size_t(s - 1)];
        ends.Known = true;
        // A first region whose seed was placed for the start test (a start
        // code) has it near where the stroke begins; one without has it at
        // its middle, and says nothing of the way.
        const bool placed = record.DirectionOf(s) != 0;
        const PathPoint seed = seedOf(first);
        const auto nearer = [&seed](PathPoint a, PathPoint b) {
            return std::hypot(a.X - seed.X, a.Y - seed.Y) <= std::hypot(b.X - seed.X, b.Y - seed.Y);
        };
        if (last > first) {
            // From where each end region meets the region next to it. A
            // piece of the stroke before its first region (a tip too small to
            // begin on) comes right after it, and then the stroke runs from
            // that piece through the first region, whose far side ends it.
            ends.End = farthestAlong(last, seedOf(last - 1));
            ends.Start = farthestAlong(first, seedOf(first + 1));
            if (last == first + 1 && placed && !nearer(ends.Start, ends.End)) std::swap(ends.Start, ends.End);
            continue;
        }
        // One region: its two ends along it.
        const PathPoint a = farthestAlong(first, seed);
        const PathPoint b = farthestAlong(first, a);
        // The seed near one end tells the way; midway, the way most strokes
        // run (down and to the right) does.
        const double toA = std::hypot(a.X - seed.X, a.Y - seed.Y), toB = std::hypot(b.X - seed.X, b.Y - seed.Y);
        const bool clear = std::min(toA, toB) < 0.6 * std::max(toA, toB);
        const bool aFirst = clear ? toA < toB : a.X + a.Y <= b.X + b.Y;
        ends.Start = aFirst ? a : b;
        ends.End = aFirst ? b : a;
        ends.EitherWay = !placed;
    }
}

const RegionMap::Ends& RegionMap::EndsOf(int stroke) const {
    static const Ends none;
    return stroke >= 1 && std::size_t(stroke) <= ends_.size() ? ends_[std::size_t(stroke - 1)] : none;
}

int RegionMap::At(long x, long y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return regions_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

namespace {

// The regions of the due stroke, first to last, and the way to find the
// nearest of them.
struct DueStroke {
    const RegionMap& map;
    int first = 0;
    int last = 0;

    bool Holds(int region) const { return region >= first && region <= last; }

    // The due stroke's pixel nearest to (x, y) within `reach` pixels.
    std::optional<PathPoint> NearestPixel(long x, long y, double reach) const {
        const int steps = int(std::ceil(reach));
        double best = reach * reach + 1;
        std::optional<PathPoint> found;
        for (int dy = -steps; dy <= steps; ++dy)
            for (int dx = -steps; dx <= steps; ++dx) {
                const double distance = double(dx) * dx + double(dy) * dy;
                if (distance < best && distance <= reach * reach && Holds(map.At(x + dx, y + dy))) {
                    best = distance;
                    found = PathPoint{double(x + dx), double(y + dy)};
                }
            }
        return found;
    }

    // Whether the due stroke has a pixel within `reach` pixels of (x, y).
    bool Near(long x, long y, double reach) const {
        if (Holds(map.At(x, y))) return true;
        const int steps = int(std::ceil(reach));
        const double limit = reach * reach;
        for (int d = 1; d <= steps; ++d)
            for (int dy = -d; dy <= d; ++dy)
                for (int dx = -d; dx <= d; dx += (dy == -d || dy == d) ? 1 : 2 * d)
                    if (double(dx) * dx + double(dy) * dy <= limit && Holds(map.At(x + dx, y + dy))) return true;
        return false;
    }
};

// The region under (x, y), or on a separator the region of a pixel next to it.
int RegionUnder(const RegionMap& map, long x, long y) {
    const int here = map.At(x, y);
    if (here != -1) return here;
    for (int d = 1; d <= 2; ++d)
        for (int dy = -d; dy <= d; ++dy)
            for (int dx = -d; dx <= d; ++dx)
                if (const int r = map.At(x + dx, y + dy); r > 0) return r;
    return -1;
}

long Pixel(double v) { return long(std::floor(v + 0.5)); }

// How a path goes along one stroke.
enum class Along { Follows, Reversed, Not };

// Whether `path`, begun in `stroke`'s first region, writes it: every point
// near its ink (within `tolerance` over White, twice that over other ink);
// past each later region's seed, nearer than twice the tolerance, in their
// order along the path; ending at the stroke's end. A stroke of one region
// written from its end to its start is Reversed.
Along GoesAlong(const RegionMap& map, const DueStroke& stroke, const RegionMap::Ends& ends, const KanjiRecord& record,
                const std::vector<PathPoint>& path, double tolerance) {
    const int count = stroke.last - stroke.first + 1;
    struct Pass {
        double distance = 1e9;
        double at = 0;  // along the path
    };
    std::vector<Pass> passes(static_cast<std::size_t>(count));
    double along = 0;
    const auto visit = [&](double x, double y) {
        const long px = Pixel(x), py = Pixel(y);
        const double reach = map.At(px, py) == 0 ? tolerance : 2 * tolerance;
        if (!stroke.Near(px, py, reach)) return false;
        for (int k = 1; k < count; ++k) {
            const RegionSeed seed = record.Region(stroke.first + k);
            const double d = std::hypot(x - seed.X, y - seed.Y);
            Pass& pass = passes[std::size_t(k)];
            if (d < pass.distance) pass = {d, along};
        }
        return true;
    };
    const PathPoint start = path.front();
    if (!visit(start.X, start.Y)) return Along::Not;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const PathPoint a = path[i - 1], b = path[i];
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        // Every other pixel: the stroke's ink is wider than that.
        const int steps = std::max(1, int(std::ceil(length / 2)));
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps;
            along += length / steps;
            if (!visit(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t)) return Along::Not;
        }
    }
    for (int k = 1; k < count; ++k) {
        const Pass& pass = passes[std::size_t(k)];
        if (pass.distance > 2 * tolerance) return Along::Not;
        if (k > 1 && pass.at < passes[std::size_t(k - 1)].at - tolerance) return Along::Not;
    }

    // It ends at the stroke's end, within three times the tolerance or a
    // third of the stroke's length, whichever is less (a hook's tip may be
    // nearer to its corner than a pen that overshoots it).
    if (!ends.Known) return Along::Follows;
    const auto distance = [](PathPoint a, PathPoint b) { return std::hypot(a.X - b.X, a.Y - b.Y); };
    const double reach = std::min(3 * tolerance, distance(ends.Start, ends.End) / 3);
    const PathPoint end = path.back();
    if (distance(end, ends.End) <= reach) return Along::Follows;
    if (count == 1 && distance(end, ends.Start) <= reach && distance(start, ends.End) < distance(start, ends.Start))
        return ends.EitherWay ? Along::Follows : Along::Reversed;
    return Along::Not;
}

DueStroke InkOf(const RegionMap& map, const KanjiRecord& record, int stroke) {
    return DueStroke{map, record.FirstRegionOf(stroke), record.FirstRegionOf(stroke) + record.RegionsOf(stroke) - 1};
}

}  // namespace

WrittenJudgement JudgeWritten(const RegionMap& map, const KanjiRecord& record, const Surface& surface, int due,
                              const std::vector<PathPoint>& path, double tolerance) {
    if (path.empty()) return {WrittenVerdict::NoStroke, {}};
    const PathPoint start = path.front();
    const DueStroke stroke = InkOf(map, record, due);
    const long sx = Pixel(start.X), sy = Pixel(start.Y);
    int begun = RegionUnder(map, sx, sy);
    PathPoint at = start;
    const bool onOther = begun > 0 && !stroke.Holds(begun) && surface.GetPixel(sx, sy) == colors::Black;
    bool near = !onOther;
    if (near && stroke.Holds(begun) && map.At(sx, sy) != begun) {
        // On a separator: judged at the region's pixel beside it.
        if (const auto inside = DueStroke{map, begun, begun}.NearestPixel(sx, sy, 3)) at = *inside;
    } else if (near && !stroke.Holds(begun)) {
        // Begun on White, a separator or a stroke already written (where
        // the due stroke leaves it): the due stroke's nearest pixel.
        const auto found = stroke.NearestPixel(sx, sy, map.At(sx, sy) == 0 ? tolerance : 2 * tolerance);
        near = found.has_value();
        if (found) {
            at = *found;
            begun = map.At(Pixel(at.X), Pixel(at.Y));
        }
    }
    if (near && begun == stroke.first) switch (GoesAlong(map, stroke, map.EndsOf(due), record, path, tolerance)) {
        case Along::Follows: return {WrittenVerdict::Stroke, at};
        case Along::Reversed: return {WrittenVerdict::WrongStart, at};
        case Along::Not: break;
        }
    // Written along another stroke still to be written, begun near its
    // beginning (a corner two strokes share, a stroke that leaves another):
    // a mistake on that one.
    for (int other = 1; other <= record.StrokeCount; ++other) {
        if (other == due) continue;
        const DueStroke ink = InkOf(map, record, other);
        const RegionSeed seed = record.Region(ink.first);
        if (surface.GetPixel(seed.X, seed.Y) != colors::Black) continue;
        const auto found = DueStroke{map, ink.first, ink.first}.NearestPixel(sx, sy, tolerance);
        if (found && GoesAlong(map, ink, map.EndsOf(other), record, path, tolerance) == Along::Follows)
            return {WrittenVerdict::Press, *found};
    }
    // Begun on another stroke, or on the due one past its beginning: judged
    // as a press there.
    if (onOther || (near && begun != stroke.first)) return {WrittenVerdict::Press, at};
    return {WrittenVerdict::NoStroke, at};
}

}  // namespace ordelin

#include "practice/WrittenStroke.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <queue>
#include <utility>

#include "practice/Color.h"
#include "practice/NearestPixel.h"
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
    boxes_.assign(pieces.size(), Box{});
    for (std::size_t r = 1; r < pieces.size(); ++r)
        for (const PathPoint& p : pieces[r]) {
            Box& b = boxes_[r];
            if (b.left > b.right) b = {int(p.X), int(p.Y), int(p.X), int(p.Y)};
            b = {std::min(b.left, int(p.X)), std::min(b.top, int(p.Y)), std::max(b.right, int(p.X)),
                 std::max(b.bottom, int(p.Y))};
        }

    // Distances along the ink of one region, 5 a step to a side neighbour
    // and 7 to a corner one (near enough to the straight distance): the far
    // end of a hooked or bent stroke is the farthest along it, not the
    // farthest across, and a hook's tip lies beyond the corner it turns at.
    std::vector<int> along(regions_.size(), -1);
    using Entry = std::pair<int, std::size_t>;  // distance, pixel
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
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
        const std::size_t origin = std::size_t(source.Y) * std::size_t(width_) + std::size_t(source.X);
        along[origin] = 0;
        queue.push({0, origin});
        std::size_t last = origin;
        while (!queue.empty()) {
            const auto [distance, at] = queue.top();
            queue.pop();
            if (distance > along[at]) continue;
            if (distance > along[last] || (distance == along[last] && at < last)) last = at;
            const long x = long(at % std::size_t(width_)), y = long(at / std::size_t(width_));
            for (long dy = -1; dy <= 1; ++dy)
                for (long dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 0) || At(x + dx, y + dy) != region) continue;
                    const std::size_t next = std::size_t(y + dy) * std::size_t(width_) + std::size_t(x + dx);
                    const int step = dx != 0 && dy != 0 ? 7 : 5;
                    if (along[next] >= 0 && along[next] <= distance + step) continue;
                    along[next] = distance + step;
                    queue.push({along[next], next});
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
        if (const StrokeLine* line = record.LineOf(s)) {
            // The data set says where the stroke begins and ends.
            ends.Start = {double(line->StartX), double(line->StartY)};
            ends.End = {double(line->EndX), double(line->EndY)};
            ends.Given = true;
            continue;
        }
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
        // The start code tells the way: the stroke's end lies on the side of
        // the seed that its test refuses, its beginning on the other.
        // Without one, the seed near one end does; midway, the way most
        // strokes run (down and to the right).
        const int code = record.DirectionOf(s);
        const double forward = ForwardCoordinate(code, b.X, b.Y) - ForwardCoordinate(code, a.X, a.Y);
        const double toA = std::hypot(a.X - seed.X, a.Y - seed.Y), toB = std::hypot(b.X - seed.X, b.Y - seed.Y);
        const bool clear = std::min(toA, toB) < 0.6 * std::max(toA, toB);
        const bool aFirst = std::abs(forward) > 2 ? forward > 0 : clear ? toA < toB : a.X + a.Y <= b.X + b.Y;
        ends.Start = aFirst ? a : b;
        ends.End = aFirst ? b : a;
        ends.EitherWay = !placed;
    }
}

const RegionMap::Ends& RegionMap::EndsOf(int stroke) const {
    static const Ends none;
    return stroke >= 1 && std::size_t(stroke) <= ends_.size() ? ends_[std::size_t(stroke - 1)] : none;
}

bool RegionMap::MayReach(int region, double x, double y, double reach) const {
    if (region < 1 || std::size_t(region) >= boxes_.size()) return false;
    const Box& b = boxes_[std::size_t(region)];
    if (b.left > b.right) return false;
    const double dx = std::max({double(b.left) - x, 0.0, x - double(b.right)});
    const double dy = std::max({double(b.top) - y, 0.0, y - double(b.bottom)});
    return dx * dx + dy * dy <= reach * reach;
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
        const auto found = NearestPixelWhere(x, y, reach, [this](long px, long py) { return Holds(map.At(px, py)); });
        if (!found) return std::nullopt;
        return PathPoint{double(found->X), double(found->Y)};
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

// Calls visit(x, y, along) at the path's start and then every other pixel
// along it (the stroke's ink is wider than that), `along` the distance from
// the start, while visit returns true; whether it did to the end.
template <typename Visit>
bool Walk(const std::vector<PathPoint>& path, Visit&& visit) {
    if (path.empty() || !visit(path.front().X, path.front().Y, 0.0)) return false;
    double along = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const PathPoint a = path[i - 1], b = path[i];
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        const int steps = std::max(1, int(std::ceil(length / 2)));
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps;
            along += length / steps;
            if (!visit(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, along)) return false;
        }
    }
    return true;
}

// How far from (x, y) a line may lie from the ink it is taken for: the
// tolerance over White, twice that over other ink (a corner two strokes
// share, a crossing).
double ReachAt(const RegionMap& map, double x, double y, double tolerance) {
    return map.At(Pixel(x), Pixel(y)) == 0 ? tolerance : 2 * tolerance;
}

// Whether `point` lies within `reach` of where the record says stroke `s`
// begins.
bool NearGivenStart(const RegionMap& map, int s, PathPoint point, double reach) {
    const RegionMap::Ends& ends = map.EndsOf(s);
    return ends.Given && std::hypot(point.X - ends.Start.X, point.Y - ends.Start.Y) <= reach;
}

// How a path goes along one stroke.
enum class Along { Follows, Reversed, Not };

// Whether `path`, begun at `stroke`'s first region, writes it: every point
// near its ink (within `tolerance` over White, twice that over other ink);
// past each later region's seed, nearer than twice the tolerance, in their
// order along the path; ending at the stroke's end. A stroke of one region
// written from its end to its start is Reversed.
Along GoesAlong(const RegionMap& map, const DueStroke& stroke, const RegionMap::Ends& ends, const KanjiRecord& record,
                const std::vector<PathPoint>& path, double tolerance) {
    const int count = stroke.last - stroke.first + 1;
    struct Pass {
        double distance = 1e18;  // squared
        double at = 0;  // along the path
    };
    std::vector<Pass> passes(static_cast<std::size_t>(count));
    const bool near = Walk(path, [&](double x, double y, double along) {
        if (!stroke.Near(Pixel(x), Pixel(y), ReachAt(map, x, y, tolerance))) return false;
        for (int k = 1; k < count; ++k) {
            const RegionSeed seed = record.Region(stroke.first + k);
            const double d = (x - seed.X) * (x - seed.X) + (y - seed.Y) * (y - seed.Y);
            Pass& pass = passes[std::size_t(k)];
            if (d < pass.distance) pass = {d, along};
        }
        return true;
    });
    if (!near) return Along::Not;
    for (int k = 1; k < count; ++k) {
        const Pass& pass = passes[std::size_t(k)];
        if (pass.distance > 4 * tolerance * tolerance) return Along::Not;
        if (k > 1 && pass.at < passes[std::size_t(k - 1)].at - tolerance) return Along::Not;
    }

    // It ends at the stroke's end, within three times the tolerance or a
    // third of the stroke's length, whichever is less (a hook's tip may be
    // nearer to its corner than a pen that overshoots it).
    if (!ends.Known) return Along::Follows;
    const auto distance = [](PathPoint a, PathPoint b) { return std::hypot(a.X - b.X, a.Y - b.Y); };
    const double reach = std::min(3 * tolerance, distance(ends.Start, ends.End) / 3);
    const PathPoint start = path.front(), end = path.back();
    if (distance(end, ends.End) <= reach) return Along::Follows;
    if (count == 1 && distance(end, ends.Start) <= reach && distance(start, ends.End) < distance(start, ends.Start))
        return ends.EitherWay ? Along::Follows : Along::Reversed;
    return Along::Not;
}

// How many of the path's points lie on the stroke's own ink, and how many
// points there are: of two strokes that a line runs along, it is written on
// the one it lies on more.
struct OnInk {
    int on = 0;
    int points = 0;
};
OnInk PointsOnInk(const RegionMap& map, const DueStroke& stroke, const std::vector<PathPoint>& path) {
    OnInk count;
    Walk(path, [&](double x, double y, double) {
        count.on += stroke.Holds(map.At(Pixel(x), Pixel(y))) ? 1 : 0;
        ++count.points;
        return true;
    });
    return count;
}

// Where a line begun at `start` begins stroke `s` (regions `ink`): there,
// when it is in the stroke's first region, else at the first region's
// nearest pixel within `reach`; or, begun within `reach` of where the record
// says the stroke begins (a stroke whose first region lies past small pieces
// of it), at the first region's seed.
std::optional<PathPoint> BeginningOf(const RegionMap& map, const KanjiRecord& record, int s, const DueStroke& ink,
                                     PathPoint start, double reach) {
    const long sx = Pixel(start.X), sy = Pixel(start.Y);
    if (map.At(sx, sy) == ink.first) return PathPoint{double(sx), double(sy)};
    if (map.MayReach(ink.first, start.X, start.Y, reach))
        if (const auto found = DueStroke{map, ink.first, ink.first}.NearestPixel(sx, sy, reach)) return found;
    if (NearGivenStart(map, s, start, reach)) {
        const RegionSeed seed = record.Region(ink.first);
        return PathPoint{double(seed.X), double(seed.Y)};
    }
    return std::nullopt;
}

DueStroke InkOf(const RegionMap& map, const KanjiRecord& record, int stroke) {
    return DueStroke{map, record.FirstRegionOf(stroke), record.FirstRegionOf(stroke) + record.RegionsOf(stroke) - 1};
}

}  // namespace

WrittenJudgement JudgeWritten(const RegionMap& map, const KanjiRecord& record, const Surface& surface, int due,
                              const std::vector<PathPoint>& path, double tolerance) {
    if (path.empty()) return {WrittenVerdict::NoStroke, {}};
    const PathPoint start = path.front();
    const long sx = Pixel(start.X), sy = Pixel(start.Y);
    // A line may begin beside a stroke.
    const double reach = ReachAt(map, start.X, start.Y, tolerance);

    // The stroke the line is written along, from its beginning to its end:
    // of the due one and those still to be written, the one it lies on most.
    struct Fit {
        int stroke = 0;
        PathPoint at;
        int onInk = -1;
    } best;
    bool reversed = false;
    // The due stroke first: a line that lies on its ink for half its points
    // or more lies on no other more (a pixel is of one stroke).
    for (int k = 0; k < record.StrokeCount; ++k) {
        const int s = k == 0 ? due : k <= due - 1 ? k : k + 1;
        const DueStroke ink = InkOf(map, record, s);
        if (s != due) {
            const RegionSeed seed = record.Region(ink.first);
            if (surface.GetPixel(seed.X, seed.Y) != colors::Black) continue;
        }
        const auto at = BeginningOf(map, record, s, ink, start, reach);
        if (!at) continue;
        const Along along = GoesAlong(map, ink, map.EndsOf(s), record, path, tolerance);
        reversed = reversed || (s == due && along == Along::Reversed);
        if (along != Along::Follows) continue;
        const OnInk count = PointsOnInk(map, ink, path);
        if (count.on > best.onInk || (count.on == best.onInk && s == due)) best = {s, *at, count.on};
        if (s == due && 2 * count.on >= count.points) break;
    }
    // The due stroke, judged as a press at its beginning (which applies
    // strict start judging there); another, as a mistake on that one.
    if (best.stroke == due) return {WrittenVerdict::Stroke, best.at};
    if (best.stroke != 0) return {WrittenVerdict::Press, best.at};

    // The due stroke written from its end to its beginning.
    const DueStroke stroke = InkOf(map, record, due);
    if (!reversed && stroke.last > stroke.first) {
        const std::vector<PathPoint> back(path.rbegin(), path.rend());
        const PathPoint end = back.front();
        reversed = BeginningOf(map, record, due, stroke, end, ReachAt(map, end.X, end.Y, tolerance)) &&
                   GoesAlong(map, stroke, map.EndsOf(due), record, back, tolerance) == Along::Follows;
    }
    if (reversed) return {WrittenVerdict::WrongStart, start};

    // Begun on another stroke still to be written, or on the due one past
    // its beginning: judged as a press there.
    int begun = RegionUnder(map, sx, sy);
    if (begun > 0 && !stroke.Holds(begun) && surface.GetPixel(sx, sy) == colors::Black)
        return {WrittenVerdict::Press, start};
    PathPoint at = start;
    if (!stroke.Holds(begun)) {
        // Begun on White, a separator or a stroke already written: the due
        // stroke's nearest pixel.
        const auto found = stroke.NearestPixel(sx, sy, reach);
        if (!found) return {WrittenVerdict::NoStroke, start};
        at = *found;
        begun = map.At(Pixel(at.X), Pixel(at.Y));
    } else if (map.At(sx, sy) != begun) {
        // On a separator: judged at the region's pixel beside it.
        if (const auto inside = DueStroke{map, begun, begun}.NearestPixel(sx, sy, 3)) at = *inside;
    }
    // Begun where the record says the stroke begins, in small pieces before
    // its first region, it was begun right, and went wrong later.
    if (begun != stroke.first && !NearGivenStart(map, due, start, reach)) return {WrittenVerdict::Press, at};
    return {WrittenVerdict::NoStroke, at};
}

}  // namespace ordelin

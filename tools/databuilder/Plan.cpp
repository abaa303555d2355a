#include "databuilder/Plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "practice/Rounding.h"
#include "practice/StartTest.h"

namespace ordelin::dataset {
namespace {

// Arc length along the polyline of the point nearest to (x, y).
double ArcPosition(const std::vector<Point>& line, double x, double y) {
    if (line.size() < 2) return 0;
    double best = std::numeric_limits<double>::max(), bestArc = 0, arc = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const double ax = line[i].x, ay = line[i].y;
        const double dx = line[i + 1].x - ax, dy = line[i + 1].y - ay;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double px = ax + t * dx - x, py = ay + t * dy - y;
        const double d2 = px * px + py * py;
        if (d2 < best) {
            best = d2;
            bestArc = arc + t * std::sqrt(len2);
        }
        arc += std::sqrt(len2);
    }
    return bestArc;
}

// Presses a learner makes along a stroke, as samples of its median: those
// from the tip to 1/8 of its length (at least the first 12 px) should pass
// the start test, those from the middle to the end should fail it. The
// points named by the checker's figures (12 px in, 1/8 and 7/8 along) count
// more than the others.
struct Sample {
    double x, y;
    int weight;
    bool head;
};

std::vector<Sample> PressSamples(const std::vector<Point>& median) {
    std::vector<Sample> out;
    const double length = MedianLength(median);
    const double head = std::max(length / 8, 12.0);
    auto add = [&](double arc, int weight, bool isHead) {
        const Point p = PointAlong(median, arc);
        out.push_back({p.x, p.y, weight, isHead});
    };
    for (double a = 0; a < head; a += 2) add(a, 2, true);
    add(12, 8, true);
    add(length / 8, 8, true);
    for (double a = length / 2; a <= length; a += 2) add(a, 1, false);
    add(length * 7 / 8, 8, false);
    return out;
}

struct StartChoice {
    int code = 0;
    int seed = 0;
};

// The start code and the first region's seed that best part the head of the
// stroke from its tail among the presses on the region `pixels`: every
// threshold the region's pixels offer, for each of the four codes; of the
// best, the one farthest from both the head and the tail (half way between
// them, along the axis where they lie farthest apart), at its deepest pixel.
// Where no tail press lies in the region, the region's far edge stands for
// the tail. `start` (where a learner begins the stroke) must pass.
StartChoice ChooseStart(const std::vector<Point>& median, const std::vector<int>& pixels,
                        const std::vector<int>& depth, RegionSeed start) {
    std::vector<char> inRegion(kPixels, 0);
    int deepest = 0;
    for (int p : pixels) {
        inRegion[std::size_t(p)] = 1;
        deepest = std::max(deepest, depth[std::size_t(p)]);
    }
    std::vector<Sample> samples;
    for (const Sample& s : PressSamples(median)) {
        const long x = RoundHalfEven(s.x), y = RoundHalfEven(s.y);
        if (Inside(int(x), int(y)) && inRegion[std::size_t(Index(int(x), int(y)))]) samples.push_back(s);
    }
    samples.push_back({double(start.X), double(start.Y), 1000, true});
    const int minDepth = std::min(3, deepest);

    StartChoice best;
    long bestScore = -1;
    double bestMargin = 0;
    for (int code = 1; code <= 4; ++code) {
        // Thresholds: the values of ForwardCoordinate that the region's
        // pixels take, with the deepest pixel at each. A press passes the
        // test of a seed when its own value is at most the seed's.
        std::map<int, int> seedAt;
        for (int p : pixels) {
            if (depth[std::size_t(p)] < minDepth) continue;
            const int f = int(ForwardCoordinate(code, p % kSize, p / kSize));
            auto [it, added] = seedAt.try_emplace(f, p);
            if (!added && depth[std::size_t(p)] > depth[std::size_t(it->second)]) it->second = p;
        }
        // The presses in order of the compared coordinate, so that the
        // thresholds are swept once: below all of them every tail press fails.
        std::vector<std::pair<double, const Sample*>> order;
        double headEnd = -1e9, tailStart = 1e9;
        long score = 0;
        for (const Sample& s : samples) {
            const double f = ForwardCoordinate(code, s.x, s.y);
            order.push_back({f, &s});
            if (s.head) headEnd = std::max(headEnd, f);
            else tailStart = std::min(tailStart, f);
            score += s.head ? 0 : s.weight;
        }
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (tailStart > 1e8 && !seedAt.empty()) tailStart = seedAt.rbegin()->first;
        std::size_t passing = 0;
        for (const auto& [t, p] : seedAt) {
            for (; passing < order.size() && order[passing].first <= t; ++passing)
                score += order[passing].second->head ? order[passing].second->weight : -order[passing].second->weight;
            const double margin = std::min(t - headEnd, tailStart - t);
            if (score > bestScore || (score == bestScore && margin > bestMargin)) {
                bestScore = score;
                bestMargin = margin;
                best = {code, p};
            }
        }
    }
    // The press where the stroke begins must pass, or no test at all.
    const RegionSeed seed{std::int16_t(best.seed % kSize), std::int16_t(best.seed / kSize)};
    if (best.code && !StartTestPasses(best.code, seed, start.X, start.Y)) best.code = 0;
    return best;
}

struct Piece {
    int stroke = 0;
    std::vector<int> pixels;
    double position = 0;  // mean arc length along the stroke's median
};

}  // namespace

// Labels with the earliest covering stroke the pixels where `seedable` holds,
// then spreads the labels breadth-first to unlabelled pixels where `spread`
// holds, so each of those takes the nearest labelled stroke.
template <class Seedable, class Spread>
std::vector<int> NearestStroke(const KanjiShape& shape, Seedable seedable, Spread spread) {
    std::vector<int> label(kPixels, 0);
    std::vector<int> queue;
    for (int p = 0; p < kPixels; ++p) {
        if (!seedable(p)) continue;
        for (std::size_t k = 0; k < shape.strokeMasks.size(); ++k)
            if (shape.strokeMasks[k][p]) {
                label[p] = int(k) + 1;
                queue.push_back(p);
                break;
            }
    }
    for (std::size_t h = 0; h < queue.size(); ++h) {
        const int p = queue[h];
        ForNeighbours(p, [&](int n) {
            if (spread(n) && !label[n]) {
                label[n] = label[p];
                queue.push_back(n);
            }
        });
    }
    return label;
}

std::vector<int> StrokeOwners(const KanjiShape& shape) {
    auto onGlyph = [&](int p) { return shape.glyphMask[p] != 0; };
    // Glyph pixels no stroke covers take the stroke nearest along the glyph.
    std::vector<int> owner = NearestStroke(shape, onGlyph, onGlyph);
    // A piece of glyph touching no stroke at all: nearest stroke across the gap.
    bool orphan = false;
    for (int p = 0; p < kPixels && !orphan; ++p) orphan = shape.glyphMask[p] && !owner[p];
    if (orphan) {
        auto anywhere = [](int) { return true; };
        const std::vector<int> near = NearestStroke(shape, anywhere, anywhere);
        for (int p = 0; p < kPixels; ++p)
            if (shape.glyphMask[p] && !owner[p]) owner[p] = near[p];
    }
    return owner;
}

double MedianLength(const std::vector<Point>& median) {
    double total = 0;
    for (std::size_t i = 0; i + 1 < median.size(); ++i)
        total += std::hypot(median[i + 1].x - median[i].x, median[i + 1].y - median[i].y);
    return total;
}

Point PointAlong(const std::vector<Point>& median, double arc) {
    if (median.empty()) return {};
    double at = 0;
    for (std::size_t i = 0; i + 1 < median.size(); ++i) {
        const double len = std::hypot(median[i + 1].x - median[i].x, median[i + 1].y - median[i].y);
        if (at + len >= arc && len > 0) {
            const double t = std::max(0.0, arc - at) / len;
            return {median[i].x + t * (median[i + 1].x - median[i].x), median[i].y + t * (median[i + 1].y - median[i].y)};
        }
        at += len;
    }
    return median.back();
}

namespace {

// The way the stroke sets off: from its first median point to the point
// `reach` pixels further along (or half way, for a short stroke), so that the
// entry of the brush does not count as the direction.
Point StartHeading(const std::vector<Point>& median, double reach) {
    const Point p = PointAlong(median, std::min(reach, MedianLength(median) / 2));
    return {p.x - median[0].x, p.y - median[0].y};
}

}  // namespace

int StartDirection(const std::vector<Point>& median) {
    if (median.size() < 2) return 0;
    const Point d = StartHeading(median, 60);
    if (d.x == 0 && d.y == 0) return 0;
    if (std::fabs(d.x) >= std::fabs(d.y)) return d.x > 0 ? 1 : 3;
    return d.y > 0 ? 2 : 4;
}

std::vector<Separator> CoverWithLines(const std::vector<int>& pixels, const Mask& allowed, const Mask& stroke) {
    std::vector<Separator> out;
    if (pixels.empty()) return out;
    Mask inSet(kPixels, 0), covered(kPixels, 0);
    for (int p : pixels) inSet[p] = allowed[p] ? 1 : 0;

    std::vector<std::vector<int>> comps;
    Components([&](int p) { return inSet[p] != 0; }, comps);
    auto neighbours = [&](int p) {
        int n = 0;
        ForNeighbours(p, [&](int q) { n += inSet[q] ? 1 : 0; });
        return n;
    };
    for (auto& comp : comps) {
        std::vector<int> order = comp;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return neighbours(a) < neighbours(b); });
        for (int u : order) {
            if (covered[u]) continue;
            const int ux = u % kSize, uy = u / kSize;
            std::vector<std::pair<int, int>> cands;  // (manhattan length, pixel)
            for (int v : comp) {
                const int len = std::abs(v % kSize - ux) + std::abs(v / kSize - uy);
                if (len > 0) cands.push_back({len, v});
            }
            std::sort(cands.begin(), cands.end(), [](auto a, auto b) { return a.first > b.first; });
            Separator best{std::int16_t(ux), std::int16_t(uy), std::int16_t(ux), std::int16_t(uy)};
            int bestGain = 1;
            for (auto [len, v] : cands) {
                if (len + 1 <= bestGain) break;
                const int vx = v % kSize, vy = v / kSize;
                for (int dir = 0; dir < 2; ++dir) {
                    const int x1 = dir ? vx : ux, y1 = dir ? vy : uy, x2 = dir ? ux : vx, y2 = dir ? uy : vy;
                    const long mx = RoundHalfEven((x1 + x2) / 2.0), my = RoundHalfEven((y1 + y2) / 2.0);
                    if (!stroke[Index(int(mx), int(my))]) continue;
                    int gain = 0;
                    bool ok = true;
                    for (Pixel q : LinePixels(x1, y1, x2, y2)) {
                        if (!inSet[Index(q.x, q.y)]) {
                            ok = false;
                            break;
                        }
                        gain += covered[Index(q.x, q.y)] ? 0 : 1;
                    }
                    if (ok && gain > bestGain) {
                        bestGain = gain;
                        best = {std::int16_t(x1), std::int16_t(y1), std::int16_t(x2), std::int16_t(y2)};
                    }
                }
            }
            for (Pixel q : LinePixels(best.X1, best.Y1, best.X2, best.Y2)) covered[Index(q.x, q.y)] = 1;
            out.push_back(best);
        }
    }
    return out;
}

Plan MakePlan(const KanjiShape& shape, const PlanOptions& options) {
    Plan plan;
    const int strokes = int(shape.strokeMasks.size());
    plan.owner = StrokeOwners(shape);
    const std::vector<int>& owner = plan.owner;
    plan.role.assign(kPixels, Role::None);
    std::vector<Role>& role = plan.role;

    // The cut: every pixel of a stroke that touches a later stroke. The cut
    // turns Green with its own stroke and never touches an earlier one's
    // unwritten pixels, so a correct stroke colours nothing but itself.
    for (int p = 0; p < kPixels; ++p) {
        if (!owner[p]) continue;
        bool later = false;
        ForNeighbours(p, [&](int q) { later = later || owner[q] > owner[p]; });
        role[p] = later ? Role::Cut : Role::Region;
    }

    // The new cut beside a reconnected piece can touch the cut of a third
    // stroke in turn: with markers, move cut to markers again.
    for (int pass = 0; pass < 4; ++pass) {
        // Where the cuts of two strokes touch, the earlier stroke's Green fill
        // would run on into the later cut; a marker on the earlier side stops it.
        // And once a record has markers, a wrong press leaves the pressed
        // stroke's cut Black: a stroke whose cut is more than its share moves
        // cut pixels to markers, the later stroke beside them taking the cut.
        if (options.markers) {
            std::vector<long> size(std::size_t(strokes) + 1, 0), cost(std::size_t(strokes) + 1, 0);
            for (int p = 0; p < kPixels; ++p) {
                ++size[std::size_t(owner[p])];
                cost[std::size_t(owner[p])] += role[p] == Role::Cut ? 1 : 0;
            }
            auto over = [&](int s, long extra) { return double(cost[std::size_t(s)] + extra) > options.cutShare * double(size[std::size_t(s)]); };
            // Whether cut pixel p of its stroke could be a marker: walled in by
            // cut wherever it touches another stroke (region pixels of later
            // strokes can become cut), and whether it touches a later cut.
            auto markable = [&](int p, bool& touches) {
                const int s = owner[p];
                bool possible = true;
                touches = false;
                ForNeighbours(p, [&](int q) {
                    touches = touches || (owner[q] > s && role[q] == Role::Cut);
                    if (owner[q] == s || owner[q] == 0 || role[q] == Role::Cut) return;
                    possible = possible && owner[q] > s && role[q] == Role::Region;
                });
                return possible;
            };
            // Turns `batch` (cut pixels of one stroke) into markers, their region
            // neighbours of later strokes into cut, when those strokes have room
            // for it and no new cut pixel touches a cut pixel of another stroke
            // that stays cut (the two would turn Green together).
            std::vector<char> inBatch(kPixels, 0);
            auto convert = [&](const std::vector<int>& batch, bool checkRoom) {
                for (int p : batch) inBatch[p] = 1;
                std::vector<int> gained;
                for (int p : batch)
                    ForNeighbours(p, [&](int q) {
                        if (owner[q] != owner[p] && owner[q] != 0 && role[q] != Role::Cut &&
                            std::find(gained.begin(), gained.end(), q) == gained.end())
                            gained.push_back(q);
                    });
                bool room = true;
                if (checkRoom) {
                    std::vector<long> extra(std::size_t(strokes) + 1, 0);
                    for (int q : gained) ++extra[std::size_t(owner[q])];
                    for (int t = 1; t <= strokes; ++t) room = room && (!extra[std::size_t(t)] || !over(t, extra[std::size_t(t)]));
                    for (int q : gained)
                        ForNeighbours(q, [&](int n) {
                            const bool newCut = std::find(gained.begin(), gained.end(), n) != gained.end();
                            room = room && (inBatch[n] || owner[n] == owner[q] || (role[n] != Role::Cut && !newCut));
                        });
                }
                for (int p : batch) inBatch[p] = 0;
                if (!room) return false;
                for (int q : gained) {
                    role[q] = Role::Cut;
                    ++cost[std::size_t(owner[q])];
                }
                for (int p : batch) {
                    role[p] = Role::Marker;
                    --cost[std::size_t(owner[p])];
                }
                return true;
            };
            for (int round = 0; round < 64; ++round) {
                bool changed = false;
                for (int p = 0; p < kPixels; ++p) {
                    if (role[p] != Role::Cut) continue;
                    const int s = owner[p];
                    bool touches = false;
                    if (!markable(p, touches)) continue;
                    // Where it touches the cut of an earlier stroke that cannot
                    // take a marker, the marker goes on this side: it stays
                    // Black while the earlier stroke's fill runs.
                    if (options.junctionMarkers)
                        ForNeighbours(p, [&](int q) {
                            bool t = false;
                            touches = touches || (owner[q] && owner[q] < s && role[q] == Role::Cut && !markable(q, t));
                        });
                    if (touches) {
                        changed = convert({p}, false) || changed;
                        continue;
                    }
                    if (!over(s, 0)) continue;
                    if (convert({p}, true)) {
                        changed = true;
                        continue;
                    }
                    if (!options.markerRuns) continue;
                    // Where the cut runs along a later stroke, its pixels can only
                    // move together: the later stroke's new cut would touch the
                    // next cut pixel of the staircase. The fewest that can move
                    // first: p with the cut pixels its new cut would touch, and
                    // theirs in turn; so that a later stroke beside several
                    // earlier ones keeps room for each of them.
                    auto joins = [&](int n) {
                        bool t = false;
                        return role[n] == Role::Cut && owner[n] == s && markable(n, t) && !t;
                    };
                    std::vector<int> run{p};
                    for (std::size_t i = 0; options.junctionMarkers && i < run.size() && run.size() < 64; ++i)
                        ForNeighbours(run[i], [&](int q) {
                            if (owner[q] == s || owner[q] == 0 || role[q] == Role::Cut) return;
                            ForNeighbours(q, [&](int n) {
                                if (joins(n) && std::find(run.begin(), run.end(), n) == run.end()) run.push_back(n);
                            });
                        });
                    if (run.size() > 1 && convert(run, true)) {
                        changed = true;
                        continue;
                    }
                    // Else the whole run of markable cut pixels through p.
                    run.assign(1, p);
                    for (std::size_t i = 0; i < run.size() && run.size() < 64; ++i) {
                        const int x = run[i] % kSize, y = run[i] / kSize;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                if (!Inside(x + dx, y + dy)) continue;
                                const int n = Index(x + dx, y + dy);
                                if (joins(n) && std::find(run.begin(), run.end(), n) == run.end()) run.push_back(n);
                            }
                    }
                    if (run.size() > 1 && convert(run, true)) changed = true;
                }
                if (!changed) break;
            }
        }

        // A piece of cut that touches none of its stroke's regions would not turn
        // Green with the stroke: make it a region and cut on the later side.
        bool reconnected = false;
        for (int round = 0; round < 8; ++round) {
            bool changed = false;
            // Per stroke: cut components of one stroke.
            for (int s = 1; s <= strokes; ++s) {
                std::vector<std::vector<int>> mine;
                Components([&](int p) { return role[p] == Role::Cut && owner[p] == s; }, mine);
                for (const auto& comp : mine) {
                    bool reached = false;
                    for (int p : comp)
                        ForNeighbours(p, [&](int q) { reached = reached || (role[q] == Role::Region && owner[q] == s); });
                    if (reached) continue;
                    changed = reconnected = true;
                    // With markers, a piece lying against a single later stroke
                    // becomes markers, which turn Green with their stroke
                    // without a fill: the later stroke then needs no cut beside
                    // it, which would touch the cuts of the strokes around. The
                    // markers of other strokes beside it go back to cut, so that
                    // no two markers join regions of two strokes.
                    if (options.markers && options.junctionMarkers) {
                        int later = 0;
                        bool single = true;
                        for (int p : comp)
                            ForNeighbours(p, [&](int q) {
                                if (owner[q] <= s) return;
                                single = single && (!later || later == owner[q]);
                                later = owner[q];
                            });
                        if (single) {
                            for (int p : comp) role[p] = Role::Marker;
                            for (int p : comp)
                                ForNeighbours(p, [&](int q) {
                                    if (owner[q] && owner[q] != s && role[q] == Role::Marker) role[q] = Role::Cut;
                                });
                            continue;
                        }
                    }
                    for (int p : comp) {
                        role[p] = Role::Region;
                        ForNeighbours(p, [&](int q) {
                            if (owner[q] > s || (owner[q] && owner[q] != s && role[q] == Role::Marker)) role[q] = Role::Cut;
                        });
                    }
                }
            }
            if (!changed) break;
        }
        if (!reconnected || !options.markers || !options.junctionMarkers) break;
    }

    // Regions: the pieces of each stroke left between the cuts.
    std::vector<std::vector<int>> comps;
    Components([&](int p) { return role[p] == Role::Region; }, comps);
    std::vector<std::vector<Piece>> pieces(std::size_t(strokes) + 1);
    for (auto& comp : comps) {
        Piece piece;
        piece.stroke = owner[comp.front()];
        double sum = 0;
        for (int p : comp) sum += ArcPosition(shape.medians[std::size_t(piece.stroke - 1)], p % kSize, p / kSize);
        piece.position = sum / double(comp.size());
        piece.pixels = std::move(comp);
        pieces[std::size_t(piece.stroke)].push_back(std::move(piece));
    }

    Mask regionMask(kPixels, 0);
    for (int p = 0; p < kPixels; ++p) regionMask[p] = role[p] == Role::Region;
    const std::vector<int> depth = DistanceInside(regionMask);

    KanjiRecord& rec = plan.record;
    rec.Glyph = shape.glyph;
    rec.StrokeCount = std::int16_t(strokes);
    rec.StrokeStartDir.assign(std::size_t(strokes), 0);
    plan.firstRegionSize.assign(std::size_t(strokes), 0);
    for (int s = 1; s <= strokes; ++s) {
        auto& list = pieces[std::size_t(s)];
        if (list.empty()) {
            plan.notes.push_back("stroke " + std::to_string(s) + " has no pixels of its own");
            plan.startPress.push_back({-1, -1});
            rec.StrokeRegions.push_back(0);
            continue;
        }
        std::stable_sort(list.begin(), list.end(), [](const Piece& a, const Piece& b) { return a.position < b.position; });
        // The first region is where a learner starts the stroke: the piece
        // that the press 12 px in falls on (on from there along the median
        // past earlier strokes), so that a sliver before a crossing is no
        // first region. Failing that, the first piece along the stroke that
        // is big enough to press; slivers before it become later regions.
        std::size_t first = list.size();
        const auto& median = shape.medians[std::size_t(s - 1)];
        for (double a = kStartPressIn; a < std::max(kStartPressIn, MedianLength(median) / 8) && first == list.size(); a += 1) {
            const Point m = PointAlong(median, a);
            const long x = RoundHalfEven(m.x), y = RoundHalfEven(m.y);
            if (!Inside(int(x), int(y))) continue;
            const int p = Index(int(x), int(y));
            if (owner[std::size_t(p)] < s) continue;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (std::find(list[i].pixels.begin(), list[i].pixels.end(), p) != list[i].pixels.end() &&
                    list[i].pixels.size() >= std::size_t(kMinFirstRegion))
                    first = i;
            break;
        }
        for (std::size_t i = 0; i < list.size() && first == list.size(); ++i)
            if (list[i].pixels.size() >= std::size_t(kMinFirstRegion)) first = i;
        if (first == list.size()) {
            first = 0;
            for (std::size_t i = 1; i < list.size(); ++i)
                if (list[i].pixels.size() > list[first].pixels.size()) first = i;
            plan.notes.push_back("stroke " + std::to_string(s) + ": largest piece has only " +
                                 std::to_string(list[first].pixels.size()) + " pixels");
        }
        std::rotate(list.begin(), list.begin() + long(first), list.begin() + long(first) + 1);
        plan.firstRegionSize[std::size_t(s - 1)] = int(list.front().pixels.size());

        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& px = list[i].pixels;
            int best = px.front();
            for (int p : px)
                if (depth[p] > depth[best]) best = p;
            if (i > 0) {
                rec.Regions.push_back({std::int16_t(best % kSize), std::int16_t(best / kSize)});
                continue;
            }
            // Where a learner starts the stroke: the first region's pixel
            // nearest the median's start, two pixels inside where it can.
            const Point m0 = shape.medians[std::size_t(s - 1)].front();
            int near = -1;
            double nearest = 0;
            for (int pass = 0; pass < 2 && near < 0; ++pass)
                for (int p : px) {
                    if (pass == 0 && depth[p] < 6) continue;
                    const double d = std::hypot(p % kSize - m0.x, p / kSize - m0.y);
                    if (near < 0 || d < nearest) {
                        near = p;
                        nearest = d;
                    }
                }
            const RegionSeed start{std::int16_t(near % kSize), std::int16_t(near / kSize)};
            plan.startPress.push_back(start);
            const StartChoice choice = ChooseStart(shape.medians[std::size_t(s - 1)], px, depth, start);
            if (choice.code) best = choice.seed;
            rec.Regions.push_back({std::int16_t(best % kSize), std::int16_t(best / kSize)});
            rec.StrokeStartDir[std::size_t(s - 1)] = std::int16_t(choice.code);
        }
        rec.StrokeRegions.push_back(std::int16_t(list.size()));
    }

    // Separators: each stroke's cut covered by straight lines.
    for (int s = 1; s <= strokes; ++s) {
        std::vector<int> cut;
        Mask allowed(kPixels, 0), stroke(kPixels, 0);
        for (int p = 0; p < kPixels; ++p) {
            stroke[p] = owner[p] == s;
            if (owner[p] == s && role[p] == Role::Cut) {
                allowed[p] = 1;
                cut.push_back(p);
            }
        }
        for (const Separator& sep : CoverWithLines(cut, allowed, stroke)) rec.Separators.push_back(sep);
    }
    if (rec.Separators.empty() && !rec.Regions.empty()) {
        // The format wants one separator at least: one pixel deep inside the
        // last region of the last stroke, which turns with that stroke.
        int best = -1;
        const RegionSeed seed = rec.Regions.back();
        for (int p = 0; p < kPixels; ++p) {
            if (role[p] != Role::Region || owner[p] != strokes || depth[p] < 9) continue;
            if (p % kSize == seed.X && p / kSize == seed.Y) continue;
            if (best < 0 || depth[p] > depth[best]) best = p;
        }
        if (best < 0) best = Index(seed.X, seed.Y);
        const auto x = std::int16_t(best % kSize), y = std::int16_t(best / kSize);
        rec.Separators.push_back({x, y, x, y});
    }

    rec.SeparatorCount = std::int16_t(rec.Separators.size());
    rec.RegionCount = std::int16_t(rec.Regions.size());
    for (int p = 0; p < kPixels; ++p)
        if (role[p] == Role::Marker)
            rec.Markers.push_back({std::int16_t(owner[p]), std::int16_t(p % kSize), std::int16_t(p / kSize)});
    rec.MarkerCount = std::int16_t(rec.Markers.size());
    ComputeFirstRegions(rec);

    return plan;
}

}  // namespace ordelin::dataset

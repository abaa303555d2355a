// The start test of each stroke: where a learner begins it, and the start
// code and first seed that let the head of the stroke pass and its tail fail.

#include <algorithm>
#include <cmath>
#include <map>

#include "databuilder/PlanSteps.h"
#include "practice/Rounding.h"
#include "practice/StartTest.h"

namespace ordelin::dataset {
namespace {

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

}  // namespace

RegionSeed StartPress(const std::vector<int>& pixels, const std::vector<int>& depth, Point begin) {
    int near = -1;
    double nearest = 0;
    for (int pass = 0; pass < 2 && near < 0; ++pass)
        for (int p : pixels) {
            if (pass == 0 && depth[p] < 6) continue;
            const double d = std::hypot(p % kSize - begin.x, p / kSize - begin.y);
            if (near < 0 || d < nearest) {
                near = p;
                nearest = d;
            }
        }
    return {std::int16_t(near % kSize), std::int16_t(near / kSize)};
}

// Every threshold the region's pixels offer is tried, for each of the four
// codes; of the best, the one farthest from both the head and the tail (half
// way between them, along the axis where they lie farthest apart), at its
// deepest pixel. Where no tail press lies in the region, the region's far
// edge stands for the tail.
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

}  // namespace ordelin::dataset

// The regions: the pieces of each stroke left between the cuts, numbered
// along the stroke's median with the piece where a learner starts it first.

#include <algorithm>
#include <cmath>

#include "databuilder/PlanSteps.h"
#include "practice/Rounding.h"

namespace ordelin::dataset {
namespace {

// The first region is where a learner starts the stroke: the piece that the
// press 12 px in falls on (on from there along the median past earlier
// strokes), so that a sliver before a crossing is no first region. Failing
// that, the first piece along the stroke that is big enough to press; slivers
// before it become later regions. Failing that too, the largest piece, with a
// note.
std::size_t FirstPiece(const std::vector<Piece>& list, const std::vector<Point>& median, const std::vector<int>& owner,
                       int s, std::vector<std::string>& notes) {
    std::size_t first = list.size();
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
        notes.push_back("stroke " + std::to_string(s) + ": largest piece has only " +
                        std::to_string(list[first].pixels.size()) + " pixels");
    }
    return first;
}

RegionSeed SeedAt(int p) { return {std::int16_t(p % kSize), std::int16_t(p / kSize)}; }

// The deepest pixel of `pixels`, the first of them on a tie.
int Deepest(const std::vector<int>& pixels, const std::vector<int>& depth) {
    int best = pixels.front();
    for (int p : pixels)
        if (depth[p] > depth[best]) best = p;
    return best;
}

}  // namespace

std::vector<int> RegionDepth(const std::vector<Role>& role) {
    Mask regionMask(kPixels, 0);
    for (int p = 0; p < kPixels; ++p) regionMask[p] = role[p] == Role::Region;
    return DistanceInside(regionMask);
}

std::vector<std::vector<Piece>> StrokePieces(const KanjiShape& shape, const std::vector<int>& owner,
                                             const std::vector<Role>& role) {
    std::vector<std::vector<int>> comps;
    Components([&](int p) { return role[p] == Role::Region; }, comps);
    std::vector<std::vector<Piece>> pieces(shape.strokeMasks.size() + 1);
    for (auto& comp : comps) {
        Piece piece;
        piece.stroke = owner[comp.front()];
        double sum = 0;
        for (int p : comp) sum += ArcPosition(shape.medians[std::size_t(piece.stroke - 1)], p % kSize, p / kSize);
        piece.position = sum / double(comp.size());
        piece.pixels = std::move(comp);
        pieces[std::size_t(piece.stroke)].push_back(std::move(piece));
    }
    for (auto& list : pieces)
        std::stable_sort(list.begin(), list.end(), [](const Piece& a, const Piece& b) { return a.position < b.position; });
    return pieces;
}

void AddRegions(const KanjiShape& shape, std::vector<std::vector<Piece>> pieces, const std::vector<int>& depth,
                Plan& plan) {
    KanjiRecord& rec = plan.record;
    const int strokes = int(pieces.size()) - 1;
    rec.StrokeStartDir.assign(std::size_t(strokes), 0);
    plan.firstRegionSize.assign(std::size_t(strokes), 0);
    rec.StrokeLines.clear();
    for (int s = 1; s <= strokes; ++s) {
        // Where the stroke begins and ends: its centre line's ends, on the
        // surface.
        const auto pixel = [](double v) { return std::int16_t(std::clamp(std::lround(v), 0L, long(kSize - 1))); };
        const auto& line = shape.medians[std::size_t(s - 1)];
        if (!line.empty())
            rec.StrokeLines.push_back(
                {pixel(line.front().x), pixel(line.front().y), pixel(line.back().x), pixel(line.back().y)});
        auto& list = pieces[std::size_t(s)];
        if (list.empty()) {
            plan.notes.push_back("stroke " + std::to_string(s) + " has no pixels of its own");
            plan.startPress.push_back({-1, -1});
            rec.StrokeRegions.push_back(0);
            continue;
        }
        const auto& median = shape.medians[std::size_t(s - 1)];
        const std::size_t first = FirstPiece(list, median, plan.owner, s, plan.notes);
        std::rotate(list.begin(), list.begin() + long(first), list.begin() + long(first) + 1);
        const std::vector<int>& head = list.front().pixels;
        plan.firstRegionSize[std::size_t(s - 1)] = int(head.size());

        const RegionSeed start = StartPress(head, depth, median.front());
        plan.startPress.push_back(start);
        const StartChoice choice = ChooseStart(median, head, depth, start);
        rec.Regions.push_back(SeedAt(choice.code ? choice.seed : Deepest(head, depth)));
        rec.StrokeStartDir[std::size_t(s - 1)] = std::int16_t(choice.code);
        for (std::size_t i = 1; i < list.size(); ++i) rec.Regions.push_back(SeedAt(Deepest(list[i].pixels, depth)));
        rec.StrokeRegions.push_back(std::int16_t(list.size()));
    }
    if (rec.StrokeLines.size() != std::size_t(strokes)) rec.StrokeLines.clear();
}

}  // namespace ordelin::dataset

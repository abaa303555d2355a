// The separators: each stroke's cut covered by straight one-pixel lines that
// lie on its pixels only, as the judging draws them.

#include <algorithm>
#include <cstdlib>

#include "databuilder/PlanSteps.h"
#include "practice/Rounding.h"

namespace ordelin::dataset {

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

void AddSeparators(Plan& plan, int strokes, const std::vector<int>& depth) {
    const std::vector<int>& owner = plan.owner;
    const std::vector<Role>& role = plan.role;
    KanjiRecord& rec = plan.record;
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
}

}  // namespace ordelin::dataset

// The marker pass: where the cuts of two strokes touch, the earlier stroke's
// Green fill would run on into the later cut; a marker on the earlier side,
// painted before the fill, stops it. And once a record has markers, a wrong
// press leaves the pressed stroke's cut Black: a stroke whose cut is more than
// its share moves cut pixels to markers, the later stroke beside them taking
// the cut. Then the cut that this leaves cut off from its own stroke is
// reconnected.

#include <algorithm>

#include "databuilder/PlanSteps.h"

namespace ordelin::dataset {
namespace {

bool Contains(const std::vector<int>& pixels, int p) { return std::find(pixels.begin(), pixels.end(), p) != pixels.end(); }

// One marker pass over the roles of a plan: cut pixel after cut pixel moves
// to a marker where it can, for as many rounds over the image as move any.
class MarkerPass {
public:
    MarkerPass(const std::vector<int>& owner, int strokes, const PlanOptions& options, std::vector<Role>& role)
        : owner_(owner), role_(role), options_(options), strokes_(strokes), size_(std::size_t(strokes) + 1, 0),
          cost_(std::size_t(strokes) + 1, 0), inBatch_(kPixels, 0) {
        for (int p = 0; p < kPixels; ++p) {
            ++size_[std::size_t(owner[p])];
            cost_[std::size_t(owner[p])] += role[p] == Role::Cut ? 1 : 0;
        }
    }

    void Run() {
        for (int round = 0; round < 64; ++round) {
            bool changed = false;
            for (int p = 0; p < kPixels; ++p) changed = Move(p) || changed;
            if (!changed) break;
        }
    }

private:
    // Whether stroke s, with `extra` more cut pixels, keeps more cut than its share.
    bool Over(int s, long extra) const {
        return double(cost_[std::size_t(s)] + extra) > options_.cutShare * double(size_[std::size_t(s)]);
    }

    // Whether cut pixel p of its stroke could be a marker: walled in by cut
    // wherever it touches another stroke (region pixels of later strokes can
    // become cut); `touchesLaterCut` says whether it touches a later cut.
    bool Markable(int p, bool& touchesLaterCut) const {
        const int s = owner_[p];
        bool possible = true;
        touchesLaterCut = false;
        ForNeighbours(p, [&](int q) {
            touchesLaterCut = touchesLaterCut || (owner_[q] > s && role_[q] == Role::Cut);
            if (owner_[q] == s || owner_[q] == 0 || role_[q] == Role::Cut) return;
            possible = possible && owner_[q] > s && role_[q] == Role::Region;
        });
        return possible;
    }

    // Whether p touches the cut of an earlier stroke that cannot take a marker.
    bool TouchesUnmarkableEarlierCut(int p) const {
        const int s = owner_[p];
        bool touches = false;
        ForNeighbours(p, [&](int q) {
            bool t = false;
            touches = touches || (owner_[q] && owner_[q] < s && role_[q] == Role::Cut && !Markable(q, t));
        });
        return touches;
    }

    // Moves cut pixel p, alone or with a run of cut through it, to markers.
    bool Move(int p) {
        if (role_[p] != Role::Cut) return false;
        const int s = owner_[p];
        bool touches = false;
        if (!Markable(p, touches)) return false;
        // Where it touches the cut of an earlier stroke that cannot take a
        // marker, the marker goes on this side: it stays Black while the
        // earlier stroke's fill runs.
        if (options_.junctionMarkers) touches = touches || TouchesUnmarkableEarlierCut(p);
        if (touches) return Convert({p}, false);
        if (!Over(s, 0)) return false;
        if (Convert({p}, true)) return true;
        if (!options_.markerRuns) return false;
        // Where the cut runs along a later stroke, its pixels can only move
        // together: the later stroke's new cut would touch the next cut pixel
        // of the staircase. The fewest that can move first, so that a later
        // stroke beside several earlier ones keeps room for each of them;
        // else the whole run.
        if (options_.junctionMarkers) {
            const std::vector<int> fewest = FewestRun(p);
            if (fewest.size() > 1 && Convert(fewest, true)) return true;
        }
        const std::vector<int> whole = WholeRun(p);
        return whole.size() > 1 && Convert(whole, true);
    }

    // Whether pixel n can move in a run of stroke s's cut: markable, and
    // touching no later cut by itself.
    bool Joins(int s, int n) const {
        bool t = false;
        return role_[n] == Role::Cut && owner_[n] == s && Markable(n, t) && !t;
    }

    // p with the cut pixels that its later neighbours' new cut would touch,
    // and theirs in turn (64 at most).
    std::vector<int> FewestRun(int p) const {
        const int s = owner_[p];
        std::vector<int> run{p};
        for (std::size_t i = 0; i < run.size() && run.size() < 64; ++i)
            ForNeighbours(run[i], [&](int q) {
                if (owner_[q] == s || owner_[q] == 0 || role_[q] == Role::Cut) return;
                ForNeighbours(q, [&](int n) {
                    if (Joins(s, n) && !Contains(run, n)) run.push_back(n);
                });
            });
        return run;
    }

    // The run of joining cut pixels through p, eight-connected (64 at most).
    std::vector<int> WholeRun(int p) const {
        const int s = owner_[p];
        std::vector<int> run{p};
        for (std::size_t i = 0; i < run.size() && run.size() < 64; ++i) {
            const int x = run[i] % kSize, y = run[i] / kSize;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!Inside(x + dx, y + dy)) continue;
                    const int n = Index(x + dx, y + dy);
                    if (Joins(s, n) && !Contains(run, n)) run.push_back(n);
                }
        }
        return run;
    }

    // Turns `batch` (cut pixels of one stroke) into markers, their region
    // neighbours of later strokes into cut; with `checkRoom`, only when
    // HasRoom.
    bool Convert(const std::vector<int>& batch, bool checkRoom) {
        std::vector<int> gained;
        for (int p : batch)
            ForNeighbours(p, [&](int q) {
                if (owner_[q] != owner_[p] && owner_[q] != 0 && role_[q] != Role::Cut && !Contains(gained, q))
                    gained.push_back(q);
            });
        if (checkRoom && !HasRoom(batch, gained)) return false;
        for (int q : gained) {
            role_[q] = Role::Cut;
            ++cost_[std::size_t(owner_[q])];
        }
        for (int p : batch) {
            role_[p] = Role::Marker;
            --cost_[std::size_t(owner_[p])];
        }
        return true;
    }

    // Whether the strokes that gain the cut `gained` have room for it, and no
    // new cut pixel touches a cut pixel of another stroke that stays cut (the
    // two would turn Green together).
    bool HasRoom(const std::vector<int>& batch, const std::vector<int>& gained) {
        std::vector<long> extra(std::size_t(strokes_) + 1, 0);
        for (int q : gained) ++extra[std::size_t(owner_[q])];
        for (int t = 1; t <= strokes_; ++t)
            if (extra[std::size_t(t)] && Over(t, extra[std::size_t(t)])) return false;
        for (int p : batch) inBatch_[p] = 1;
        bool room = true;
        for (int q : gained)
            ForNeighbours(q, [&](int n) {
                room = room && (inBatch_[n] || owner_[n] == owner_[q] || (role_[n] != Role::Cut && !Contains(gained, n)));
            });
        for (int p : batch) inBatch_[p] = 0;
        return room;
    }

    const std::vector<int>& owner_;
    std::vector<Role>& role_;
    const PlanOptions& options_;
    const int strokes_;
    std::vector<long> size_, cost_;  // per stroke: its pixels, and those of them that are cut
    std::vector<char> inBatch_;      // per pixel, while HasRoom runs
};

// Whether the cut piece `comp` of stroke s touches a region of its stroke.
bool TouchesOwnRegion(const std::vector<int>& comp, int s, const std::vector<int>& owner, const std::vector<Role>& role) {
    bool reached = false;
    for (int p : comp)
        ForNeighbours(p, [&](int q) { reached = reached || (role[q] == Role::Region && owner[q] == s); });
    return reached;
}

// A cut piece of stroke s lying against a single later stroke becomes
// markers, which turn Green with their stroke without a fill: the later stroke
// then needs no cut beside it, which would touch the cuts of the strokes
// around. The markers of other strokes beside it go back to cut, so that no
// two markers join regions of two strokes. False when it lies against
// several later strokes.
bool BecomeMarkers(const std::vector<int>& comp, int s, const std::vector<int>& owner, std::vector<Role>& role) {
    int later = 0;
    bool single = true;
    for (int p : comp)
        ForNeighbours(p, [&](int q) {
            if (owner[q] <= s) return;
            single = single && (!later || later == owner[q]);
            later = owner[q];
        });
    if (!single) return false;
    for (int p : comp) role[p] = Role::Marker;
    for (int p : comp)
        ForNeighbours(p, [&](int q) {
            if (owner[q] && owner[q] != s && role[q] == Role::Marker) role[q] = Role::Cut;
        });
    return true;
}

// A cut piece of stroke s becomes a region, cut on the later side.
void BecomeRegion(const std::vector<int>& comp, int s, const std::vector<int>& owner, std::vector<Role>& role) {
    for (int p : comp) {
        role[p] = Role::Region;
        ForNeighbours(p, [&](int q) {
            if (owner[q] > s || (owner[q] && owner[q] != s && role[q] == Role::Marker)) role[q] = Role::Cut;
        });
    }
}

// A piece of cut that touches none of its stroke's regions would not turn
// Green with the stroke: make it a region and cut on the later side, or,
// with junction markers, markers. Rounds until none is left (8 at most);
// returns whether there was any.
bool ReconnectCutPieces(const std::vector<int>& owner, int strokes, const PlanOptions& options,
                        std::vector<Role>& role) {
    bool reconnected = false;
    for (int round = 0; round < 8; ++round) {
        bool changed = false;
        for (int s = 1; s <= strokes; ++s) {
            std::vector<std::vector<int>> mine;
            Components([&](int p) { return role[p] == Role::Cut && owner[p] == s; }, mine);
            for (const auto& comp : mine) {
                if (TouchesOwnRegion(comp, s, owner, role)) continue;
                changed = reconnected = true;
                if (options.markers && options.junctionMarkers && BecomeMarkers(comp, s, owner, role)) continue;
                BecomeRegion(comp, s, owner, role);
            }
        }
        if (!changed) break;
    }
    return reconnected;
}

}  // namespace

// The new cut beside a reconnected piece can touch the cut of a third stroke
// in turn: with junction markers, move cut to markers again.
void SettleCut(const std::vector<int>& owner, int strokes, const PlanOptions& options, std::vector<Role>& role) {
    for (int pass = 0; pass < 4; ++pass) {
        if (options.markers) MarkerPass(owner, strokes, options, role).Run();
        const bool reconnected = ReconnectCutPieces(owner, strokes, options, role);
        if (!reconnected || !options.markers || !options.junctionMarkers) break;
    }
}

void AddMarkers(Plan& plan) {
    for (int p = 0; p < kPixels; ++p)
        if (plan.role[p] == Role::Marker)
            plan.record.Markers.push_back({std::int16_t(plan.owner[p]), std::int16_t(p % kSize), std::int16_t(p / kSize)});
}

}  // namespace ordelin::dataset

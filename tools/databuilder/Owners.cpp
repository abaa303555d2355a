// Which stroke each glyph pixel belongs to, and the first cut between strokes.

#include "databuilder/PlanSteps.h"

namespace ordelin::dataset {
namespace {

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

}  // namespace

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

// The cut turns Green with its own stroke and never touches an earlier one's
// unwritten pixels, so a correct stroke colours nothing but itself.
std::vector<Role> CutRoles(const std::vector<int>& owner) {
    std::vector<Role> role(kPixels, Role::None);
    for (int p = 0; p < kPixels; ++p) {
        if (!owner[p]) continue;
        bool later = false;
        ForNeighbours(p, [&](int q) { later = later || owner[q] > owner[p]; });
        role[p] = later ? Role::Cut : Role::Region;
    }
    return role;
}

}  // namespace ordelin::dataset

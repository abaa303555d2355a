#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ordelin::dataset {

// The drawing surface's pixel grid, 400 x 400, row-major.
inline constexpr int kSize = 400;
inline constexpr int kPixels = kSize * kSize;

using Mask = std::vector<std::uint8_t>;  // kPixels entries, non-zero = set

inline int Index(int x, int y) { return y * kSize + x; }
inline bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kSize && y < kSize; }

struct Pixel {
    int x = 0, y = 0;
    friend bool operator==(Pixel, Pixel) = default;
};

// The pixels that Surface::Line covers from (x1, y1) to (x2, y2), in drawing
// order. The direction matters: the reverse line may cover other pixels.
std::vector<Pixel> LinePixels(int x1, int y1, int x2, int y2);

// Four-connected components of the pixels where `inside(index)` holds.
// Returns a label per pixel (-1 outside) and fills `members` with the pixel
// indices of each component in scan order of their first pixel.
template <class Pred>
std::vector<int> Components(Pred inside, std::vector<std::vector<int>>& members);

// Chamfer (3-4) distance of every set pixel to the nearest unset pixel (or
// the image edge), in units of a third of a pixel; 0 outside the mask.
std::vector<int> DistanceInside(const Mask& mask);

// The four neighbours of pixel index p that lie inside the image.
template <class F>
inline void ForNeighbours(int p, F f) {
    const int x = p % kSize, y = p / kSize;
    if (x > 0) f(p - 1);
    if (x + 1 < kSize) f(p + 1);
    if (y > 0) f(p - kSize);
    if (y + 1 < kSize) f(p + kSize);
}

template <class Pred>
std::vector<int> Components(Pred inside, std::vector<std::vector<int>>& members) {
    std::vector<int> label(kPixels, -1);
    members.clear();
    std::vector<int> stack;
    for (int p = 0; p < kPixels; ++p) {
        if (label[p] >= 0 || !inside(p)) continue;
        const int id = int(members.size());
        members.emplace_back();
        label[p] = id;
        stack.push_back(p);
        while (!stack.empty()) {
            const int q = stack.back();
            stack.pop_back();
            members[id].push_back(q);
            ForNeighbours(q, [&](int n) {
                if (label[n] < 0 && inside(n)) {
                    label[n] = id;
                    stack.push_back(n);
                }
            });
        }
    }
    return label;
}

}  // namespace ordelin::dataset

#include "databuilder/Raster.h"

#include <algorithm>
#include <cstdlib>

#include "practice/Surface.h"

namespace ordelin::dataset {

// The pixels the judging draws for a separator, so that a separator can be
// planned on exactly those pixels.
std::vector<Pixel> LinePixels(int x1, int y1, int x2, int y2) {
    std::vector<Pixel> out;
    out.reserve(std::size_t(std::labs(long(x2) - x1) + std::labs(long(y2) - y1) + 1));
    ForEachLinePixel(x1, y1, x2, y2, [&](long x, long y) { out.push_back({int(x), int(y)}); });
    return out;
}

std::vector<int> DistanceInside(const Mask& mask) {
    constexpr int kBig = 1 << 28;
    std::vector<int> d(kPixels, 0);
    for (int p = 0; p < kPixels; ++p) d[p] = mask[p] ? kBig : 0;
    auto at = [&](int x, int y) { return Inside(x, y) ? d[Index(x, y)] : 0; };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int& v = d[Index(x, y)];
            if (!v) continue;
            v = std::min({v, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
        }
    for (int y = kSize - 1; y >= 0; --y)
        for (int x = kSize - 1; x >= 0; --x) {
            int& v = d[Index(x, y)];
            if (!v) continue;
            v = std::min({v, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
        }
    return d;
}

}  // namespace ordelin::dataset

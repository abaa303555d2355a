#include "databuilder/Raster.h"

#include <algorithm>
#include <cstdlib>

namespace ordelin::dataset {

// Mirrors Surface::Line step for step, so that a separator can be planned on
// exactly the pixels the judging will draw.
std::vector<Pixel> LinePixels(int x1, int y1, int x2, int y2) {
    const long nx = std::labs(long(x2) - x1);
    const long ny = std::labs(long(y2) - y1);
    const int sx = x2 >= x1 ? 1 : -1;
    const int sy = y2 >= y1 ? 1 : -1;
    std::vector<Pixel> out;
    out.reserve(std::size_t(nx + ny + 1));
    int x = x1, y = y1;
    out.push_back({x, y});
    for (long ix = 0, iy = 0; ix < nx || iy < ny;) {
        if ((2 * ix + 1) * ny < (2 * iy + 1) * nx) {
            x += sx;
            ++ix;
        } else {
            y += sy;
            ++iy;
        }
        out.push_back({x, y});
    }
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

#pragma once

#include <cmath>
#include <optional>

namespace ordelin {

// A pixel of the surface, by its column and row.
struct PixelAt {
    long X = 0;
    long Y = 0;
};

// The pixel nearest to (x, y), within `radius` pixels, for which
// `holds(px, py)` is true: of those equally near, the first in rows from the
// top, each from the left. None when no pixel within reach holds. The square
// is searched ring by ring outwards, and no further than the nearest found.
template <typename Holds>
std::optional<PixelAt> NearestPixelWhere(long x, long y, double radius, Holds&& holds) {
    if (holds(x, y)) return PixelAt{x, y};
    const long reach = long(std::floor(radius));
    const double limit = radius * radius;
    std::optional<PixelAt> best;
    double bestDistance = limit + 1;
    const auto consider = [&](long dx, long dy) {
        const double distance = double(dx) * double(dx) + double(dy) * double(dy);
        if (distance > limit || distance > bestDistance) return;
        if (distance == bestDistance && (dy > best->Y - y || (dy == best->Y - y && dx > best->X - x))) return;
        if (!holds(x + dx, y + dy)) return;
        best = PixelAt{x + dx, y + dy};
        bestDistance = distance;
    };
    for (long d = 1; d <= reach; ++d) {
        // Every pixel of ring d lies at least d away.
        if (best && bestDistance < double(d) * double(d)) break;
        for (long dx = -d; dx <= d; ++dx) consider(dx, -d);
        for (long dy = -d + 1; dy < d; ++dy) {
            consider(-d, dy);
            consider(d, dy);
        }
        for (long dx = -d; dx <= d; ++dx) consider(dx, d);
    }
    return best;
}

}  // namespace ordelin

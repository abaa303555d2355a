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
// top, each from the left. None when no pixel within reach holds.
template <typename Holds>
std::optional<PixelAt> NearestPixelWhere(long x, long y, double radius, Holds&& holds) {
    if (holds(x, y)) return PixelAt{x, y};
    const long reach = long(std::floor(radius));
    const double limit = radius * radius;
    std::optional<PixelAt> best;
    double bestDistance = limit + 1;
    for (long dy = -reach; dy <= reach; ++dy)
        for (long dx = -reach; dx <= reach; ++dx) {
            const double distance = double(dx) * double(dx) + double(dy) * double(dy);
            if (distance > limit || distance >= bestDistance || !holds(x + dx, y + dy)) continue;
            best = PixelAt{x + dx, y + dy};
            bestDistance = distance;
        }
    return best;
}

}  // namespace ordelin

#include "app/SurfaceScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ordelin {

int SurfacePixelOn(int devicePixel, double ratio, int size) {
    const auto pixel = int(std::floor((devicePixel + 0.5) / ratio));
    return std::clamp(pixel, 0, size - 1);
}

// Device pixel d shows pixel p from d + 0.5 >= p * ratio on: the first such d.
int DeviceEdgeOf(int surfacePixel, double ratio) { return int(std::ceil(surfacePixel * ratio - 0.5)); }

void ScaleNearest(const std::uint32_t* from, int width, int height, std::size_t fromStride, double ratio,
                  std::uint32_t* to, std::size_t toStride) {
    const int w = DeviceEdgeOf(width, ratio);
    const int h = DeviceEdgeOf(height, ratio);
    std::vector<int> columns(static_cast<std::size_t>(w));
    for (int dx = 0; dx < w; ++dx) columns[std::size_t(dx)] = SurfacePixelOn(dx, ratio, width);
    for (int dy = 0; dy < h; ++dy) {
        const std::uint32_t* row = from + std::size_t(SurfacePixelOn(dy, ratio, height)) * fromStride;
        std::uint32_t* out = to + std::size_t(dy) * toStride;
        for (int dx = 0; dx < w; ++dx) out[dx] = row[columns[std::size_t(dx)]];
    }
}

}  // namespace ordelin

// The surface on a scaled screen, as both windows draw it and map presses:
// nearest neighbour, each device pixel showing the surface pixel under its
// centre.

#include <gtest/gtest.h>

#include <vector>

#include "app/SurfaceScale.h"

namespace ordelin {
namespace {

constexpr double kRatios[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

TEST(SurfaceScale, TheSurfaceAtTheUsualScales) {
    EXPECT_EQ(DeviceEdgeOf(400, 1.0), 400);
    EXPECT_EQ(DeviceEdgeOf(400, 1.25), 500);
    EXPECT_EQ(DeviceEdgeOf(400, 1.5), 600);
    EXPECT_EQ(DeviceEdgeOf(400, 2.0), 800);
    // At 1.5 the pixels take 1 and 2 device pixels by turns: 0 | 1 2 | 3 | 4 5.
    const int expected[] = {0, 1, 1, 2, 3, 3, 4, 5, 5};
    for (int d = 0; d < 9; ++d) EXPECT_EQ(SurfacePixelOn(d, 1.5, 400), expected[d]) << "device pixel " << d;
    // At 1.25 every fourth pixel takes two: 0 1 | 2 2 3 | ...
    EXPECT_EQ(SurfacePixelOn(2, 1.25, 400), 2);
    EXPECT_EQ(SurfacePixelOn(3, 1.25, 400), 2);
}

// The device pixels of a surface pixel are those that show it, a whole number
// of them, as even as the ratio allows; beyond the surface the edge pixel.
TEST(SurfaceScale, EveryPixelOnWholeDevicePixelsThatShowIt) {
    for (const double ratio : kRatios) {
        SCOPED_TRACE(ratio);
        for (int p = 0; p < 400; ++p) {
            const int first = DeviceEdgeOf(p, ratio), end = DeviceEdgeOf(p + 1, ratio);
            EXPECT_GE(end - first, int(ratio)) << "surface pixel " << p;
            EXPECT_LE(end - first, int(ratio) + 1) << "surface pixel " << p;
            for (int d = first; d < end; ++d) ASSERT_EQ(SurfacePixelOn(d, ratio, 400), p) << "device pixel " << d;
        }
        EXPECT_EQ(SurfacePixelOn(-3, ratio, 400), 0);
        EXPECT_EQ(SurfacePixelOn(DeviceEdgeOf(400, ratio) + 5, ratio, 400), 399);
    }
}

TEST(SurfaceScale, ScaledCopyTakesThePixelShownThere) {
    // 3 x 2 pixels in rows of 4 (one unused), all different.
    const std::vector<std::uint32_t> from{1, 2, 3, 99, 4, 5, 6, 99};
    for (const double ratio : kRatios) {
        SCOPED_TRACE(ratio);
        const int w = DeviceEdgeOf(3, ratio), h = DeviceEdgeOf(2, ratio);
        const std::size_t stride = std::size_t(w) + 2;
        std::vector<std::uint32_t> to(stride * std::size_t(h), 0);
        ScaleNearest(from.data(), 3, 2, 4, ratio, to.data(), stride);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(to[std::size_t(y) * stride + std::size_t(x)],
                          from[std::size_t(SurfacePixelOn(y, ratio, 2)) * 4 + std::size_t(SurfacePixelOn(x, ratio, 3))])
                    << x << ", " << y;
            EXPECT_EQ(to[std::size_t(y) * stride + std::size_t(w)], 0u) << "written beyond the row";
        }
    }
}

}  // namespace
}  // namespace ordelin

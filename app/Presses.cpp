#include "app/Presses.h"

#include <cmath>
#include <cstdlib>

#include "app/SurfaceScale.h"
#include "practice/Color.h"
#include "practice/NearestPixel.h"
#include "practice/Surface.h"

namespace ordelin {

namespace {

// Inside a span of `size` centred on 0, as Windows centres its rectangle:
// from -size / 2 up to, not including, size - size / 2 (whole pixels).
bool Within(double offset, double size) {
    const double before = std::floor(size / 2);
    return offset >= -before && offset < size - before;
}

}  // namespace

SurfacePoint SurfacePointOf(const PointerEvent& event, int surfaceSize) {
    const double dpr = event.DevicePixelRatio > 0 ? event.DevicePixelRatio : 1;
    const double side = event.SurfaceSide > 0 ? event.SurfaceSide : surfaceSize;
    const double ratio = side * dpr / surfaceSize;  // device pixels to the surface pixel
    // The device pixel pressed; a toolkit that divides it by the ratio may
    // leave it a hair below the whole number.
    const auto device = [dpr](double dip) { return int(std::floor(dip * dpr + 1e-6)); };
    return {SurfacePixelOn(device(event.X), ratio, surfaceSize), SurfacePixelOn(device(event.Y), ratio, surfaceSize)};
}

std::optional<SurfacePoint> NearestInk(const Surface& surface, int x, int y, double radius) {
    const auto ink = NearestPixelWhere(x, y, radius, [&surface](long px, long py) {
        return surface.GetPixel(px, py) == colors::Black;
    });
    if (!ink) return std::nullopt;
    return SurfacePoint{int(ink->X), int(ink->Y)};
}

PressKind PressPairing::Next(const PointerEvent& event, const DoubleClickLimits& limits) {
    bool second = open_ && event.Kind == last_.Kind && event.Button == last_.Button &&
                  std::uint32_t(event.TimeMs - last_.TimeMs) < limits.TimeMs;
    if (second) {
        const double dx = event.X - last_.X;
        const double dy = event.Y - last_.Y;
        second = event.Kind == PointerKind::Mouse ? Within(dx, limits.Width) && Within(dy, limits.Height)
                                                  : std::hypot(dx, dy) <= kTouchPairDistance;
    }
    open_ = !second;
    last_ = event;
    return second ? PressKind::SecondOfDouble : PressKind::Single;
}

}  // namespace ordelin

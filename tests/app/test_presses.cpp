// What a pointer event means, decided once for every window: the surface
// pixel under it, whether it is the second press of a double press, and the
// ink that a finger or pen is given near where it lands.

#include <gtest/gtest.h>

#include "app/Presses.h"
#include "practice/Color.h"
#include "practice/Surface.h"

namespace ordelin {
namespace {

PointerEvent At(PointerKind kind, std::uint32_t time, double x, double y, std::int16_t button = 1) {
    PointerEvent e;
    e.Kind = kind;
    e.Button = button;
    e.TimeMs = time;
    e.X = x;
    e.Y = y;
    return e;
}

constexpr PointerKind Mouse = PointerKind::Mouse, Touch = PointerKind::Touch, Pen = PointerKind::Pen;
constexpr PressKind S = PressKind::Single, D = PressKind::SecondOfDouble;

// A mouse pairs inside the system's rectangle centred on the first press (4
// pixels: from 2 before to 1 after), a finger or a pen within 24 pixels; both
// within the time, with the same pointer kind and button.
TEST(PressPairing, SecondPressByKindTimeDistanceAndButton) {
    const DoubleClickLimits limits{500, 4, 4};
    struct Case {
        const char* what;
        PointerKind firstKind;
        PointerEvent second;
        PressKind kind;
    };
    const Case cases[] = {
        {"mouse, at once, same place", Mouse, At(Mouse, 100, 100, 100), D},
        {"mouse, just within the time", Mouse, At(Mouse, 599, 100, 100), D},
        {"mouse, at the time", Mouse, At(Mouse, 600, 100, 100), S},
        {"mouse, another button", Mouse, At(Mouse, 100, 100, 100, 2), S},
        {"mouse, 2 pixels before", Mouse, At(Mouse, 100, 98, 98), D},
        {"mouse, 3 pixels before", Mouse, At(Mouse, 100, 97, 100), S},
        {"mouse, 1 pixel after", Mouse, At(Mouse, 100, 101, 101), D},
        {"mouse, 2 pixels after", Mouse, At(Mouse, 100, 100, 102), S},
        {"finger drifting 16 pixels", Touch, At(Touch, 300, 116, 100), D},
        {"finger 24 pixels off diagonally", Touch, At(Touch, 300, 100 + 24 / 1.4143, 100 + 24 / 1.4143), D},
        {"finger 25 pixels off", Touch, At(Touch, 300, 100, 125), S},
        {"finger, at the time", Touch, At(Touch, 600, 100, 100), S},
        {"pen drifting 20 pixels", Pen, At(Pen, 300, 100, 120), D},
        {"mouse after a finger", Touch, At(Mouse, 200, 100, 100), S},
        {"finger after a pen", Pen, At(Touch, 200, 100, 100), S},
    };
    for (const Case& c : cases) {
        PressPairing presses;
        ASSERT_EQ(presses.Next(At(c.firstKind, 100, 100, 100), limits), S) << c.what;
        EXPECT_EQ(presses.Next(c.second, limits), c.kind) << c.what;
    }
}

TEST(PressPairing, ThirdPressStartsAfreshBreakEndsAPairAndTheClockMayWrap) {
    const DoubleClickLimits limits{500, 4, 4};
    PressPairing presses;
    EXPECT_EQ(presses.Next(At(Mouse, 0xFFFFFF00u, 10, 10), limits), S);
    EXPECT_EQ(presses.Next(At(Mouse, 0x00000010u, 10, 10), limits), D);  // 272 ms later
    EXPECT_EQ(presses.Next(At(Mouse, 0x00000020u, 10, 10), limits), S);
    EXPECT_EQ(presses.Next(At(Mouse, 0x00000030u, 10, 10), limits), D);
    // 戻る, a menu or a key between two presses.
    EXPECT_EQ(presses.Next(At(Touch, 0x00000040u, 10, 10), limits), S);
    presses.Break();
    EXPECT_EQ(presses.Next(At(Touch, 0x00000050u, 10, 10), limits), S);
    EXPECT_EQ(presses.Next(At(Touch, 0x00000060u, 10, 10), limits), D);
}

// Device-independent pixels to surface pixels, as the surface is drawn: at
// 100 %, at 150 % and 200 % (SurfaceScale's nearest neighbour), and on a
// page that shows the 400 pixels in 300 or 800 CSS pixels.
TEST(Presses, SurfacePointUnderThePointer) {
    struct Case {
        const char* what;
        double x, y, dpr, side;
        int sx, sy;
    };
    const Case cases[] = {
        {"100 %", 12.7, 399.9, 1, 400, 12, 399},
        {"100 %, beyond the edges", -3, 450, 1, 400, 0, 399},
        {"150 %: device pixel 19 shows surface pixel 13", 19 / 1.5, 20 / 1.5, 1.5, 400, 13, 13},
        {"200 %", 100.4, 101.2, 2, 400, 100, 101},
        {"a phone's 300 CSS pixels at 3x", 150, 299.9, 3, 300, 200, 399},
        {"a desktop page's 800 CSS pixels", 401, 3, 1, 800, 200, 1},
        {"a toolkit's division a hair below the whole number", 2.9999999, 0, 1.5, 400, 3, 0},
    };
    for (const Case& c : cases) {
        PointerEvent e = At(Mouse, 0, c.x, c.y);
        e.DevicePixelRatio = c.dpr;
        e.SurfaceSide = c.side;
        const SurfacePoint p = SurfacePointOf(e, 400);
        EXPECT_EQ(p.X, c.sx) << c.what;
        EXPECT_EQ(p.Y, c.sy) << c.what;
    }
}

// On a 20 x 20 surface: a vertical Black stroke in column 10 and a Green
// one in column 4 (a stroke already written).
TEST(Presses, NearestUnjudgedInk) {
    Surface surface(20, 20);
    surface.Clear();
    for (int y = 0; y < 20; ++y) {
        surface.SetPixel(10, y, colors::Black);
        surface.SetPixel(4, y, colors::Green);
    }
    struct Case {
        const char* what;
        int x, y;
        double radius;
        std::optional<SurfacePoint> ink;
    };
    const Case cases[] = {
        {"on the ink", 10, 5, 3, SurfacePoint{10, 5}},
        {"3 pixels beside it", 7, 5, 3, SurfacePoint{10, 5}},
        {"beside the Green, 1 pixel from it and 5 from the Black", 5, 5, 6, SurfacePoint{10, 5}},
        {"on the Green", 4, 5, 6, SurfacePoint{10, 5}},
        {"beyond the radius", 5, 5, 4.9, std::nullopt},
        {"near the edge", 13, 0, 3, SurfacePoint{10, 0}},
    };
    for (const Case& c : cases) {
        const auto ink = NearestInk(surface, c.x, c.y, c.radius);
        ASSERT_EQ(ink.has_value(), c.ink.has_value()) << c.what;
        if (ink) {
            EXPECT_EQ(ink->X, c.ink->X) << c.what;
            EXPECT_EQ(ink->Y, c.ink->Y) << c.what;
        }
    }
}

}  // namespace
}  // namespace ordelin

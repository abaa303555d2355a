// The second press of a double click as Windows tells it, for a front end
// whose toolkit pairs presses only on one control.

#include <gtest/gtest.h>

#include "app/DoublePress.h"

namespace ordelin {
namespace {

// Windows' rule: the same button, within the time, inside a rectangle of the
// given size centred on the first press (4 pixels: from 2 before to 1 after).
TEST(DoublePress, SecondPressByTimeDistanceAndButton) {
    const DoublePress::Limits limits{500, 4, 4};
    struct Case {
        const char* what;
        std::int16_t button;
        std::uint32_t time;
        int x, y;
        PressKind kind;
    };
    const PressKind S = PressKind::Single, D = PressKind::SecondOfDouble;
    const Case cases[] = {
        {"at once, same place", 1, 100, 0, 0, D},
        {"just within the time", 1, 599, 0, 0, D},
        {"at the time", 1, 600, 0, 0, S},
        {"another button", 2, 100, 0, 0, S},
        {"2 pixels before", 1, 100, -2, -2, D},
        {"3 pixels before", 1, 100, -3, 0, S},
        {"1 pixel after", 1, 100, 1, 1, D},
        {"2 pixels after", 1, 100, 0, 2, S},
    };
    for (const Case& c : cases) {
        DoublePress presses;
        ASSERT_EQ(presses.Next(1, 100, 100, 100, limits), S) << c.what;
        EXPECT_EQ(presses.Next(c.button, c.time, 100 + c.x, 100 + c.y, limits), c.kind) << c.what;
    }
}

TEST(DoublePress, ThirdPressStartsAfreshAndTheClockMayWrap) {
    const DoublePress::Limits limits{500, 4, 4};
    DoublePress presses;
    EXPECT_EQ(presses.Next(1, 0xFFFFFF00u, 10, 10, limits), PressKind::Single);
    EXPECT_EQ(presses.Next(1, 0x00000010u, 10, 10, limits), PressKind::SecondOfDouble);  // 272 ms later
    EXPECT_EQ(presses.Next(1, 0x00000020u, 10, 10, limits), PressKind::Single);
    EXPECT_EQ(presses.Next(1, 0x00000030u, 10, 10, limits), PressKind::SecondOfDouble);
    // A press of another button starts a pair of its own.
    EXPECT_EQ(presses.Next(2, 0x00000040u, 10, 10, limits), PressKind::Single);
    EXPECT_EQ(presses.Next(2, 0x00000050u, 10, 10, limits), PressKind::SecondOfDouble);
}

}  // namespace
}  // namespace ordelin

// The start test's geometry, on one seed at (100, 200): for each code, a press
// level with the seed, one pixel (and a fraction of one) to each side along
// the code's axis, and one far off across that axis.

#include <gtest/gtest.h>

#include "practice/StartTest.h"

namespace ordelin {
namespace {

constexpr RegionSeed kSeed{100, 200};

struct Case {
    int code;
    double x, y;
    double forward;  // ForwardDistance from kSeed
};

TEST(StartTest, PassesUnlessThePressLiesForwardOfTheSeed) {
    const Case cases[] = {
        // 1: not right of the seed
        {1, 100, 200, 0}, {1, 99, 200, -1}, {1, 101, 200, 1}, {1, 100.25, 200, 0.25}, {1, 99, 350, -1},
        // 2: not below
        {2, 100, 200, 0}, {2, 100, 199, -1}, {2, 100, 201, 1}, {2, 100, 200.25, 0.25}, {2, 350, 199, -1},
        // 3: not left
        {3, 100, 200, 0}, {3, 101, 200, -1}, {3, 99, 200, 1}, {3, 99.75, 200, 0.25}, {3, 101, 50, -1},
        // 4: not above
        {4, 100, 200, 0}, {4, 100, 201, -1}, {4, 100, 199, 1}, {4, 100, 199.75, 0.25}, {4, 50, 201, -1},
        // no test: every press lies level with the seed and passes
        {0, 399, 399, 0}, {5, 0, 0, 0}, {-1, 399, 0, 0}, {32767, 0, 399, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(ForwardDistance(c.code, kSeed, c.x, c.y), c.forward);
        EXPECT_EQ(StartTestPasses(c.code, kSeed, c.x, c.y), c.forward <= 0);
    }
}

}  // namespace
}  // namespace ordelin

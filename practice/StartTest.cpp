#include "practice/StartTest.h"

namespace ordelin {

double ForwardCoordinate(int code, double x, double y) {
    switch (code) {
    case 1: return x;
    case 2: return y;
    case 3: return -x;
    case 4: return -y;
    default: return 0;
    }
}

double ForwardDistance(int code, RegionSeed seed, double x, double y) {
    return ForwardCoordinate(code, x, y) - ForwardCoordinate(code, seed.X, seed.Y);
}

// "Not forward" rather than "at most 0": a position that is not a number
// (which the judging has already taken as pixel 0) passes, not fails.
bool StartTestPasses(int code, RegionSeed seed, double x, double y) {
    return !(ForwardDistance(code, seed, x, y) > 0);
}

}  // namespace ordelin

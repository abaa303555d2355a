#pragma once

#include "data/KanjiRecord.h"

namespace ordelin {

// The start test of a stroke under strict start judging: its start-direction
// code says on which side of the seed of its first region a press that begins
// the stroke may lie. Surface pixels, x to the right, y downwards.
//
//   code 1: not right of the seed (fails when x > X)
//   code 2: not below the seed    (fails when y > Y)
//   code 3: not left of the seed  (fails when x < X)
//   code 4: not above the seed    (fails when y < Y)
//   any other code, 0 included: no test, every press passes
//
// A press level with the seed passes. A code outside 1 to 4 has no
// direction: every point lies level with the seed along it, so the one rule
// "passes unless it lies forward of the seed" covers it too.

// The coordinate that start code `code` compares: it grows in the direction
// that the test refuses, away from where the stroke begins (x for code 1,
// y for 2, -x for 3, -y for 4). 0 for any other code.
double ForwardCoordinate(int code, double x, double y);

// How far (x, y) lies forward of `seed` along `code`'s direction: positive on
// the side that fails the test, 0 level with the seed or for a code outside
// 1 to 4, negative on the side that passes.
double ForwardDistance(int code, RegionSeed seed, double x, double y);

// Whether a press at (x, y), unrounded, passes the start test of `code`
// against `seed`: it does not lie forward of the seed.
bool StartTestPasses(int code, RegionSeed seed, double x, double y);

}  // namespace ordelin

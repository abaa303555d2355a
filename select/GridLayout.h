#pragma once

#include <cstdint>

#include "practice/Color.h"

namespace ordelin {

// Cell modes, the ScreenState codes of the grid that ShowCells builds.
inline constexpr std::int16_t kGroupCells = 1;
inline constexpr std::int16_t kKanjiCells = 2;
inline constexpr int kGroupCellCount = 7;

// A cell's slot in surface pixels: left and top edge, width and height.
struct CellSlot {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const CellSlot&, const CellSlot&) = default;
};

// The side s of the square kanji grid for a group of n kanji: the smallest
// whole number with s * s >= n, worked out as Int(Sqr(n) - 0.01) + 1 so that a
// perfect square k * k gives k. 0 for an empty group.
std::int16_t GridSide(int n);

// The slot of cell i (1-based) of the group grid (2 columns x 4 rows) on an
// area of the given size. Integer arithmetic that drops the remainder.
CellSlot GroupCellSlot(int i, int areaWidth, int areaHeight);

// The slot of cell i (1-based) of a kanji grid of side s (s >= 1).
CellSlot KanjiCellSlot(int i, int side, int areaWidth, int areaHeight);

// The text colour of a kanji cell from its status character: "0" Black,
// "1" Green, "2" Red, "3" Orange; anything else Black.
Color ResultColor(char status);

}  // namespace ordelin

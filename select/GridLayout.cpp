#include "select/GridLayout.h"

#include <cmath>

namespace ordelin {

std::int16_t GridSide(int n) {
    if (n <= 0) return 0;
    return std::int16_t(std::floor(std::sqrt(double(n)) - 0.01) + 1);
}

namespace {

CellSlot SlotInGrid(int i, int columns, int rows, int areaWidth, int areaHeight) {
    const int w = areaWidth / columns;
    const int h = areaHeight / rows;
    const int column = (i - 1) % columns;
    const int row = (i - 1) / columns;
    return CellSlot{w * column, h * row, w, h};
}

}  // namespace

CellSlot GroupCellSlot(int i, int areaWidth, int areaHeight) { return SlotInGrid(i, 2, 4, areaWidth, areaHeight); }

CellSlot KanjiCellSlot(int i, int side, int areaWidth, int areaHeight) {
    return SlotInGrid(i, side, side, areaWidth, areaHeight);
}

Color ResultColor(char status) {
    switch (status) {
    case '1': return colors::Green;
    case '2': return colors::Red;
    case '3': return colors::Orange;
    default: return colors::Black;
    }
}

}  // namespace ordelin

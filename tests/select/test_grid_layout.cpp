// The arithmetic of the cell grids.

#include <gtest/gtest.h>

#include "select/GridLayout.h"

namespace ordelin {
namespace {

TEST(GridSide, SmallestSquareThatHoldsTheGroup) {
    struct Case { int n; int side; };
    for (const Case c : {Case{0, 0}, {1, 1}, {2, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {16, 4}, {17, 5},
                         {25, 5}, {26, 6}, {36, 6}, {37, 7}, {49, 7}, {50, 8}, {64, 8}, {65, 9}, {81, 9},
                         {82, 10}, {100, 10}})
        EXPECT_EQ(GridSide(c.n), c.side) << "n = " << c.n;
    for (int n = 1; n <= 100; ++n) {
        const int s = GridSide(n);
        EXPECT_GE(s * s, n) << "n = " << n;
        EXPECT_LT((s - 1) * (s - 1), n) << "n = " << n;
    }
}

TEST(KanjiCellSlot, CellSizeOnTheSurfaceBySide) {
    struct Case { int side; int size; };
    for (const Case c : {Case{1, 400}, {2, 200}, {3, 133}, {4, 100}, {5, 80}, {6, 66}, {7, 57}, {8, 50},
                         {9, 44}, {10, 40}}) {
        const CellSlot last = KanjiCellSlot(c.side * c.side, c.side, 400, 400);
        EXPECT_EQ(last.Width, c.size) << "side " << c.side;
        EXPECT_EQ(last.Height, c.size) << "side " << c.side;
        // The uncovered strip along the right and bottom edges is the remainder.
        EXPECT_EQ(400 - (last.Left + last.Width), 400 % c.side) << "side " << c.side;
        EXPECT_EQ(400 - (last.Top + last.Height), 400 % c.side) << "side " << c.side;
    }
}

TEST(KanjiCellSlot, FiveKanjiFillTheTopRowFirst) {
    const int s = GridSide(5);
    EXPECT_EQ(KanjiCellSlot(1, s, 400, 400), (CellSlot{0, 0, 133, 133}));
    EXPECT_EQ(KanjiCellSlot(3, s, 400, 400), (CellSlot{266, 0, 133, 133}));
    EXPECT_EQ(KanjiCellSlot(4, s, 400, 400), (CellSlot{0, 133, 133, 133}));
    EXPECT_EQ(KanjiCellSlot(5, s, 400, 400), (CellSlot{133, 133, 133, 133}));
}

TEST(GroupCellSlot, TwoColumnsOfFourRows) {
    EXPECT_EQ(GroupCellSlot(1, 400, 400), (CellSlot{0, 0, 200, 100}));
    EXPECT_EQ(GroupCellSlot(2, 400, 400), (CellSlot{200, 0, 200, 100}));
    EXPECT_EQ(GroupCellSlot(3, 400, 400), (CellSlot{0, 100, 200, 100}));
    EXPECT_EQ(GroupCellSlot(6, 400, 400), (CellSlot{200, 200, 200, 100}));
    EXPECT_EQ(GroupCellSlot(7, 400, 400), (CellSlot{0, 300, 200, 100}));
    // Another area size: integer division drops the remainder.
    EXPECT_EQ(GroupCellSlot(4, 501, 503), (CellSlot{250, 125, 250, 125}));
}

TEST(ResultColor, OneColorPerStatus) {
    EXPECT_EQ(ResultColor('0'), colors::Black);
    EXPECT_EQ(ResultColor('1'), colors::Green);
    EXPECT_EQ(ResultColor('2'), colors::Red);
    EXPECT_EQ(ResultColor('3'), colors::Orange);
}

}  // namespace
}  // namespace ordelin

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "data/GroupIndex.h"
#include "DataSetLines.h"

namespace ordelin {
namespace {
using namespace test;

TEST(RecordLoader, ReachesRecordsPastLine32767) {
    TempDir dir;
    // 90 records of 400 separators span 90 * 407 = 36,630 lines.
    std::vector<std::string> lines;
    for (int i = 0; i < 90; ++i) {
        const auto r = Record(1 + i % 7, i == 89 ? "末" : "中", 400);
        lines.insert(lines.end(), r.begin(), r.end());
    }
    const auto path = dir.Write("long.txt", DataSetBytes(lines));
    const GroupIndex index = ReadGroupIndex(path);
    const long last = index.RecordLine[GroupIndex::Key(1 + 89 % 7, 13)];
    EXPECT_EQ(last, 89 * 407 + 1);
    EXPECT_EQ(Load(path, last, false).Glyph, "末");
}

TEST(RecordLoader, FirstRegionsFollowTheRegionCounts) {
    TempDir dir;
    const auto path = dir.Write("r.txt", DataSetBytes({"1", "川,1,6,3,0", "1,1,2,2", "1,2,3,4,5,6", "1,2,3,4,5,6",
                                                       "2,1,3", "0,0,0", ""}));
    EXPECT_EQ(Load(path, 1, false).StrokeFirstRegion, (std::vector<std::int16_t>{1, 3, 4}));
}

// The closing line may say where each stroke begins and ends, four numbers a
// stroke; anything else there is skipped as before, and the record reads the
// same.
TEST(RecordLoader, StrokeLinesFromTheClosingLine) {
    const struct {
        const char* closing;
        std::size_t lines;
    } cases[] = {
        {"10,20,30,40,1,2,3,4,399,0,0,399", 3},
        {"", 0},
        {"10,20,30,40,1,2,3,4", 0},              // two strokes of three
        {"10,20,30,40,1,2,3,4,5,6,7,8,9", 0},    // one number over
        {"10,20,30,40,1,2,3,4,5,6,7,400", 0},    // off the surface
        {"10,20,30,40,1,2,3,4,5,6,7,-1", 0},
        {"10,20,30,40,1,2,3,4,5,6,7,8,", 0},     // an empty item
        {"10,20,30,40,1,2,3,4,5,6,7, 8", 0},
        {"10,20,30,40,1,2,3,4,5,6,7,x", 0},
        {"a closing line of text", 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closing);
        const auto path = dir.Write("r.txt", DataSetBytes({"1", "川,1,6,3,0", "1,1,2,2", "1,2,3,4,5,6", "1,2,3,4,5,6",
                                                           "2,1,3", "0,0,0", c.closing, "2", "一,1,1,1,0", "5,5,6,6",
                                                           "5", "5", "1", "0", ""}));
        const KanjiRecord r = Load(path, 1, false);
        ASSERT_EQ(r.StrokeLines.size(), c.lines);
        if (c.lines) {
            EXPECT_EQ(r.LineOf(1)->StartX, 10);
            EXPECT_EQ(r.LineOf(2)->EndY, 4);
            EXPECT_EQ(r.LineOf(3)->StartX, 399);
            EXPECT_EQ(r.LineOf(3)->EndY, 399);
            EXPECT_EQ(r.LineOf(4), nullptr);
        }
        EXPECT_EQ(Load(path, 9, false).Glyph, "一");
    }
}

}  // namespace
}  // namespace ordelin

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

}  // namespace
}  // namespace ordelin

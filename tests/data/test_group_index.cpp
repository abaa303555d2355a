#include <gtest/gtest.h>

#include "Fixtures.h"
#include "data/DataSetError.h"
#include "data/GroupIndex.h"
#include "DataSetLines.h"

namespace ordelin {
namespace {
using namespace test;

TEST(GroupIndexBuild, PositionsFollowFileOrderWithinEachGroup) {
    TempDir dir;
    // Records of groups 2, 1, 2; the first has 3 separators (10 lines).
    const auto path = dir.Write("d.txt", DataSetBytes(Join({Record(2, "一", 3), Record(1, "\"二\""), Record(2, "三")})));
    const GroupIndex index = ReadGroupIndex(path);
    EXPECT_EQ(index.GroupKanji[2], U"一三");
    EXPECT_EQ(index.GroupKanji[1], U"二");  // quoted and unquoted glyphs read alike
    EXPECT_EQ(index.RecordLine[201], 1);
    EXPECT_EQ(index.RecordLine[101], 11);
    EXPECT_EQ(index.RecordLine[202], 19);
    EXPECT_EQ(index.GroupStatus[2], "00");
    EXPECT_EQ(Load(path, 19, false).Glyph, "三");
    EXPECT_EQ(Load(path, 11, false).Glyph, "二");
}

TEST(GroupIndexBuild, EmptyFileGivesEmptyGroups) {
    TempDir dir;
    const GroupIndex index = ReadGroupIndex(dir.Write("empty.txt", ""));
    for (int g = 1; g <= 7; ++g) {
        EXPECT_EQ(index.GroupSize[g], 0);
        EXPECT_TRUE(index.GroupKanji[g].empty());
        EXPECT_TRUE(index.GroupStatus[g].empty());
    }
}

TEST(GroupIndexBuild, HundredRecordsFillAGroupAndOneMoreIsRefused) {
    TempDir dir;
    std::vector<std::string> lines = Record(4, "前");
    for (int i = 0; i < 100; ++i) {
        const auto r = Record(3, "山");
        lines.insert(lines.end(), r.begin(), r.end());
    }
    const auto more = Record(4, "後");
    lines.insert(lines.end(), more.begin(), more.end());
    const GroupIndex index = ReadGroupIndex(dir.Write("full.txt", DataSetBytes(lines)));
    EXPECT_EQ(index.GroupSize[3], 100);
    EXPECT_EQ(index.RecordLine[301], 9);
    EXPECT_EQ(index.RecordLine[400], 8 + 99 * 8 + 1);  // group 3's last key
    EXPECT_EQ(index.RecordLine[401], 1);              // group 4 keeps its own first key
    EXPECT_EQ(index.RecordLine[402], 8 + 100 * 8 + 1);
    EXPECT_EQ(index.GroupStatus[3], std::string(100, '0'));

    const auto r = Record(3, "川");
    lines.insert(lines.end(), r.begin(), r.end());
    try {
        ReadGroupIndex(dir.Write("over.txt", DataSetBytes(lines)));
        FAIL() << "a 101st record in one group was accepted";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.Line(), 8 + 101 * 8 + 1);
        EXPECT_NE(e.Reason().find("more than 100"), std::string::npos) << e.what();
        EXPECT_EQ(test::ProblemOfJapaneseMessage(e), "");
    }
}

TEST(GroupStatus, CompletionAndMistakeTransitions) {
    using S = KanjiStatus;
    EXPECT_EQ(GroupIndex::AfterCompletion(S::Untried), S::Passed);
    EXPECT_EQ(GroupIndex::AfterCompletion(S::Passed), S::Passed);
    EXPECT_EQ(GroupIndex::AfterCompletion(S::Failed), S::PassedAfterFail);
    EXPECT_EQ(GroupIndex::AfterCompletion(S::PassedAfterFail), S::Passed);
}

}  // namespace
}  // namespace ordelin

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

// A result is kept at every position of every group, the last group too; one
// for a position or group that the index does not have is dropped and leaves
// the others as they were.
TEST(GroupStatus, ResultsAreKeptAtEveryPositionOfEveryGroup) {
    TempDir dir;
    const GroupIndex read =
        ReadGroupIndex(dir.Write("d.txt", DataSetBytes(Join({Record(1, "一"), Record(7, "七"), Record(7, "八")}))));
    ASSERT_EQ(read.GroupKanji[7], U"七八");
    const struct {
        int group, position;
        const char* group1;  // the statuses of groups 1 and 7 after the result
        const char* group7;
    } rows[] = {
        {1, 1, "2", "00"}, {7, 1, "0", "20"}, {7, 2, "0", "02"},  // kept
        {7, 3, "0", "00"}, {1, 2, "0", "00"}, {6, 1, "0", "00"},  // past the group's last kanji
        {8, 1, "0", "00"}, {0, 1, "0", "00"}, {1, 0, "0", "00"}, {-1, 1, "0", "00"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "group " << r.group << ", position " << r.position);
        GroupIndex index = read;
        index.SetStatus(r.group, r.position, KanjiStatus::Failed);
        EXPECT_EQ(index.GroupStatus[1], r.group1);
        EXPECT_EQ(index.GroupStatus[7], r.group7);
        const bool kept = std::string(r.group1) + r.group7 != "000";
        EXPECT_EQ(index.Status(r.group, r.position), kept ? KanjiStatus::Failed : KanjiStatus::Untried);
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

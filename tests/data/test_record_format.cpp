#include <gtest/gtest.h>

#include "Fixtures.h"
#include "data/DataSetError.h"
#include "data/GroupIndex.h"
#include "DataSetLines.h"

namespace ordelin {
namespace {
using namespace test;

TEST(WorkedExample, IndexAndLoaderReadTheTwoStrokeRecord) {
    const std::string path = test::TestData("ten.txt");
    const GroupIndex index = ReadGroupIndex(path);
    EXPECT_EQ(index.GroupSize[1], 1);
    EXPECT_EQ(index.GroupKanji[1], U"十");
    EXPECT_EQ(index.GroupStatus[1], "0");
    EXPECT_EQ(index.RecordLine[101], 1);
    for (int g = 2; g <= 7; ++g) EXPECT_EQ(index.GroupSize[g], 0);

    const KanjiRecord rec = Load(path, index.RecordLine[101], true);
    EXPECT_EQ(rec.Glyph, "十");
    EXPECT_EQ(rec.SeparatorCount, 2);
    EXPECT_EQ(rec.RegionCount, 3);
    EXPECT_EQ(rec.StrokeCount, 2);
    ASSERT_EQ(rec.MarkerCount, 1);
    EXPECT_EQ(rec.Markers[0].Stroke, 2);
    EXPECT_EQ(rec.Markers[0].X, 200);
    EXPECT_EQ(rec.Markers[0].Y, 185);
    EXPECT_EQ(rec.SeparatorAt(2).Y1, 215);
    EXPECT_EQ(rec.Region(1).X, 60);
    EXPECT_EQ(rec.Region(3).Y, 330);
    EXPECT_EQ(rec.StrokeFirstRegion, (std::vector<std::int16_t>{1, 2}));
    EXPECT_EQ(rec.StrokeStartDir, (std::vector<std::int16_t>{1, 2}));
    EXPECT_EQ(Load(path, 1, false).StrokeStartDir, (std::vector<std::int16_t>{0, 0}));
}

// Every number of the worked example written with leading zeros to ten
// digits: the same record, since a decimal integer may begin with zeros.
TEST(Numbers, LeadingZerosAreReadAsTheSameValue) {
    TempDir dir;
    const auto path = dir.Write("zeros.txt", DataSetBytes({"0000000001", "十,0000000002,0000000003,0000000002,0000000001",
                                                           "0000000002,0000000200,0000000185",
                                                           "0000000190,0000000185,0000000210,0000000185",
                                                           "0000000190,0000000215,0000000210,0000000215",
                                                           "0000000060,0000000200,0000000200",
                                                           "0000000200,0000000060,0000000330", "0000000001,0000000002",
                                                           "0000000001,-000000002", ""}));
    const GroupIndex index = ReadGroupIndex(path);
    EXPECT_EQ(index.GroupKanji[1], U"十");
    const KanjiRecord rec = Load(path, index.RecordLine[101], true);
    const KanjiRecord plain = Load(test::TestData("ten.txt"), 1, true);
    EXPECT_EQ(rec.MarkerCount, plain.MarkerCount);
    EXPECT_EQ(rec.Markers[0].X, 200);
    EXPECT_EQ(rec.Markers[0].Y, 185);
    EXPECT_EQ(rec.SeparatorAt(1).X1, 190);
    EXPECT_EQ(rec.SeparatorAt(2).Y2, 215);
    EXPECT_EQ(rec.Region(1).X, 60);
    EXPECT_EQ(rec.Region(3).Y, 330);
    EXPECT_EQ(rec.StrokeRegions, plain.StrokeRegions);
    EXPECT_EQ(rec.StrokeStartDir, (std::vector<std::int16_t>{1, -2}));
}

// A file that breaks the format is refused with the line and the reason.
struct BadFile {
    const char* name;
    std::string bytes;
    bool atIndex;  // refused by the index build (else by the loader of record 1)
    long line;
    const char* reason;
};

std::vector<BadFile> BadFiles() {
    const auto ok = [](std::vector<std::string> lines) { return DataSetBytes(lines); };
    return {
        {"group 0", ok({"0", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", ""}), true, 1, "outside 1 to 7"},
        {"group 8", ok({"8", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", ""}), true, 1, "outside 1 to 7"},
        {"group letters", ok({"1a", "一,1,1,1,0"}), true, 1, "not a decimal integer"},
        {"plus sign", ok({"+1", "一,1,1,1,0"}), true, 1, "not a decimal integer"},
        {"two glyphs", ok({"1", "一二,1,1,1,0"}), true, 2, "exactly one character"},
        {"empty glyph", ok({"1", ",1,1,1,0"}), true, 2, "exactly one character"},
        {"no separator", ok({"1", "一,0,1,1,0"}), true, 2, "outside 1 to 32767"},
        {"negative markers", ok({"1", "一,1,1,1,-1"}), true, 2, "outside 0 to 32767"},
        {"count over 16 bits", ok({"1", "一,1,1,32768,0"}), true, 2, "outside 1 to 32767"},
        {"four items", ok({"1", "一,1,1,1"}), true, 2, "expected 5 items, found 4"},
        {"cut short", ok({"1", "一,1,1,1,0", "1,1,1,1", "1"}), true, 5, "file ends"},
        {"stray empty line", ok({"1", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", "", ""}), true, 9, "found 0"},
        {"LF only", "1\n\x88\xea,1,1,1,0\n", true, 1, "LF alone"},
        {"CR only", "1\r\x88\xea,1,1,1,0\r", true, 1, "CR that is not followed by LF"},
        {"not code page 932", ok({"1"}) + "\x82,1,1,1,0\r\n", true, 2, "not valid code page 932"},
        // A lead and a trail byte to which code page 932 assigns no character,
        // in the second record: the index names its line.
        {"unassigned code", ok(Join({Record(1, "一"), {"1", "\x85\x40,1,1,1,0", "1,2,3,4", "5", "6", "1", "0", ""}})),
         true, 10, "not valid code page 932"},
        {"unassigned code, quoted", ok({"1", "\"\x85\x40\",1,1,1,0", "1,2,3,4", "5", "6", "1", "0", ""}), true, 2,
         "not valid code page 932"},
        {"regions do not add up", ok({"1", "一,1,3,2,0", "1,1,1,1", "1,2,3", "1,2,3", "1,1", "0,0", ""}), false, 6,
         "add up to 2"},
        {"seed off the surface", ok({"1", "一,1,1,1,0", "1,1,1,1", "400", "1", "1", "0", ""}), false, 4,
         "outside 0 to 399"},
        {"marker of no stroke", ok({"1", "一,1,1,1,1", "2,5,5", "1,1,1,1", "1", "1", "1", "0", ""}), false, 3,
         "outside 1 to 1"},
        {"separator item missing", ok({"1", "一,1,1,1,0", "1,1,1", "1", "1", "1", "0", ""}), false, 3,
         "expected 4 items"},
        {"bad start code", ok({"1", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "x", ""}), false, 7,
         "not a decimal integer"},
    };
}

TEST(BadDataSets, AreRefusedWithLineAndReason) {
    TempDir dir;
    for (const BadFile& c : BadFiles()) {
        SCOPED_TRACE(c.name);
        const auto path = dir.Write("bad.txt", c.bytes);
        try {
            if (c.atIndex) {
                ReadGroupIndex(path);
            } else {
                ASSERT_NO_THROW(ReadGroupIndex(path));
                Load(path, 1, true);
            }
            ADD_FAILURE() << "accepted";
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.File(), path);
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
            EXPECT_EQ(test::ProblemOfJapaneseMessage(e), "");
        }
    }
}

TEST(BadDataSets, MissingFileIsReported) {
    try {
        ReadGroupIndex("/nonexistent/KanjiDataXP.txt");
        FAIL() << "read a file that does not exist";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.JapaneseMessage(),
                  "漢字データを読めません。\nファイル: /nonexistent/KanjiDataXP.txt\nファイルを開けません（ファイルがありません）");
    }
}

TEST(DataSetEndings, ClosingLineMayEndTheFileWithoutLineEnd) {
    TempDir dir;
    const auto path = dir.Write("end.txt", DataSetBytes({"1", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", "end"}, false));
    EXPECT_EQ(ReadGroupIndex(path).GroupSize[1], 1);
    EXPECT_EQ(Load(path, 1, false).Glyph, "一");
}

}  // namespace
}  // namespace ordelin

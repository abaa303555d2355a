#include <gtest/gtest.h>

#include <random>

#include "Fixtures.h"
#include "data/DataSetError.h"
#include "data/CodePage932.h"
#include "data/GroupIndex.h"
#include "data/Items.h"
#include "data/LineReader.h"
#include "data/RecordLoader.h"

namespace ordelin {
namespace {
using test::DataSetBytes;
using test::TempDir;

// One record of `group` with glyph `glyph`, S separators and no markers.
std::vector<std::string> Record(int group, const std::string& glyph, int separators = 1) {
    std::vector<std::string> lines{std::to_string(group), glyph + "," + std::to_string(separators) + ",1,1,0"};
    for (int i = 0; i < separators; ++i) lines.push_back("1,2,3,4");
    lines.insert(lines.end(), {"5", "6", "1", "0", ""});
    return lines;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> records) {
    std::vector<std::string> all;
    for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
    return all;
}

KanjiRecord Load(const std::string& path, long line, bool strict) {
    LineReader reader(path);
    return ReadKanjiRecord(reader, line, strict);
}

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

// Both conversions (iconv on Linux, the Windows API on Windows) map code
// page 932 as Windows does, refuse what it does not assign and never fall
// back to a look-alike.
TEST(CodePage932, ConvertsBothWaysAsWindowsDoes) {
    const struct {
        const char* utf8;
        const char* cp932;
    } pairs[] = {
        {"", ""},
        {"一", "\x88\xea"},
        {"A十", "A\x8f\\"},           // a trail byte that is a backslash in ASCII
        {"～", "\x81\x60"},            // U+FF5E, not the wave dash U+301C
        {"－", "\x81\x7c"},            // U+FF0D, not the minus sign U+2212
        {"①", "\x87\x40"},            // NEC's row 13
        {"ｱ", "\xb1"},                 // a half-width katakana, one byte
        {"纊", "\xfa\x5c"},            // IBM's extensions, as Windows encodes them
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.utf8);
        std::string bytes, text;
        ASSERT_TRUE(EncodeCp932(p.utf8, bytes));
        EXPECT_EQ(bytes, p.cp932);
        ASSERT_TRUE(DecodeCp932(p.cp932, text));
        EXPECT_EQ(text, p.utf8);
    }
    std::string out;
    for (const char* bytes : {"\x85\x40", "\x82", "\xa0", "\x88\xea\xff"}) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_FALSE(DecodeCp932(bytes, out));
    }
    // No code: an emoji, and a letter that a best fit would turn into "e".
    // (iconv also encodes a few JIS look-alikes such as U+2212 that Windows
    // refuses; the program only decodes, where the two agree.)
    for (const char* text : {"😀", "é", "一é"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(EncodeCp932(text, out));
    }
}

// Code points at each end of each length of UTF-8, both ways. Glyphs of the
// data set never need four bytes (code page 932 maps into the Basic
// Multilingual Plane only), but the glyph font's and the tools' messages
// take any character.
TEST(Utf8, CodePointsAtTheEndsOfEachLength) {
    const struct {
        char32_t cp;
        const char* utf8;
    } rows[] = {
        {U'\x01', "\x01"}, {U'\x7f', "\x7f"},  // one byte
        {U'\x80', "\xc2\x80"}, {U'\x7ff', "\xdf\xbf"}, {U'α', "\xce\xb1"},  // two
        {U'\x800', "\xe0\xa0\x80"}, {U'\xffff', "\xef\xbf\xbf"}, {U'漢', "\xe6\xbc\xa2"},  // three
        {U'\x10000', "\xf0\x90\x80\x80"}, {U'\x10ffff', "\xf4\x8f\xbf\xbf"}, {U'𠮷', "\xf0\xa0\xae\xb7"},  // four
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << unsigned(r.cp));
        EXPECT_EQ(CodePointToUtf8(r.cp), r.utf8);
        EXPECT_EQ(Utf8ToCodePoints(r.utf8), std::u32string(1, r.cp));
    }
}

TEST(DataSetEndings, ClosingLineMayEndTheFileWithoutLineEnd) {
    TempDir dir;
    const auto path = dir.Write("end.txt", DataSetBytes({"1", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", "end"}, false));
    EXPECT_EQ(ReadGroupIndex(path).GroupSize[1], 1);
    EXPECT_EQ(Load(path, 1, false).Glyph, "一");
}

// Lines of random lengths, across many buffer fills: every skip, of any
// count, ends right after the last line skipped, wherever that line ends.
TEST(LineReading, SkipsEndAfterTheLastLineSkipped) {
    std::mt19937 random(11);
    std::vector<std::string> lines;
    std::string bytes;
    while (bytes.size() < 300000) {
        const std::size_t length = random() % 4 == 0 ? random() % 700 : random() % 40;
        lines.push_back(std::to_string(lines.size() + 1) + std::string(length, 'x'));
        bytes += lines.back() + "\r\n";
    }
    TempDir dir;
    const auto path = dir.Write("lines.txt", bytes);
    LineReader reader(path);
    long next = 1;  // the line the next read gives
    while (true) {
        const long skip = long(random() % 90);
        if (next + skip > long(lines.size())) break;
        reader.SkipLines(skip, {"lines", "行"});
        next += skip;
        ASSERT_EQ(reader.ReadLine({"a line", "行"}), lines[std::size_t(next - 1)]) << "after skipping " << skip;
        ASSERT_EQ(reader.LineNumber(), next);
        ++next;
    }
    EXPECT_GT(next, 2000);
}

// Line ends of which the CR is the last byte of one buffer fill (64 KiB) and
// the LF the first of the next, or one byte either side: at each line of the
// second record, which the index build and the loader read item by item.
TEST(LineReading, LineEndAcrossTwoFills) {
    const std::vector<std::string> second = Record(2, "二");
    for (std::size_t k = 0; k + 1 < second.size(); ++k) {
        for (const std::size_t cr : {std::size_t(65534), std::size_t(65535), std::size_t(65536)}) {
            SCOPED_TRACE("line " + std::to_string(k + 1) + " of the second record, CR at " + std::to_string(cr));
            // The CR of line k of the second record: after the first record and the lines before.
            const std::vector<std::string> before(second.begin(), second.begin() + long(k) + 1);
            const std::size_t inSecond = DataSetBytes(before).size() - 2;
            std::vector<std::string> first = Record(1, "一");
            first.back() = std::string(cr - inSecond - DataSetBytes(first).size(), 'z');  // the closing line
            const auto bytes = DataSetBytes(Join({first, second}));
            ASSERT_EQ(bytes.substr(cr, 2), "\r\n");
            TempDir dir;
            const auto path = dir.Write("fill.txt", bytes);
            const GroupIndex index = ReadGroupIndex(path);
            EXPECT_EQ(index.GroupKanji[2], U"二");
            const KanjiRecord rec = Load(path, index.RecordLine[201], false);
            EXPECT_EQ(rec.Glyph, "二");
            EXPECT_EQ(rec.SeparatorAt(1).Y2, 4);
            EXPECT_EQ(rec.Region(1).Y, 6);
        }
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

// Hostile data set files at the readers: each is either refused with a
// DataSetError naming the file, the line and the reason, or read to a sound
// result. None may crash, hang or take memory in step with the file's size.

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
// psapi.h needs the declarations of windows.h before it
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <cstdint>
#include <fstream>
#include <functional>
#include <random>

#include "Fixtures.h"
#include "data/DataSetError.h"
#include "data/GroupIndex.h"
#include "data/Items.h"
#include "data/LineReader.h"
#include "data/RecordLoader.h"

namespace ordelin {
namespace {
using test::DataSetBytes;
using test::TempDir;

// The worked example of two strokes with one marker, one line per kind.
std::vector<std::string> TenLines() {
    return {"1", "十,2,3,2,1", "2,200,185", "190,185,210,185", "190,215,210,215", "60,200,200", "200,60,330", "1,2",
            "1,2", ""};
}

KanjiRecord LoadFirst(const std::string& path, bool strict = true) {
    LineReader reader(path);
    return ReadKanjiRecord(reader, 1, strict);
}

// What a reader made of a file: "ok" or "line N: reason".
std::string Outcome(const std::function<void()>& read) {
    try {
        read();
        return "ok";
    } catch (const DataSetError& e) {
        return "line " + std::to_string(e.Line()) + ": " + e.Reason();
    }
}

// A file and what the index build and the loader of its first record make of
// it: "ok", or the line and a part of the reason of the refusal.
struct Hostile {
    const char* name;
    std::string bytes;
    const char* index;   // outcome of the index build
    const char* loader;  // outcome of loading the record at line 1 (strict)
};

std::string Lines(std::vector<std::string> lines) { return DataSetBytes(lines); }

// The first `n` lines.
std::vector<std::string> Head(std::vector<std::string> lines, std::size_t n) {
    lines.resize(n);
    return lines;
}

std::string WithLine(std::size_t i, const std::string& text) {
    auto lines = TenLines();
    lines[i] = text;
    return Lines(lines);
}

std::vector<Hostile> HostileFiles() {
    std::vector<Hostile> cases = {
        // Counts at 0 and -1: only the marker count may be 0.
        {"separators 0", WithLine(1, "十,0,3,2,1"), "line 2: the separator count is 0, outside 1 to 32767", "line 2: the separator count is 0"},
        {"regions 0", WithLine(1, "十,2,0,2,1"), "line 2: the region count is 0", "line 2: the region count is 0"},
        {"strokes 0", WithLine(1, "十,2,3,0,1"), "line 2: the stroke count is 0", "line 2: the stroke count is 0"},
        {"markers 0", Lines({"1", "十,2,3,2,0", "190,185,210,185", "190,215,210,215", "60,200,200", "200,60,330", "1,2", "1,2", ""}), "ok", "ok"},
        {"separators -1", WithLine(1, "十,-1,3,2,1"), "line 2: the separator count is -1", "line 2: the separator count is -1"},
        {"regions -1", WithLine(1, "十,2,-1,2,1"), "line 2: the region count is -1", "line 2: the region count is -1"},
        {"strokes -1", WithLine(1, "十,2,3,-1,1"), "line 2: the stroke count is -1", "line 2: the stroke count is -1"},
        {"markers -1", WithLine(1, "十,2,3,2,-1"), "line 2: the marker count is -1, outside 0 to 32767", "line 2: the marker count is -1"},
        {"marker count -0", Lines({"1", "十,2,3,2,-0", "190,185,210,185", "190,215,210,215", "60,200,200", "200,60,330", "1,2", "1,2", ""}), "ok", "ok"},
        // Counts that promise more lines than the file holds.
        {"separators 32767 in a short file", WithLine(1, "十,32767,3,2,1"), "line 11: the file ends", "line 6: a separator line"},
        // Glyph items.
        {"quoted empty glyph", WithLine(1, "\"\",2,3,2,1"), "line 2: the glyph must be exactly one character, found 0", "line 2: the glyph must be exactly one character, found 0"},
        {"quoted two glyphs", WithLine(1, "\"十一\",2,3,2,1"), "line 2: the glyph must be exactly one character, found 2", "line 2: the glyph must be exactly one character, found 2"},
        {"unclosed quote", WithLine(1, "\"十,2,3,2,1"), "line 2: the glyph and counts line: a quoted item is not closed", "line 2: the glyph and counts line: a quoted item is not closed"},
        {"control character glyph", WithLine(1, "\t,2,3,2,1"), "line 2: the glyph is a control character", "line 2: the glyph is a control character"},
        // A lead byte as the glyph's last byte: its trail byte would lie past the item.
        {"glyph of a lone lead byte", WithLine(1, "\x93,2,3,2,1"), "line 2: the glyph is not valid code page 932 text", "line 2: the glyph is not valid code page 932 text"},
        {"quoted glyph ending in a lone lead byte", WithLine(1, "\"\x93\xfa\x93\",2,3,2,1"), "line 2: the glyph is not valid code page 932 text", "line 2: the glyph is not valid code page 932 text"},
        // Group numbers.
        {"group 100000", WithLine(0, "100000"), "line 1: the group number is 100000, outside 1 to 7", "ok"},
        {"group -1", WithLine(0, "-1"), "line 1: the group number is -1, outside 1 to 7", "ok"},
        {"group of 12 digits", WithLine(0, "100000000001"), "line 1: the group number is 100000000001, outside 1 to 7", "ok"},
        {"group of 40 digits", WithLine(0, std::string(39, '9') + "1"), "line 1: the group number is 9999999999", "ok"},
        // Leading zeros: read while the value fits 16 bits, whatever their number.
        {"count with leading zeros", WithLine(1, "十,0000000002,3,2,1"), "ok", "ok"},
        {"coordinate with 30 leading zeros", WithLine(3, std::string(30, '0') + "190,185,210,185"), "ok", "ok"},
        {"count 32768 with leading zeros", WithLine(1, "十,2,3,0000032768,1"), "line 2: the stroke count is 0000032768, outside 1 to 32767", "line 2: the stroke count is 0000032768, outside 1 to 32767"},
        {"coordinate -32769 with leading zeros", WithLine(5, "-0000032769,200,200"), "ok", "line 6: a seed x is -0000032769, outside 0 to 399"},
        {"group with two items", WithLine(0, "1,1"), "line 1: the group number line: expected 1 item, found 2", "ok"},
        // Numbers with spaces, plus signs, letters.
        {"spaces before and after a number", WithLine(1, "十, 2 ,  3,2 ,1"), "ok", "ok"},
        {"space inside a number", WithLine(1, "十,2,3 0,2,1"), "line 2: the region count is not a decimal integer: \"3 0\"", "line 2: the region count is not a decimal integer"},
        {"plus sign in a coordinate", WithLine(3, "+190,185,210,185"), "ok", "line 4: the separator's x1 is not a decimal integer: \"+190\""},
        {"letters in a seed", WithLine(5, "60,2OO,200"), "ok", "line 6: a seed x is not a decimal integer: \"2OO\""},
        {"hexadecimal count", WithLine(1, "十,0x2,3,2,1"), "line 2: the separator count is not a decimal integer", "line 2: the separator count is not a decimal integer"},
        {"full-width digits", WithLine(0, "１"), "line 1: the group number is not a decimal integer", "ok"},
        {"quoted number", WithLine(1, "十,\"2\",3,2,1"), "line 2: the separator count is not a decimal integer", "line 2: the separator count is not a decimal integer"},
        {"empty item", WithLine(7, "1,"), "ok", "line 8: a stroke's region count is not a decimal integer: \"\""},
        // Line ends: the index build passes over a record's body by count, so
        // a wrong line end there is refused when that kanji is loaded.
        {"LF alone inside the body", Lines({"1", "十,2,3,2,1", "2,200,185\n190,185,210,185", "190,215,210,215", "60,200,200", "200,60,330", "1,2", "1,2", ""}), "ok", "line 3: the line ends in LF alone"},
        // The file ends inside a record whose last line has no line end.
        {"no closing line after a last line without line end", DataSetBytes(Head(TenLines(), 9), false),
         "line 10: the file ends where the rest of the record should be", "line 10: the file ends where the record's closing line should be"},
        {"second record ending in its marker line without line end", [] {
             auto lines = TenLines();
             lines.insert(lines.end(), {"1", "十,2,3,2,1", "2,200,185"});
             return DataSetBytes(lines, false);
         }(),
         "line 14: the file ends where the rest of the record should be (the record begins on line 11)", "ok"},
        {"CR CR LF", WithLine(0, "1\r"), "line 1: the line holds a CR that is not followed by LF", "ok"},
        // Points off the 400 x 400 surface.
        {"seed x -1", WithLine(5, "-1,200,200"), "ok", "line 6: a seed x is -1, outside 0 to 399"},
        {"seed y 32767", WithLine(6, "200,60,32767"), "ok", "line 7: a seed y is 32767, outside 0 to 399"},
        {"marker x 400", WithLine(2, "2,400,185"), "ok", "line 3: the marker's x is 400, outside 0 to 399"},
        {"marker y -1", WithLine(2, "2,200,-1"), "ok", "line 3: the marker's y is -1, outside 0 to 399"},
        {"separator x2 400", WithLine(3, "190,185,400,185"), "ok", "line 4: the separator's x2 is 400, outside 0 to 399"},
        {"separator y1 -32768", WithLine(4, "190,-32768,210,215"), "ok", "line 5: the separator's y1 is -32768, outside 0 to 399"},
        {"separator y2 -1", WithLine(3, "190,185,210,-1"), "ok", "line 4: the separator's y2 is -1, outside 0 to 399"},
        {"coordinate over 16 bits", WithLine(4, "190,215,99999,215"), "ok", "line 5: the separator's x2 is 99999, outside 0 to 399"},
        {"points at the surface's edges", WithLine(3, "0,0,399,399"), "ok", "ok"},
        // Start-direction codes: any 16-bit value, both ends included.
        {"start directions -32768 and 32767", WithLine(8, "-32768,32767"), "ok", "ok"},
        {"start direction -32769", WithLine(8, "-32769,2"), "ok", "line 9: a start-direction code is -32769, outside -32768 to 32767"},
        {"start direction 32768", WithLine(8, "1,32768"), "ok", "line 9: a start-direction code is 32768, outside -32768 to 32767"},
    };

    // A record cut off in the middle of each kind of line: the file ends
    // there, without a line end. Both readers refuse it (the loader too, for
    // a file cut after the index was built), except in the closing line,
    // whose content is never read.
    auto lines = TenLines();
    lines[9] = "end";
    const char* index[] = {"line 2: the file ends where the glyph and counts line should be",
                           "line 2: the glyph and counts line: expected 5 items, found 3",
                           "line 4: the file ends", "line 5: the file ends", "line 6: the file ends",
                           "line 7: the file ends", "line 8: the file ends", "line 9: the file ends",
                           "line 10: the file ends", "ok"};
    const char* loader[] = {"line 2: the file ends where the glyph and counts line should be",
                            "line 2: the glyph and counts line: expected 5 items, found 3",
                            "line 3: a marker line: expected 3 items, found 2",
                            "line 4: a separator line: expected 4 items, found 2",
                            "line 5: a separator line: expected 4 items, found 2",
                            "line 6: the seed x line: expected 3 items, found 2",
                            "line 7: the seed y line: expected 3 items, found 2",
                            "line 8: the region count line: expected 2 items, found 1",
                            "line 9: the start-direction line: expected 2 items, found 1", "ok"};
    static const char* kinds[] = {"group", "glyph and counts", "marker", "separator 1", "separator 2", "seed x",
                                  "seed y", "region counts", "start directions", "closing"};
    static std::vector<std::string> names;
    names.clear();
    for (std::size_t cut = 0; cut < lines.size(); ++cut) names.push_back(std::string("cut in the ") + kinds[cut] + " line");
    for (std::size_t cut = 0; cut < lines.size(); ++cut) {
        std::vector<std::string> head(lines.begin(), lines.begin() + long(cut) + 1);
        std::string& last = head.back();
        // Half the line's characters, at least one; a cut never splits the glyph.
        const std::u32string cps = Utf8ToCodePoints(last);
        std::string half;
        for (std::size_t i = 0; i < std::max<std::size_t>(1, cps.size() / 2); ++i) half += CodePointToUtf8(cps[i]);
        last = half;
        cases.push_back({names[cut].c_str(), DataSetBytes(head, false), index[cut], loader[cut]});
    }
    return cases;
}

TEST(HostileDataSets, AreRefusedWithLineAndReasonOrReadSoundly) {
    TempDir dir;
    for (const Hostile& c : HostileFiles()) {
        SCOPED_TRACE(c.name);
        const auto path = dir.Write("KanjiDataXP.txt", c.bytes);
        const std::string index = Outcome([&] { ReadGroupIndex(path); });
        const std::string loader = Outcome([&] { LoadFirst(path); });
        EXPECT_EQ(index.rfind(c.index, 0), 0u) << "index build: " << index;
        EXPECT_EQ(loader.rfind(c.loader, 0), 0u) << "loader: " << loader;
    }
}

// The window tells every refusal in Japanese, with the file and the line.
TEST(HostileDataSets, RefusalsAreToldInJapanese) {
    TempDir dir;
    for (const Hostile& c : HostileFiles()) {
        SCOPED_TRACE(c.name);
        const auto path = dir.Write("KanjiDataXP.txt", c.bytes);
        for (const auto& read : {std::function<void()>([&] { ReadGroupIndex(path); }),
                                 std::function<void()>([&] { LoadFirst(path); })}) {
            try {
                read();
            } catch (const DataSetError& e) {
                EXPECT_EQ(test::ProblemOfJapaneseMessage(e), "");
            }
        }
    }
}

TEST(HostileDataSets, CodePage932IsExpectedNotUtf8) {
    TempDir dir;
    // The worked example written in UTF-8: the three bytes of a kanji in UTF-8
    // are never one character of code page 932, so the glyph is refused
    // (as bytes that are not code page 932, or as more than one character).
    for (const char* glyph : {"十", "一", "永", "鬱", "𠮷"}) {
        SCOPED_TRACE(glyph);
        std::string utf8 = "1\r\n" + std::string(glyph) + ",2,3,2,1\r\n";
        const auto path = dir.Write("utf8.txt", utf8 + "2,200,185\r\n190,185,210,185\r\n190,215,210,215\r\n60,200,200\r\n200,60,330\r\n1,2\r\n1,2\r\n\r\n");
        const std::string index = Outcome([&] { ReadGroupIndex(path); });
        EXPECT_TRUE(index == "line 2: the glyph is not valid code page 932 text" ||
                    index.rfind("line 2: the glyph must be exactly one character, found ", 0) == 0)
            << index;
    }
}

TEST(HostileDataSets, RandomBytesAreRefused) {
    TempDir dir;
    std::mt19937 random(20261213);
    for (int i = 0; i < 40; ++i) {
        std::string bytes(std::size_t(1 + random() % 65536), '\0');
        for (char& b : bytes) b = char(random());
        if (i % 2) bytes.insert(0, "1\r\n");  // past the group line into the glyph and counts
        const auto path = dir.Write("random.txt", bytes);
        const std::string index = Outcome([&] { ReadGroupIndex(path); });
        const std::string loader = Outcome([&] { LoadFirst(path); });
        EXPECT_EQ(index.rfind("line ", 0), 0u) << index;
        EXPECT_EQ(loader.rfind("line ", 0), 0u) << loader;
    }
}

// Builds a record whose one count is 32,767, with as many lines and items as
// that count needs, then loads it.
TEST(HostileDataSets, CountsOf32767AreReadInFull) {
    TempDir dir;
    const std::string ones = [] {
        std::string s = "1";
        for (int i = 1; i < 32767; ++i) s += ",1";
        return s;
    }();
    const std::string zeros = [] {
        std::string s = "0";
        for (int i = 1; i < 32767; ++i) s += ",0";
        return s;
    }();
    const std::vector<std::string> bodyEnd = {"1", "1", "1", "0", ""};
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int separators, regions, strokes, markers;
    } cases[] = {
        {"separators", {"1", "十,32767,1,1,0"}, 32767, 1, 1, 0},
        {"markers", {"1", "十,1,1,1,32767"}, 1, 1, 1, 32767},
        {"regions", {"1", "十,1,32767,1,0", "1,1,2,2", ones, ones, "32767", "0", ""}, 1, 32767, 1, 0},
        {"regions and strokes", {"1", "十,1,32767,32767,0", "1,1,2,2", ones, ones, ones, zeros, ""}, 1, 32767, 32767, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lines.size() == 2) {
            for (int i = 0; i < c.markers; ++i) c.lines.push_back("1,5,5");
            for (int i = 0; i < c.separators; ++i) c.lines.push_back("1,1,2,2");
            c.lines.insert(c.lines.end(), bodyEnd.begin(), bodyEnd.end());
        }
        c.lines.push_back("2");  // a second record after it, of group 2
        c.lines.insert(c.lines.end(), {"一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", ""});
        const auto path = dir.Write("big.txt", DataSetBytes(c.lines));
        const GroupIndex index = ReadGroupIndex(path);
        EXPECT_EQ(index.RecordLine[201], c.separators + c.markers + 8);
        const KanjiRecord rec = LoadFirst(path);
        EXPECT_EQ(rec.Separators.size(), std::size_t(c.separators));
        EXPECT_EQ(rec.Regions.size(), std::size_t(c.regions));
        EXPECT_EQ(rec.StrokeRegions.size(), std::size_t(c.strokes));
        EXPECT_EQ(rec.Markers.size(), std::size_t(c.markers));
        EXPECT_EQ(rec.StrokeFirstRegion.back(), c.strokes);  // every stroke but the last has one region
        LineReader reader(path);
        EXPECT_EQ(ReadKanjiRecord(reader, index.RecordLine[201], false).Glyph, "一");
    }
}

std::int64_t PeakMemoryKiB() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return std::int64_t(counters.PeakWorkingSetSize / 1024);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}

// 100 MB files: each is refused early or read through a bounded buffer; the
// peak memory of the process grows by far less than the file's size.
TEST(HostileDataSets, HundredMegabyteFilesTakeBoundedMemory) {
    TempDir dir;
    constexpr std::size_t kSize = 100u << 20;
    const std::string record = DataSetBytes({"1", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0", ""});
    const auto write = [&](const std::string& name, const std::string& head, char fill, const std::string& tail) {
        const std::string path = dir.Path(name);
        std::ofstream out(path, std::ios::binary);
        out << head;
        const std::string block(1 << 20, fill);
        for (std::size_t n = head.size(); n + block.size() + tail.size() <= kSize; n += block.size()) out << block;
        out << tail;
        return path;
    };
    const std::string valid = DataSetBytes({"1", "一,1,1,1,0", "1,1,1,1", "1", "1", "1", "0"});
    const struct {
        const char* name;
        std::function<std::string()> make;
        const char* index;
        const char* loader;
    } cases[] = {
        {"one line of 100 MB", [&] { return write("line.txt", "", '7', ""); }, "line 1: the line is longer than 1 MiB",
         "line 1: the file ends"},
        {"a closing line of 100 MB", [&] { return write("closing.txt", valid, 'x', "\r\n"); }, "ok", "ok"},
        {"100 MB of LF", [&] { return write("lf.txt", "", '\n', ""); }, "line 1: the line ends in LF alone",
         "line 2: the line ends in LF alone"},
        {"100 MB of records",
         [&] {
             const std::string path = dir.Path("records.txt");
             std::ofstream out(path, std::ios::binary);
             for (std::size_t n = 0; n + record.size() <= kSize; n += record.size()) out << record;
             return path;
         },
         "line 801: group 1 has more than 100 kanji", "ok"},
    };
    const std::int64_t before = PeakMemoryKiB();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.make();
        const std::string index = Outcome([&] { ReadGroupIndex(path); });
        const std::string loader = Outcome([&] { LoadFirst(path); });
        EXPECT_EQ(index.rfind(c.index, 0), 0u) << index;
        EXPECT_EQ(loader.rfind(c.loader, 0), 0u) << loader;
        std::filesystem::remove(path);
    }
    EXPECT_LT(PeakMemoryKiB() - before, 32 * 1024);
}

}  // namespace
}  // namespace ordelin

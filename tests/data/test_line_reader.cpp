#include <gtest/gtest.h>

#include <random>

#include "Fixtures.h"
#include "data/GroupIndex.h"
#include "data/LineReader.h"
#include "DataSetLines.h"

namespace ordelin {
namespace {
using namespace test;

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

}  // namespace
}  // namespace ordelin

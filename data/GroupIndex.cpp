#include "data/GroupIndex.h"

#include <vector>

#include "data/DataSetError.h"
#include "data/Items.h"
#include "data/LineReader.h"
#include "data/RecordLoader.h"

namespace ordelin {

KanjiStatus GroupIndex::Status(int group, int position) const {
    if (group < 1 || group > kGroups || position < 1 || position > GroupSize[group]) return KanjiStatus::Untried;
    return static_cast<KanjiStatus>(GroupStatus[group][std::size_t(position - 1)]);
}

void GroupIndex::SetStatus(int group, int position, KanjiStatus status) {
    if (group < 1 || group > kGroups || position < 1 || position > GroupSize[group]) return;
    GroupStatus[group][std::size_t(position - 1)] = static_cast<char>(status);
}

KanjiStatus GroupIndex::AfterCompletion(KanjiStatus before) {
    return before == KanjiStatus::Failed ? KanjiStatus::PassedAfterFail : KanjiStatus::Passed;
}

namespace {
// The glyphs of every record, in file order, gathered as they stand in the
// file so that one conversion from code page 932 serves them all.
struct PendingGlyphs {
    std::string bytes;  // each glyph's one or two bytes, one after the other
    struct Record {
        std::int8_t group;
        std::int8_t size;  // bytes of its glyph
        long line;         // of its glyph
    };
    std::vector<Record> records;

    // Appends the code point of each glyph to its group's kanji. Throws
    // DataSetError for the first glyph that code page 932 does not assign.
    void DecodeInto(GroupIndex& index, const LineReader& reader) const {
        std::string utf8;
        std::u32string all = DecodeCp932(bytes, utf8) ? Utf8ToCodePoints(utf8) : std::u32string();
        if (all.size() != records.size()) {
            // Some glyph failed: decode them one by one to name it.
            all.clear();
            std::size_t at = 0;
            for (const Record& r : records) {
                all += Utf8ToCodePoints(DecodeGlyph(reader, std::string_view(bytes).substr(at, std::size_t(r.size)), r.line))[0];
                at += std::size_t(r.size);
            }
        }
        for (std::size_t k = 0; k < records.size(); ++k) index.GroupKanji[std::size_t(records[k].group)] += all[k];
    }
};
}  // namespace

GroupIndex ReadGroupIndex(const std::string& path) {
    GroupIndex index;
    LineReader reader(path);
    PendingGlyphs glyphs;
    long lineCounter = 1;  // the line on which the next record begins
    while (!reader.AtEnd()) {
        const long group = ItemLine(reader, {"the group number line", "組の番号の行"}, 1)
                                .Int(0, {"the group number", "組の番号"}, 1, GroupIndex::kGroups);
        const RecordCounts counts = ReadCountsLine(reader);
        if (index.GroupSize[group] == GroupIndex::kMaxPerGroup)
            reader.FailAt(lineCounter, {"group " + std::to_string(group) + " has more than " +
                                            std::to_string(GroupIndex::kMaxPerGroup) + " kanji",
                                        "組 " + std::to_string(group) + " の漢字が " +
                                            std::to_string(GroupIndex::kMaxPerGroup) + " を超えています"});
        const int position = ++index.GroupSize[group];
        glyphs.bytes += counts.glyphBytes;
        glyphs.records.push_back({std::int8_t(group), std::int8_t(counts.glyphBytes.size()), counts.line});
        index.RecordLine[GroupIndex::Key(int(group), position)] = std::int32_t(lineCounter);
        const long bodyLines = counts.separators + counts.markers + 5;
        try {
            reader.SkipLines(bodyLines, {"the rest of the record", "記録の残りの行"});
        } catch (const DataSetError& e) {
            const std::string begins = std::to_string(lineCounter);
            throw DataSetError(e.File(), e.Line(), {e.Reason() + " (the record begins on line " + begins + ")",
                                                    e.JapaneseReason() + "（この記録は " + begins + " 行目から始まります）"});
        }
        lineCounter += bodyLines + 2;
    }
    glyphs.DecodeInto(index, reader);
    for (int g = 1; g <= GroupIndex::kGroups; ++g) index.GroupStatus[g].assign(std::size_t(index.GroupSize[g]), '0');
    return index;
}

}  // namespace ordelin

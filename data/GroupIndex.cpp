#include "data/GroupIndex.h"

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

GroupIndex ReadGroupIndex(const std::string& path) {
    GroupIndex index;
    LineReader reader(path);
    long lineCounter = 1;  // the line on which the next record begins
    while (!reader.AtEnd()) {
        const long group = ItemLine(reader, "the group number line", 1).Int(0, "the group number", 1, GroupIndex::kGroups);
        const RecordCounts counts = ReadCountsLine(reader);
        if (index.GroupSize[group] == GroupIndex::kMaxPerGroup)
            reader.FailAt(lineCounter, "group " + std::to_string(group) + " has more than " +
                                           std::to_string(GroupIndex::kMaxPerGroup) + " kanji");
        const int position = ++index.GroupSize[group];
        index.GroupKanji[group] += Utf8ToCodePoints(counts.glyph)[0];
        index.RecordLine[GroupIndex::Key(int(group), position)] = std::int32_t(lineCounter);
        const long bodyLines = counts.separators + counts.markers + 5;
        try {
            reader.SkipLines(bodyLines, "the rest of the record");
        } catch (const DataSetError& e) {
            throw DataSetError(e.File(), e.Line(), e.Reason() + " (the record begins on line " + std::to_string(lineCounter) + ")");
        }
        lineCounter += bodyLines + 2;
    }
    for (int g = 1; g <= GroupIndex::kGroups; ++g) index.GroupStatus[g].assign(std::size_t(index.GroupSize[g]), '0');
    return index;
}

}  // namespace ordelin

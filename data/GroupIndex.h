#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ordelin {

// The result of a kanji during the run, one character of a group's status.
enum class KanjiStatus : char { Untried = '0', Passed = '1', Failed = '2', PassedAfterFail = '3' };

// Which kanji each of the seven groups holds, in file order, where each
// kanji's record begins, and the learner's results. Groups are numbered 1 to 7
// and positions within a group from 1. A kanji's key is group * 100 + position.
struct GroupIndex {
    static constexpr int kGroups = 7;
    static constexpr int kMaxPerGroup = 100;
    static constexpr int kMaxKey = 800;

    std::array<std::u32string, kGroups + 1> GroupKanji;   // [g][p - 1] is the kanji at position p
    std::array<std::string, kGroups + 1> GroupStatus;     // one KanjiStatus character per kanji
    std::array<std::int16_t, kGroups + 1> GroupSize{};
    std::array<std::int32_t, kMaxKey + 1> RecordLine{};   // first line of each record by key, 0 if none

    static int Key(int group, int position) { return group * 100 + position; }

    // The status of a kanji; Untried for a position the group does not have.
    KanjiStatus Status(int group, int position) const;
    // Sets a kanji's status; positions the group does not have are ignored.
    void SetStatus(int group, int position, KanjiStatus status);
    // The status after a completed attempt: Failed becomes PassedAfterFail,
    // anything else Passed.
    static KanjiStatus AfterCompletion(KanjiStatus before);
};

// Reads the index of the data set file `path`: the first two lines of every
// record, passing over the rest by count. Every status starts Untried.
// Throws DataSetError (with file, line and reason) when the file cannot be
// read or breaks the format: a group number outside 1 to 7, more than 100
// records in a group, a glyph that is not one character, counts out of range,
// a record cut short, or anything after the last record.
GroupIndex ReadGroupIndex(const std::string& path);

}  // namespace ordelin

#pragma once

#include "MemoryFile.h"
#include "data/GroupIndex.h"
#include "data/Items.h"
#include "data/KanjiRecord.h"
#include "data/RecordLoader.h"

namespace ordelin::fuzz {

// What every index that the build hands out must satisfy, whatever the file.
inline void CheckIndex(const GroupIndex& index) {
    for (int key = 0; key <= 100; ++key) ORDELIN_FUZZ_CHECK(index.RecordLine[std::size_t(key)] == 0);
    for (int g = 1; g <= GroupIndex::kGroups; ++g) {
        const int size = index.GroupSize[std::size_t(g)];
        ORDELIN_FUZZ_CHECK(size >= 0 && size <= GroupIndex::kMaxPerGroup);
        ORDELIN_FUZZ_CHECK(index.GroupKanji[std::size_t(g)].size() == std::size_t(size));
        ORDELIN_FUZZ_CHECK(index.GroupStatus[std::size_t(g)] == std::string(std::size_t(size), '0'));
        long previous = 0;
        for (int p = 1; p <= GroupIndex::kMaxPerGroup; ++p) {
            const long line = index.RecordLine[std::size_t(GroupIndex::Key(g, p))];
            if (p <= size) {
                ORDELIN_FUZZ_CHECK(line > previous);  // file order within the group
                previous = line;
            } else {
                ORDELIN_FUZZ_CHECK(line == 0);
            }
        }
    }
}

// What every record that the loader hands out must satisfy, whatever the file.
inline void CheckRecord(const KanjiRecord& rec, bool strict) {
    const auto onSurface = [](long v) { return v >= 0 && v < kSurfaceExtent; };
    ORDELIN_FUZZ_CHECK(Utf8ToCodePoints(rec.Glyph).size() == 1);
    ORDELIN_FUZZ_CHECK(rec.SeparatorCount >= 1 && rec.RegionCount >= 1 && rec.StrokeCount >= 1 && rec.MarkerCount >= 0);
    ORDELIN_FUZZ_CHECK(rec.Separators.size() == std::size_t(rec.SeparatorCount));
    ORDELIN_FUZZ_CHECK(rec.Regions.size() == std::size_t(rec.RegionCount));
    ORDELIN_FUZZ_CHECK(rec.StrokeRegions.size() == std::size_t(rec.StrokeCount));
    ORDELIN_FUZZ_CHECK(rec.StrokeFirstRegion.size() == std::size_t(rec.StrokeCount));
    ORDELIN_FUZZ_CHECK(rec.StrokeStartDir.size() == std::size_t(rec.StrokeCount));
    ORDELIN_FUZZ_CHECK(rec.Markers.size() == std::size_t(rec.MarkerCount));
    for (const Separator& s : rec.Separators)
        ORDELIN_FUZZ_CHECK(onSurface(s.X1) && onSurface(s.Y1) && onSurface(s.X2) && onSurface(s.Y2));
    for (const RegionSeed& r : rec.Regions) ORDELIN_FUZZ_CHECK(onSurface(r.X) && onSurface(r.Y));
    for (const Marker& m : rec.Markers)
        ORDELIN_FUZZ_CHECK(onSurface(m.X) && onSurface(m.Y) && m.Stroke >= 1 && m.Stroke <= rec.StrokeCount);
    long first = 1;
    for (int s = 1; s <= rec.StrokeCount; ++s) {
        ORDELIN_FUZZ_CHECK(rec.RegionsOf(s) >= 1);
        ORDELIN_FUZZ_CHECK(rec.FirstRegionOf(s) == first);
        if (!strict) ORDELIN_FUZZ_CHECK(rec.StartDirOf(s) == 0);
        first += rec.RegionsOf(s);
    }
    ORDELIN_FUZZ_CHECK(first == rec.RegionCount + 1);
}

}  // namespace ordelin::fuzz

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ordelin {

struct Separator {
    std::int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct RegionSeed {
    std::int16_t X = 0, Y = 0;
};

// Where a stroke begins and ends, on its centre line.
struct StrokeLine {
    std::int16_t StartX = 0, StartY = 0, EndX = 0, EndY = 0;
};

struct Marker {
    std::int16_t Stroke = 0, X = 0, Y = 0;
};

// The kanji being practised, as read from its data set record. Regions,
// strokes, separators and markers are numbered from 1 as in the file; the
// vectors hold entry n at [n - 1], and the accessors take the 1-based number.
struct KanjiRecord {
    std::string Glyph;  // UTF-8, one character
    std::int16_t SeparatorCount = 0;
    std::int16_t RegionCount = 0;
    std::int16_t StrokeCount = 0;
    std::int16_t MarkerCount = 0;
    std::vector<Separator> Separators;
    std::vector<RegionSeed> Regions;
    std::vector<std::int16_t> StrokeRegions;
    std::vector<std::int16_t> StrokeFirstRegion;
    std::vector<std::int16_t> StrokeStartDir;  // all 0 unless strict start judging was on at load time
    // The same codes as the file gives them, whatever the judging: which way
    // each stroke runs from its beginning, for strokes that are written.
    std::vector<std::int16_t> StrokeDirection;
    std::vector<Marker> Markers;
    // Where each stroke begins and ends, when the record's closing line gives
    // it (four numbers a stroke: start x, y, end x, y); else empty.
    std::vector<StrokeLine> StrokeLines;

    // Entries by their 1-based number. A number without an entry reads as a
    // seed off the surface, a stroke of no regions, no first region and no
    // start test, so a record whose counts and arrays disagree can never make
    // the judging read outside its arrays.
    const Separator& SeparatorAt(int i) const { return Separators.at(std::size_t(i - 1)); }
    RegionSeed Region(long r) const { return Entry(Regions, r, RegionSeed{-1, -1}); }
    int RegionsOf(long s) const { return Entry(StrokeRegions, s, std::int16_t(0)); }
    int FirstRegionOf(long s) const { return Entry(StrokeFirstRegion, s, std::int16_t(0)); }
    int StartDirOf(long s) const { return Entry(StrokeStartDir, s, std::int16_t(0)); }
    int DirectionOf(long s) const { return Entry(StrokeDirection, s, std::int16_t(0)); }
    const StrokeLine* LineOf(long s) const {
        return s >= 1 && std::size_t(s) <= StrokeLines.size() ? &StrokeLines[std::size_t(s - 1)] : nullptr;
    }

private:
    template <typename T>
    static T Entry(const std::vector<T>& v, long n, T none) {
        return n >= 1 && std::size_t(n) <= v.size() ? v[std::size_t(n - 1)] : none;
    }
};

// Works out StrokeFirstRegion from StrokeRegions: stroke 1 begins at region 1,
// each further stroke right after the regions of the one before.
void ComputeFirstRegions(KanjiRecord& record);

}  // namespace ordelin

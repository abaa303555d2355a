#pragma once

#include <string>
#include <vector>

#include "data/KanjiRecord.h"
#include "databuilder/Raster.h"

namespace ordelin::dataset {

struct Point {
    double x = 0, y = 0;
};

// What the planner knows of one kanji: its glyph as the program prints it and
// each stroke, in writing order, as a mask rendered with the same transform
// together with its median (the pen's path, from where the stroke begins).
struct KanjiShape {
    std::string glyph;  // UTF-8, one character
    Mask glyphMask;
    std::vector<Mask> strokeMasks;
    std::vector<std::vector<Point>> medians;
};

// The smallest first region the planner accepts where the stroke allows it.
inline constexpr int kMinFirstRegion = 100;
// How far in from where a stroke begins a learner presses it at the least.
inline constexpr double kStartPressIn = 12;

// Which stroke each glyph pixel belongs to: the earliest stroke whose mask
// covers it; pixels that only the glyph covers (the bold synthesis of the
// whole outline can differ from that of each stroke at the edges) go to the
// nearest stroke. 0 for pixels off the glyph, strokes numbered from 1.
std::vector<int> StrokeOwners(const KanjiShape& shape);

// How each owned pixel takes part in the judging.
enum class Role : std::uint8_t { None, Region, Cut, Marker };

struct Plan {
    KanjiRecord record;            // group left 0; StrokeStartDir holds the codes
    std::vector<int> owner;        // StrokeOwners
    std::vector<Role> role;        // per pixel
    std::vector<int> firstRegionSize;  // per stroke
    std::vector<RegionSeed> startPress;  // per stroke: a pixel of its first region where the stroke begins
    std::vector<std::string> notes;    // what could not be made as wished
};

// Cuts the glyph into regions: the pixels of each stroke that touch a later
// stroke become that stroke's cut, covered by straight separator lines lying
// on those pixels only; the rest of each stroke falls into pieces, each a
// region with its seed at its deepest pixel, numbered along the median.
//
// With `markers`, a cut pixel that touches the cut of a later stroke becomes
// a marker where it can (all its neighbours of other strokes are cut), so that
// the stroke's Green fill cannot run on into that later cut: the marker is
// painted before the fill and stops it.
// Once a record has markers, a wrong press leaves the pressed stroke's cut
// Black (the judging redraws it), so with markers no stroke keeps more than
// `cutShare` of its pixels as cut where a marker can take its place.
// With `markerRuns`, a cut pixel that cannot become a marker alone moves
// together with the run of cut pixels it lies in (a staircase along a
// diagonal stroke), when the later strokes have room for the run's cut.
// With `junctionMarkers`, where three strokes meet so closely that a piece of
// a stroke's cut touches none of its regions, the piece becomes markers when it
// lies against one later stroke only, a cut pixel touching the cut of an
// earlier stroke that cannot take a marker becomes the marker itself, markers
// are moved again after such a piece gets its own cut, and a run of cut moves
// the fewest pixels it can first, so that a later stroke lying beside several
// earlier ones keeps room for each.
struct PlanOptions {
    bool markers = false;
    double cutShare = 0.0199;
    bool markerRuns = true;
    bool junctionMarkers = false;
};
Plan MakePlan(const KanjiShape& shape, const PlanOptions& options = {});

// Length of a median, and the point `arc` pixels along it (its ends beyond).
double MedianLength(const std::vector<Point>& median);
Point PointAlong(const std::vector<Point>& median, double arc);

// Start-direction code (practice/StartTest.h) for a stroke that sets off from
// median[0], from the way it heads over its first 60 pixels.
int StartDirection(const std::vector<Point>& median);

// Covers `pixels` (all of one stroke) by straight lines whose drawn pixels all
// lie in `pixels` and whose rounded midpoint is a pixel of `stroke`.
std::vector<Separator> CoverWithLines(const std::vector<int>& pixels, const Mask& allowed, const Mask& stroke);

}  // namespace ordelin::dataset

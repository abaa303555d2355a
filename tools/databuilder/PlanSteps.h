#pragma once

// The steps of MakePlan (Plan.cpp), one file each, in the order it runs them:
//   Owners.cpp      which stroke each glyph pixel belongs to, and the first cut
//   Markers.cpp     the marker pass: cut moved to markers, stray cut reconnected
//   Regions.cpp     the pieces between the cuts, numbered along each median
//   StartChoice.cpp each stroke's start press, start code and first seed
//   Separators.cpp  the cut covered by straight separator lines
// Medians.cpp holds the median geometry they share. Only the planner and its
// files include this header; Plan.h is what the rest of the tools use.

#include <string>
#include <vector>

#include "databuilder/Plan.h"

namespace ordelin::dataset {

// Arc length along the polyline of the point nearest to (x, y).
double ArcPosition(const std::vector<Point>& line, double x, double y);

// The first roles of the owned pixels: every pixel of a stroke that touches a
// later stroke is Cut, the rest of the stroke Region; None off the glyph.
std::vector<Role> CutRoles(const std::vector<int>& owner);

// Settles the cut of `role` as PlanOptions asks: with `markers`, moves cut to
// markers; then a piece of cut that touches none of its stroke's regions
// becomes a region (or, with `junctionMarkers`, markers); with
// `junctionMarkers` the two alternate until no piece is left (4 passes at most).
void SettleCut(const std::vector<int>& owner, int strokes, const PlanOptions& options, std::vector<Role>& role);

// The record's markers: every Marker pixel, with its stroke, in scan order.
void AddMarkers(Plan& plan);

// Distance of each Region pixel to the nearest pixel that is not (DistanceInside).
std::vector<int> RegionDepth(const std::vector<Role>& role);

// A piece of one stroke left between the cuts: one region.
struct Piece {
    int stroke = 0;
    std::vector<int> pixels;
    double position = 0;  // mean arc length along the stroke's median
};

// The pieces of each stroke ([stroke], from 1), in order along its median.
std::vector<std::vector<Piece>> StrokePieces(const KanjiShape& shape, const std::vector<int>& owner,
                                             const std::vector<Role>& role);

// Fills the record's regions and start codes from `pieces` (StrokePieces),
// with the plan's startPress, firstRegionSize and notes: per stroke, its
// first region (where a learner starts it), seeded where its start test
// parts head from tail, then its other regions, each seeded at its deepest
// pixel (`depth`: RegionDepth).
void AddRegions(const KanjiShape& shape, std::vector<std::vector<Piece>> pieces, const std::vector<int>& depth,
                Plan& plan);

// Where a learner starts a stroke whose median begins at `begin`: the pixel
// of the first region `pixels` nearest to it, two pixels inside where it can.
RegionSeed StartPress(const std::vector<int>& pixels, const std::vector<int>& depth, Point begin);

struct StartChoice {
    int code = 0;  // start-direction code, 0 for no test
    int seed = 0;  // pixel index of the first region's seed
};

// The start code and the first region's seed that best part the head of the
// stroke from its tail among the presses on the first region `pixels`; the
// press at `start` (StartPress) must pass, or the code is 0.
StartChoice ChooseStart(const std::vector<Point>& median, const std::vector<int>& pixels,
                        const std::vector<int>& depth, RegionSeed start);

// The record's separators: each stroke's cut covered by straight lines
// (CoverWithLines); when no stroke has any cut, the one separator the format
// asks for, a single pixel deep inside the last region.
void AddSeparators(Plan& plan, int strokes, const std::vector<int>& depth);

}  // namespace ordelin::dataset

#include "databuilder/Plan.h"

#include "databuilder/PlanSteps.h"

namespace ordelin::dataset {

Plan MakePlan(const KanjiShape& shape, const PlanOptions& options) {
    Plan plan;
    const int strokes = int(shape.strokeMasks.size());
    plan.owner = StrokeOwners(shape);
    plan.role = CutRoles(plan.owner);
    SettleCut(plan.owner, strokes, options, plan.role);
    const std::vector<int> depth = RegionDepth(plan.role);

    KanjiRecord& rec = plan.record;
    rec.Glyph = shape.glyph;
    rec.StrokeCount = std::int16_t(strokes);
    AddRegions(shape, StrokePieces(shape, plan.owner, plan.role), depth, plan);
    AddSeparators(plan, strokes, depth);
    AddMarkers(plan);
    rec.SeparatorCount = std::int16_t(rec.Separators.size());
    rec.RegionCount = std::int16_t(rec.Regions.size());
    rec.MarkerCount = std::int16_t(rec.Markers.size());
    ComputeFirstRegions(rec);
    return plan;
}

}  // namespace ordelin::dataset

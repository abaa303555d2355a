#include "databuilder/RecordText.h"

#include <stdexcept>

#include "data/Items.h"

namespace ordelin::dataset {
namespace {

template <class T, class F>
std::string Joined(const std::vector<T>& items, F field) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(field(items[i]));
    }
    return out;
}

}  // namespace

std::string RecordBytes(int group, const KanjiRecord& r) {
    std::string glyph;
    if (!EncodeCp932(r.Glyph, glyph)) throw std::runtime_error(r.Glyph + " has no code in code page 932");
    const std::string eol = "\r\n";
    std::string out = std::to_string(group) + eol;
    out += glyph + "," + std::to_string(r.Separators.size()) + "," + std::to_string(r.Regions.size()) + "," +
           std::to_string(r.StrokeRegions.size()) + "," + std::to_string(r.Markers.size()) + eol;
    for (const Marker& m : r.Markers)
        out += std::to_string(m.Stroke) + "," + std::to_string(m.X) + "," + std::to_string(m.Y) + eol;
    for (const Separator& s : r.Separators)
        out += std::to_string(s.X1) + "," + std::to_string(s.Y1) + "," + std::to_string(s.X2) + "," +
               std::to_string(s.Y2) + eol;
    out += Joined(r.Regions, [](const RegionSeed& s) { return s.X; }) + eol;
    out += Joined(r.Regions, [](const RegionSeed& s) { return s.Y; }) + eol;
    out += Joined(r.StrokeRegions, [](std::int16_t n) { return n; }) + eol;
    out += Joined(r.StrokeStartDir, [](std::int16_t n) { return n; }) + eol;
    // The closing line: where each stroke begins and ends.
    for (std::size_t s = 0; s < r.StrokeLines.size(); ++s) {
        const StrokeLine& l = r.StrokeLines[s];
        out += (s ? "," : "") + std::to_string(l.StartX) + "," + std::to_string(l.StartY) + "," +
               std::to_string(l.EndX) + "," + std::to_string(l.EndY);
    }
    out += eol;
    return out;
}

}  // namespace ordelin::dataset

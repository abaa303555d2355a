#include "PressCases.h"

#include <algorithm>
#include <utility>

namespace ordelin::bench {

Loaded::Loaded(const std::string& dataFile, const std::string& fontFile)
    : font(GlyphFont::Open(fontFile)), session(host, font.get()) {
    session.state.DataFile = dataFile;
    session.state.StrictJudging = true;
    session.BuildIndex();
}

std::vector<int> Loaded::Keys() const {
    std::vector<int> keys;
    for (int g = 1; g <= GroupIndex::kGroups; ++g)
        for (int p = 1; p <= session.index.GroupSize[g]; ++p) keys.push_back(GroupIndex::Key(g, p));
    return keys;
}

void Loaded::Load(int key) {
    session.state.SelectedGroup = std::int16_t(key / 100);
    session.state.SelectedKanji = std::int16_t(key % 100);
    session.LoadKanji(key);
    session.state.Screen = ScreenState::Practice;
}

void Loaded::PressFirstRegionOf(int stroke) {
    const RegionSeed& seed = session.record.Region(session.record.FirstRegionOf(stroke));
    session.PressSurface(1, seed.X, seed.Y);
}

namespace {
// The keys of the kanji with the most strokes and of the median kanji.
std::pair<int, int> MaxAndMedianKeys(Loaded& d) {
    std::vector<std::pair<int, int>> byStrokes;
    for (int key : d.Keys()) {
        d.Load(key);
        byStrokes.emplace_back(d.session.record.StrokeCount, key);
    }
    std::sort(byStrokes.begin(), byStrokes.end());
    return {byStrokes.back().second, byStrokes[byStrokes.size() / 2].second};
}
}  // namespace

PressCase::PressCase(Loaded& loaded, bool most, PressKind kind) : d_(loaded), kind_(kind) {
    static const auto keys = MaxAndMedianKeys(d_);
    d_.Load(most ? keys.first : keys.second);
    strokes_ = d_.session.record.StrokeCount;
    label_ = d_.session.record.Glyph + " " + std::to_string(strokes_) + " strokes";
    const KanjiRecord& record = d_.session.record;
    for (int k = 1; k <= strokes_; ++k) {
        const RegionMap::Ends& ends = d_.session.Regions().EndsOf(k);
        std::vector<PathPoint> line{ends.Start};
        for (int r = record.FirstRegionOf(k) + 1; r < record.FirstRegionOf(k) + record.RegionsOf(k); ++r)
            line.push_back({double(record.Region(r).X), double(record.Region(r).Y)});
        line.push_back(ends.End);
        lines_.push_back(std::move(line));
    }
    for (int k = 1; k <= strokes_; ++k) {
        before_.push_back(d_.session.surface);
        d_.PressFirstRegionOf(k);
    }
}

void PressCase::Prepare(int k) {
    stroke_ = kind_ == PressKind::Correct || kind_ == PressKind::Written ? 1 + k % strokes_ : 1;
    d_.session.surface = before_[std::size_t(stroke_ - 1)];
    d_.session.state.Screen = ScreenState::Practice;
    d_.session.state.CurrentStroke = std::int16_t(stroke_);
}

void PressCase::Press() {
    if (kind_ == PressKind::White)
        d_.session.PressSurface(1, 0, 0);
    else if (kind_ == PressKind::Written)
        d_.session.WriteStroke(lines_[std::size_t(stroke_ - 1)], kWriteTolerance);
    else
        d_.PressFirstRegionOf(kind_ == PressKind::Correct ? stroke_ : strokes_);
}


namespace {
// Where the pass leaves the surface's pixels, so that no compiler drops a pass
// as stores that nothing reads.
std::uint32_t* volatile g_written = nullptr;
}  // namespace

void WriteEveryPixel(Surface& surface, std::uint32_t color) {
    std::uint32_t* px = surface.MutablePixels();
    for (std::size_t i = 0, n = surface.Pixels().size(); i < n; ++i) px[i] = color;
    g_written = px;
}

}  // namespace ordelin::bench

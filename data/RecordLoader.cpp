#include "data/RecordLoader.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "data/DataSetError.h"
#include "data/Items.h"
#include "data/LineReader.h"

namespace ordelin {
namespace {
constexpr long kMaxInt16 = 32767;
constexpr long kMinInt16 = -32768;
constexpr long kLastPixel = kSurfaceExtent - 1;
// The longest closing line read for the strokes' ends: four numbers of up
// to three digits a stroke, for far more strokes than any kanji has.
constexpr std::size_t kMaxStrokeLinesBytes = 1 << 14;

// The closing line's numbers, when they are exactly four a stroke, each a
// pixel of the surface; else none. Readers that know nothing of them skip
// the line, so anything else there is no fault of the record.
std::vector<StrokeLine> ReadStrokeLines(std::string_view text, long strokes) {
    std::vector<std::int16_t> numbers;
    std::size_t at = 0;
    while (at <= text.size() && !text.empty()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view item = text.substr(at, comma - at);
        long value = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (item.empty() || error != std::errc() || end != item.data() + item.size() || value < 0 || value > kLastPixel)
            return {};
        numbers.push_back(std::int16_t(value));
        at = comma + 1;
    }
    if (strokes < 1 || numbers.size() != std::size_t(strokes) * 4) return {};
    std::vector<StrokeLine> lines(static_cast<std::size_t>(strokes));
    for (std::size_t s = 0; s < lines.size(); ++s)
        lines[s] = {numbers[4 * s], numbers[4 * s + 1], numbers[4 * s + 2], numbers[4 * s + 3]};
    return lines;
}
}  // namespace

void ComputeFirstRegions(KanjiRecord& record) {
    record.StrokeFirstRegion.assign(record.StrokeRegions.size(), 0);
    long sum = 1;
    for (std::size_t s = 0; s < record.StrokeRegions.size(); ++s) {
        record.StrokeFirstRegion[s] = std::int16_t(sum);
        sum += record.StrokeRegions[s];
    }
}

RecordCounts ReadCountsLine(LineReader& reader) {
    ItemLine line(reader, {"the glyph and counts line", "漢字と数の行"}, 5);
    RecordCounts c;
    c.glyphBytes = line.GlyphBytes(0);
    c.line = line.Line();
    c.separators = line.Int(1, {"the separator count", "区切り線の数"}, 1, kMaxInt16);
    c.regions = line.Int(2, {"the region count", "領域の数"}, 1, kMaxInt16);
    c.strokes = line.Int(3, {"the stroke count", "画数"}, 1, kMaxInt16);
    c.markers = line.Int(4, {"the marker count", "目印の数"}, 0, kMaxInt16);
    return c;
}

KanjiRecord ReadKanjiRecord(LineReader& reader, long firstLine, bool strict) {
    if (firstLine < 1) reader.FailAt(0, {"no record for this kanji in the index", "この漢字の記録が索引にありません"});
    reader.SkipLines(firstLine, {"the kanji's record", "この漢字の記録"});

    KanjiRecord rec;
    const RecordCounts counts = ReadCountsLine(reader);
    rec.Glyph = DecodeGlyph(reader, counts.glyphBytes, counts.line);
    rec.SeparatorCount = std::int16_t(counts.separators);
    rec.RegionCount = std::int16_t(counts.regions);
    rec.StrokeCount = std::int16_t(counts.strokes);
    rec.MarkerCount = std::int16_t(counts.markers);

    rec.Markers.resize(std::size_t(rec.MarkerCount));
    for (Marker& m : rec.Markers) {
        ItemLine line(reader, {"a marker line", "目印の行"}, 3);
        m.Stroke = std::int16_t(line.Int(0, {"the marker's stroke", "目印の画"}, 1, rec.StrokeCount));
        m.X = std::int16_t(line.Int(1, {"the marker's x", "目印のＸ座標"}, 0, kLastPixel));
        m.Y = std::int16_t(line.Int(2, {"the marker's y", "目印のＹ座標"}, 0, kLastPixel));
    }

    rec.Separators.resize(std::size_t(rec.SeparatorCount));
    for (Separator& s : rec.Separators) {
        ItemLine line(reader, {"a separator line", "区切り線の行"}, 4);
        s.X1 = std::int16_t(line.Int(0, {"the separator's x1", "区切り線の始点のＸ座標"}, 0, kLastPixel));
        s.Y1 = std::int16_t(line.Int(1, {"the separator's y1", "区切り線の始点のＹ座標"}, 0, kLastPixel));
        s.X2 = std::int16_t(line.Int(2, {"the separator's x2", "区切り線の終点のＸ座標"}, 0, kLastPixel));
        s.Y2 = std::int16_t(line.Int(3, {"the separator's y2", "区切り線の終点のＹ座標"}, 0, kLastPixel));
    }

    rec.Regions.resize(std::size_t(rec.RegionCount));
    {
        ItemLine xs(reader, {"the seed x line", "領域の種点のＸ座標の行"}, std::size_t(rec.RegionCount));
        for (std::size_t r = 0; r < rec.Regions.size(); ++r)
            rec.Regions[r].X = std::int16_t(xs.Int(r, {"a seed x", "領域の種点のＸ座標"}, 0, kLastPixel));
    }
    {
        ItemLine ys(reader, {"the seed y line", "領域の種点のＹ座標の行"}, std::size_t(rec.RegionCount));
        for (std::size_t r = 0; r < rec.Regions.size(); ++r)
            rec.Regions[r].Y = std::int16_t(ys.Int(r, {"a seed y", "領域の種点のＹ座標"}, 0, kLastPixel));
    }

    rec.StrokeRegions.resize(std::size_t(rec.StrokeCount));
    {
        ItemLine counts(reader, {"the region count line", "画ごとの領域の数の行"}, std::size_t(rec.StrokeCount));
        long sum = 0;
        for (std::size_t s = 0; s < rec.StrokeRegions.size(); ++s) {
            rec.StrokeRegions[s] = std::int16_t(counts.Int(s, {"a stroke's region count", "画の領域の数"}, 1, kMaxInt16));
            sum += rec.StrokeRegions[s];
        }
        if (sum != rec.RegionCount)
            reader.Fail({"the strokes' region counts add up to " + std::to_string(sum) + ", not to the region count " +
                             std::to_string(rec.RegionCount),
                         "画ごとの領域の数の合計が " + std::to_string(sum) + " で、領域の数 " +
                             std::to_string(rec.RegionCount) + " と合いません"});
    }

    // The codes are always checked, so a record does not turn bad when the
    // learner switches strict judging on; they are kept only under strict judging.
    rec.StrokeStartDir.assign(std::size_t(rec.StrokeCount), 0);
    rec.StrokeDirection.assign(std::size_t(rec.StrokeCount), 0);
    {
        ItemLine dirs(reader, {"the start-direction line", "書き始めの向きの行"}, std::size_t(rec.StrokeCount));
        for (std::size_t s = 0; s < rec.StrokeStartDir.size(); ++s) {
            const long code = dirs.Int(s, {"a start-direction code", "書き始めの向きの番号"}, kMinInt16, kMaxInt16);
            rec.StrokeDirection[s] = std::int16_t(code);
            if (strict) rec.StrokeStartDir[s] = std::int16_t(code);
        }
    }
    rec.StrokeLines = ReadStrokeLines(reader.PeekLine(kMaxStrokeLinesBytes), rec.StrokeCount);
    reader.SkipLines(1, {"the record's closing line", "記録の終わりの行"});

    ComputeFirstRegions(rec);
    return rec;
}

}  // namespace ordelin

#pragma once

#include <cstdint>
#include <vector>

#include "data/KanjiRecord.h"

namespace ordelin {

class Surface;

// A stroke written with a pen, a finger or a held mouse button, judged on
// the kanji's own ink: where it starts, which regions of the due stroke it
// passes and in what order, and where it ends.

// How far a written stroke may leave the stroke's ink over White, in
// device-independent pixels (a surface pixel in a window at 100 %): twice
// that over another stroke's ink, where strokes cross.
inline constexpr double kWriteTolerance = 12;

// A point of a written stroke, in surface pixels.
struct PathPoint {
    double X = 0;
    double Y = 0;
};

// Which region each pixel of the glyph belongs to, worked out once when the
// kanji loads, on the glyph as printed (every stroke Black): the separators
// cut the ink into pieces, and the piece holding a region's seed is that
// region's.
//
// Each stroke's two ends are those its record gives. A record without them
// has them worked out from the same pieces: the pixel of its last region
// farthest along the ink from the region before it (or, for a stroke of one
// region, the region's two extremes, in the way its start code or its seed
// says the stroke runs), and the pixel of its first region farthest from the
// region after it.
class RegionMap {
public:
    void Build(const Surface& glyph, const KanjiRecord& record);
    // 0 on White or outside the surface, -1 on ink that no region holds (a
    // separator, a piece without a seed), else the region's number.
    int At(long x, long y) const;

    struct Ends {
        PathPoint Start;
        PathPoint End;
        bool Known = false;  // the stroke has pixels of its own
        // A stroke of one region whose data give no way: either extreme may
        // be its start.
        bool EitherWay = false;
        // From the record's own line of the stroke, not worked out.
        bool Given = false;
    };
    const Ends& EndsOf(int stroke) const;

    // Whether region `region` may have a pixel within `reach` of (x, y): false
    // only when its bounding box lies farther away.
    bool MayReach(int region, double x, double y, double reach) const;

private:
    struct Box {
        int left = 1, top = 1, right = 0, bottom = 0;  // empty
    };
    int width_ = 0;
    int height_ = 0;
    std::vector<std::int16_t> regions_;
    std::vector<Box> boxes_;  // [region]
    std::vector<Ends> ends_;  // [stroke - 1]
};

enum class WrittenVerdict {
    // The due stroke from its first region through the others in their
    // order to its last: judged as a press where it began (which applies
    // strict start judging when it is on).
    Stroke,
    // Begun on another stroke, or on the due stroke past its first region:
    // judged as a press where it began, which shows that mistake.
    Press,
    // The due stroke, written the wrong way: 書き始め間違い.
    WrongStart,
    // Short of the stroke's end, off its ink, back over it or begun on White:
    // nothing is judged.
    NoStroke,
};

struct WrittenJudgement {
    WrittenVerdict Verdict = WrittenVerdict::NoStroke;
    // Where it is judged as a press: where it began or, begun just beside
    // the due stroke (on White, or on a stroke already written that the due
    // one leaves), the due stroke's nearest pixel.
    PathPoint At;
};

// How stroke `due` of `record` was written along `path` (surface pixels),
// on `surface` as it stands, with the regions of `map`. The path may leave
// the stroke's ink by `tolerance` pixels over White and by twice that over
// other strokes' ink (a crossing), and begin that far beside it.
WrittenJudgement JudgeWritten(const RegionMap& map, const KanjiRecord& record, const Surface& surface, int due,
                              const std::vector<PathPoint>& path, double tolerance);

}  // namespace ordelin

// Fuzz target: the judging of presses on a record built straight from the
// input, bypassing the loader's checks: coordinates anywhere (also far
// outside the surface), counts huge, zero or negative and out of step with
// the arrays, region counts that do not add up, any start codes. The glyph
// is printed from the font or drawn as random Black shapes, then presses
// with any button and any position (NaN, infinities, huge values) go through
// Session::PressSurface. Whatever the record, the judging must neither
// crash nor throw, must leave the fore colour Black after every press and
// must leave nothing on the surface but the colours of the judging.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "MemoryFile.h"
#include "practice/GlyphFont.h"
#include "practice/Session.h"

using namespace ordelin;
using namespace ordelin::colors;

namespace {

// Back navigation as the window does it: a right press during practice and
// any press after an attempt go back to the kanji cells and clear the surface.
struct NavigatingHost : PracticeHost {
    Session* session = nullptr;
    void HandleBackClick(std::int16_t button) override {
        AppState& st = session->state;
        if ((st.Screen == ScreenState::Practice && button == 2) || st.Screen == ScreenState::AttemptOver) {
            st.Screen = ScreenState::KanjiSelect;
            session->surface.Clear();
        }
    }
    void SetCaption(const std::string& text) override { ORDELIN_FUZZ_CHECK(!text.empty()); }
    void PlaySound(const std::string& path) override { ORDELIN_FUZZ_CHECK(!path.empty()); }
};

std::int16_t Coordinate(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return in.ConsumeIntegral<std::int16_t>();           // anywhere in 16 bits
    case 1: return in.ConsumeIntegralInRange<std::int16_t>(-3, 2);
    case 2: return in.ConsumeIntegralInRange<std::int16_t>(397, 402);
    default: return in.ConsumeIntegralInRange<std::int16_t>(0, 399);
    }
}

std::int16_t SmallOrAny(FuzzedDataProvider& in, int lo, int hi) {
    if (in.ConsumeIntegralInRange(0, 5) == 0) return in.ConsumeIntegral<std::int16_t>();
    return std::int16_t(in.ConsumeIntegralInRange(lo, hi));
}

// A count as written in the record, and how many entries its array gets:
// mostly as many as the count says, sometimes any other number.
std::size_t Count(FuzzedDataProvider& in, std::int16_t& count) {
    count = SmallOrAny(in, -2, 12);
    if (in.ConsumeBool()) return std::size_t(in.ConsumeIntegralInRange(0, 16));
    return std::size_t(std::max<int>(count, 0));
}

KanjiRecord MakeRecord(FuzzedDataProvider& in) {
    KanjiRecord rec;
    rec.Glyph = "?";
    rec.Separators.resize(Count(in, rec.SeparatorCount));
    rec.Regions.resize(Count(in, rec.RegionCount));
    rec.StrokeRegions.resize(Count(in, rec.StrokeCount));
    rec.Markers.resize(Count(in, rec.MarkerCount));
    for (Separator& s : rec.Separators) s = {Coordinate(in), Coordinate(in), Coordinate(in), Coordinate(in)};
    for (RegionSeed& r : rec.Regions) r = {Coordinate(in), Coordinate(in)};
    for (std::int16_t& n : rec.StrokeRegions) n = SmallOrAny(in, -1, 5);
    for (Marker& m : rec.Markers) m = {SmallOrAny(in, -1, 6), Coordinate(in), Coordinate(in)};
    ComputeFirstRegions(rec);
    if (in.ConsumeIntegralInRange(0, 3) == 0) {
        // First regions that do not follow from the region counts, in an
        // array of any length.
        rec.StrokeFirstRegion.resize(std::size_t(in.ConsumeIntegralInRange(0, 16)));
        for (std::int16_t& f : rec.StrokeFirstRegion) f = SmallOrAny(in, -1, 20);
    }
    rec.StrokeStartDir.assign(rec.StrokeRegions.size(), 0);
    if (in.ConsumeBool())
        for (std::int16_t& d : rec.StrokeStartDir) d = SmallOrAny(in, -1, 6);
    return rec;
}

// Glyph masks by character, kept between inputs: printing is the slow part.
const std::vector<unsigned char>& Mask(const GlyphFont& font, unsigned index) {
    static std::map<unsigned, std::vector<unsigned char>> cache;
    auto it = cache.find(index);
    if (it == cache.end()) {
        if (cache.size() > 256) cache.clear();
        it = cache.emplace(index, font.Render(index, Surface::kDefaultSize, Surface::kDefaultSize)).first;
    }
    return it->second;
}

void DrawGlyph(FuzzedDataProvider& in, const GlyphFont& font, Surface& surface) {
    surface.Clear();
    surface.SetForeColor(Black);
    if (in.ConsumeBool()) {
        const unsigned index = font.GlyphIndex(in.ConsumeIntegralInRange<char32_t>(0x4E00, 0x9FFF));
        if (index != 0) {
            const auto& mask = Mask(font, index);
            for (int y = 0; y < surface.Height(); ++y)
                for (int x = 0; x < surface.Width(); ++x)
                    if (mask[std::size_t(y) * std::size_t(surface.Width()) + std::size_t(x)]) surface.SetPixel(x, y, Black);
        }
    }
    // Random shapes, mostly Black, some in the colours a judgement leaves.
    static constexpr Color kColors[] = {Black, Black, Black, Black, Green, Red, Blue, White};
    const int shapes = in.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < shapes; ++i) {
        const Color c = kColors[in.ConsumeIntegralInRange(0, 7)];
        const long x1 = Coordinate(in), y1 = Coordinate(in), x2 = Coordinate(in), y2 = Coordinate(in);
        if (in.ConsumeBool()) {
            surface.SetForeColor(c);
            surface.Line(x1, y1, x2, y2);
            surface.SetForeColor(Black);
        } else {
            for (long y = std::max(0L, std::min(y1, y2)); y <= std::min(399L, std::max(y1, y2)); ++y)
                for (long x = std::max(0L, std::min(x1, x2)); x <= std::min(399L, std::max(x1, x2)); ++x)
                    surface.SetPixel(x, y, c);
        }
    }
}

double Position(FuzzedDataProvider& in, const KanjiRecord& rec, bool isX) {
    static constexpr double kOdd[] = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::max(),
                                      -std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::denorm_min(),
                                      -0.0, -0.5, 0.5, 399.5, 400.0, 1e9 + 0.5, -1e18, 4.5e15};
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: return kOdd[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kOdd) - 1)];
    case 1: return in.ConsumeFloatingPoint<double>();
    case 2: {  // on or beside a region seed, where the judging has something to find
        if (rec.Regions.empty()) return 200;
        const RegionSeed& r = rec.Regions[in.ConsumeIntegralInRange<std::size_t>(0, rec.Regions.size() - 1)];
        return (isX ? r.X : r.Y) + in.ConsumeIntegralInRange(-4, 4) * 0.5;
    }
    default: return in.ConsumeIntegralInRange(-2, 401) + in.ConsumeIntegralInRange(0, 3) * 0.25;
    }
}

bool OnlyJudgingColors(const Surface& surface) {
    for (const std::uint32_t p : surface.Pixels())
        if (p != White.Rgb() && p != Black.Rgb() && p != Blue.Rgb() && p != Green.Rgb() && p != Red.Rgb()) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<GlyphFont> font = GlyphFont::Open(ORDELIN_FUZZ_FONT);
    // One session for the whole run, as in the window; each input replaces
    // its record, state, results and surface.
    static NavigatingHost host;
    static Session session(host, font.get());
    static std::vector<std::uint32_t> printed;
    host.session = &session;
    FuzzedDataProvider in(data, size);

    session.state = AppState{};
    session.record = MakeRecord(in);
    session.state.SoundOn = in.ConsumeBool();
    session.state.AppFolder = "/ordelin/";
    session.state.SelectedGroup = SmallOrAny(in, 0, 8);
    session.state.SelectedKanji = SmallOrAny(in, -1, 3);
    session.index.GroupSize[1] = 2;
    session.index.GroupKanji[1] = U"一二";
    session.index.GroupStatus[1] = "00";
    DrawGlyph(in, *font, session.surface);
    printed.assign(session.surface.Pixels().begin(), session.surface.Pixels().end());
    session.state.Screen = ScreenState::Practice;
    session.state.CurrentStroke = 1;

    for (int presses = 0; presses < 64 && in.remaining_bytes() > 0; ++presses) {
        if (session.state.Screen != ScreenState::Practice) {
            // Back at the kanji cells: the learner picks the kanji again.
            std::copy(printed.begin(), printed.end(), session.surface.MutablePixels());
            session.state.Screen = ScreenState::Practice;
            session.state.CurrentStroke = 1;
        }
        std::int16_t button = 1;
        switch (in.ConsumeIntegralInRange(0, 7)) {
        case 0: button = 2; break;
        case 1: button = 4; break;
        case 2: button = in.ConsumeIntegral<std::int16_t>(); break;
        default: break;
        }
        const double x = Position(in, session.record, true);
        const double y = Position(in, session.record, false);
        session.PressSurface(button, x, y);
        ORDELIN_FUZZ_CHECK(session.surface.ForeColor() == Black);
        ORDELIN_FUZZ_CHECK(session.surface.Width() == Surface::kDefaultSize &&
                           session.surface.Height() == Surface::kDefaultSize &&
                           session.surface.Pixels().size() == std::size_t(Surface::kDefaultSize) * Surface::kDefaultSize);
        ORDELIN_FUZZ_CHECK(session.index.GroupStatus[1].size() == 2);
    }
    ORDELIN_FUZZ_CHECK(OnlyJudgingColors(session.surface));
    return 0;
}

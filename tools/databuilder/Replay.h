#pragma once

#include <string>
#include <vector>

#include "practice/Session.h"

namespace ordelin::dataset {

// Remembers the last caption; sounds and back navigation do nothing.
struct QuietHost : PracticeHost {
    std::string caption;
    void SetCaption(const std::string& text) override { caption = text; }
    void PlaySound(const std::string&) override {}
};

struct ReplayOptions {
    bool mistakes = true;        // also try every wrong press
    bool keepSnapshots = false;  // keep the surface after each correct stroke
    // Where the correct run presses stroke s ([s - 1]); by default the seed
    // of its first region.
    std::vector<RegionSeed> presses;
};

struct ReplayResult {
    std::vector<std::string> failures;  // empty when the record works
    bool completed = false;             // the correct run ended with "正解 総画数 T"
    int glyphPixels = 0;
    int unwrittenAtEnd = 0;             // Black or Blue pixels after the last stroke
    int notGreenAtEnd = 0;              // glyph pixels not Green after the last stroke
    std::vector<int> firstRegionSize;   // pixels the press on each stroke's first region fills
    // With stroke truth: glyph pixels whose colour differs from the ideal
    // after each correct stroke (done strokes Green, the rest Black).
    bool haveTruth = false;
    std::vector<int> wrongAfterStroke;
    struct Wrong {
        int stroke, x, y;
        std::uint32_t rgb;
    };
    std::vector<Wrong> wrongSamples;    // the first few wrong pixels, to explain them
    std::vector<Wrong> notRedSamples;   // pixels of a wrongly pressed stroke left not Red
    double minFidelity = 1;             // worst share of ideal pixels after a stroke
    int mistakesTried = 0;
    double minPressedRed = 1;           // worst share of the pressed stroke painted Red
    std::vector<double> pressedRed;     // the same per pressed stroke (index stroke - 1)
    double maxOthersChanged = 0;        // worst share of the other glyph pixels changed
    std::vector<Surface> snapshots;     // the glyph, then after each correct stroke

    bool Exact() const {
        for (int w : wrongAfterStroke)
            if (w) return false;
        return true;
    }
    bool Ok() const { return failures.empty(); }
};

// Checks the invariants of the loaded record against the printed glyph on the
// session's surface: counts, region sums, coordinates, seeds on Black pixels
// of the glyph. Returns what is wrong.
std::vector<std::string> CheckInvariants(const KanjiRecord& record, const Surface& glyph);

// Replays practice of the kanji loaded in `session` (record read with strict
// judging, glyph printed, stroke 1 due) through the session's own judging:
// the correct run pressing each first region's seed, and each wrong press.
// `owner` (stroke per pixel, 0 off the glyph; may be null) gives the stroke
// truth for fidelity. The session is left after the correct run.
ReplayResult Replay(Session& session, QuietHost& host, const std::vector<int>* owner, const ReplayOptions& options);

}  // namespace ordelin::dataset

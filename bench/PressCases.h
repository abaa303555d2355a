#pragma once

// The press cases that both press benchmarks time (core_bench on Google
// Benchmark, press_bench with a plain loop, also built for WebAssembly): a
// correct press and a mistake on the kanji with the most strokes and on the
// median kanji of a data set, and a press on White.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "practice/GlyphFont.h"
#include "practice/Session.h"

namespace ordelin::bench {

struct SilentHost : PracticeHost {
    void SetCaption(const std::string&) override {}
    void PlaySound(const std::string&) override {}
};

// A session on a data set and glyph font, with strict start judging.
struct Loaded {
    Loaded(const std::string& dataFile, const std::string& fontFile);
    std::vector<int> Keys() const;
    void Load(int key);
    void PressFirstRegionOf(int stroke);

    SilentHost host;
    std::unique_ptr<GlyphFont> font;
    Session session;
};

// Written: the due stroke written (なぞって書く) from its start through
// the seeds of its regions to its end, judged on release.
enum class PressKind { Correct, Mistake, White, Written };

// One kanji ready to be pressed again and again from the same surfaces.
class PressCase {
public:
    // Loads the kanji with the most strokes (`most`) or the median kanji,
    // and keeps the surface as it is before each of its strokes.
    PressCase(Loaded& loaded, bool most, PressKind kind);

    // Sets the surface and state up for press number `k` (0, 1, ...): a
    // correct press cycles through every stroke, each from the surface the
    // strokes before it left; a mistake presses the last stroke while
    // stroke 1 is due; White presses (0, 0). Not to be timed.
    void Prepare(int k);
    // The press itself, to be timed.
    void Press();

    // The kanji and its stroke count, as "響 20 strokes".
    const std::string& Label() const { return label_; }

private:
    Loaded& d_;
    PressKind kind_;
    int strokes_ = 0;
    int stroke_ = 1;
    std::vector<Surface> before_;  // the surface with stroke k due
    std::vector<std::vector<PathPoint>> lines_;  // each stroke's written line
    std::string label_;
};

// The floor a press is measured against: one plain pass that writes every
// pixel of the surface.
void WriteEveryPixel(Surface& surface, std::uint32_t color);

}  // namespace ordelin::bench

// press_bench: the press cases of core_bench (see PressCases.h) timed with a
// plain loop instead of Google Benchmark, so that the very same program runs
// natively and as WebAssembly under Node.js; scripts/web/bench-press.sh
// prints the two side by side.
//
//   press_bench --data FILE --font FILE [--rounds N]
//
// Prints one line per case: a key, the time of one press in microseconds
// (the median over the rounds of the mean of a round) and what was pressed.
// The first line is the floor, one pass writing every pixel of the surface.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "PressCases.h"

namespace {

using namespace ordelin;
using namespace ordelin::bench;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Microseconds of one call of `timed` after `prepare`, which is not timed:
// each call is timed alone, or, when `batch`, a whole round at once (for a
// call so short that reading the clock would be most of it).
template <typename Prepare, typename Timed>
double Measure(int rounds, int calls, bool batch, Prepare prepare, Timed timed) {
    std::vector<double> perCall;
    int k = 0;
    for (int r = 0; r < rounds; ++r) {
        Clock::duration total{};
        if (batch) {
            prepare(k);
            const auto start = Clock::now();
            for (int c = 0; c < calls; ++c) timed();
            total = Clock::now() - start;
        } else {
            for (int c = 0; c < calls; ++c) {
                prepare(k++);
                const auto start = Clock::now();
                timed();
                total += Clock::now() - start;
            }
        }
        perCall.push_back(std::chrono::duration<double, std::micro>(total).count() / calls);
    }
    return Median(perCall);
}

void Usage() { std::fprintf(stderr, "usage: press_bench --data FILE --font FILE [--rounds N]\n"); }

}  // namespace

int main(int argc, char** argv) {
    std::string data, font;
    int rounds = 21;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) data = argv[++i];
        else if (arg == "--font" && i + 1 < argc) font = argv[++i];
        else if (arg == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else {
            Usage();
            return 2;
        }
    }
    if (data.empty() || font.empty()) {
        Usage();
        return 2;
    }
    try {
        Loaded loaded(data, font);
        Surface surface;
        std::uint32_t color = 0;
        std::printf("pass\t%.3f\tone pass writing all %d x %d pixels\n",
                    Measure(rounds, 200, true, [](int) {}, [&] { WriteEveryPixel(surface, color++); }), surface.Width(),
                    surface.Height());
        const struct {
            const char* key;
            const char* what;
            bool most;
            PressKind kind;
        } cases[] = {
            {"correct_most", "a correct press", true, PressKind::Correct},
            {"correct_median", "a correct press", false, PressKind::Correct},
            {"mistake_most", "a mistake", true, PressKind::Mistake},
            {"mistake_median", "a mistake", false, PressKind::Mistake},
            {"white_median", "a press on White", false, PressKind::White},
            {"written_most", "a stroke written and judged", true, PressKind::Written},
            {"written_median", "a stroke written and judged", false, PressKind::Written},
        };
        for (const auto& c : cases) {
            PressCase press(loaded, c.most, c.kind);
            const bool white = c.kind == PressKind::White;
            const double us = Measure(rounds, white ? 20000 : 200, white, [&](int k) { press.Prepare(k); },
                                      [&] { press.Press(); });
            std::printf("%s\t%.3f\t%s, %s\n", c.key, us, c.what, press.Label().c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "press_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}

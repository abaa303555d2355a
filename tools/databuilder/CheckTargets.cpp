#include "databuilder/CheckTargets.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace ordelin::dataset {
namespace {

double Percent(int part, int whole) { return whole ? 100.0 * part / whole : 0; }

}  // namespace

CheckTargets::CheckTargets()
    : targets{{"--min-start-12px", "presses 12 px in judged correct (strict)"},
              {"--min-start-eighth", "presses 1/8 along judged correct (strict)"},
              {"--min-end-mistake", "presses 7/8 along judged a mistake (strict)"},
              {"--max-inverted", "inverted strokes (start rejected, end accepted)"},
              {"--min-completed-eighth", "kanji completed pressing each stroke 1/8 along (strict)"},
              {"--min-lenient-eighth", "presses 1/8 along judged correct (strict off)"},
              {"--min-exact", "kanji exact at every stroke"},
              {"--min-fidelity", "fidelity after every stroke"},
              {"--min-red", "pressed stroke Red after a mistake"},
              {"--min-written-exact", "kanji completed writing every median (なぞって書く)"},
              {"--min-written-noisy", "strokes written with a hand's noise accepted"},
              {"--min-written-reversed", "strokes written reversed judged 書き始め間違い"},
              {"--min-written-half", "strokes stopped halfway judged nothing"},
              {"--min-written-next", "the next stroke's line judged 間違い"}} {}

bool CheckTargets::Takes(const std::string& option) const {
    if (option == "--medians") return true;
    for (const Target& t : targets)
        if (t.option == option) return true;
    return false;
}

bool CheckTargets::Take(const std::string& option, const std::string& value) {
    if (option == "--medians") {
        medians = value;
        return true;
    }
    for (Target& t : targets)
        if (t.option == option) {
            std::size_t used = 0;
            try {
                t.limit = std::stod(value, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != value.size() || !std::isfinite(t.limit))
                throw std::invalid_argument(option + " wants a number, not " + value);
            t.given = true;
            return true;
        }
    return false;
}

const char* CheckTargets::Usage() {
    return "  --medians  stroke centre lines (tools/dataset/medians.tsv): presses each stroke\n"
           "             12 px in, 1/8 and 7/8 along, strict start judging on and off\n"
           "  Targets (exit 1 when missed; shares in percent, --medians needed for the first six):\n"
           "  --min-start-12px P  --min-start-eighth P  --min-end-mistake P  --max-inverted N\n"
           "  --min-completed-eighth P  --min-lenient-eighth P  --min-exact P  --min-fidelity P\n"
           "  --min-red P\n"
           "  Strokes written along the medians (なぞって書く), --medians needed:\n"
           "  --min-written-exact P  --min-written-noisy P  --min-written-reversed P\n"
           "  --min-written-half P  --min-written-next P\n";
}

std::vector<std::string> MissedTargets(const CheckTargets& targets, const CheckFigures& f) {
    const StartPressFigures& p = f.presses;
    const WrittenFigures& w = f.written;
    const double values[] = {Percent(p.at12Correct, p.strokes),
                             Percent(p.earlyCorrect, p.strokes),
                             Percent(p.lateMistake, p.strokes),
                             double(p.inverted.size()),
                             Percent(p.completedEarly, p.kanji),
                             Percent(p.earlyCorrectLenient, p.strokes),
                             Percent(f.exact, f.withTruth),
                             100 * f.minFidelity,
                             100 * f.minPressedRed,
                             Percent(w.completed, w.kanji),
                             Percent(w.noisyRight, w.strokes),
                             Percent(w.reversedWrongStart, w.strokes),
                             Percent(w.halfNothing, w.strokes),
                             Percent(w.nextMistake, w.strokesWithNext)};
    const bool measured[] = {p.strokes > 0, p.strokes > 0, p.strokes > 0, p.strokes > 0, p.kanji > 0,
                             p.strokes > 0, f.withTruth > 0, f.withTruth > 0, f.withTruth > 0,
                             w.kanji > 0, w.strokes > 0, w.strokes > 0, w.strokes > 0, w.strokesWithNext > 0};
    std::vector<std::string> missed;
    for (std::size_t i = 0; i < targets.targets.size(); ++i) {
        const auto& t = targets.targets[i];
        if (!t.given) continue;
        const bool upper = t.option.rfind("--max-", 0) == 0;
        char buf[256];
        if (!measured[i])
            std::snprintf(buf, sizeof buf, "%s: not measured (needs %s)", t.option.c_str(),
                          i < 6 || i >= 9 ? "--medians" : "--strokes");
        else if (upper ? values[i] > t.limit : values[i] < t.limit)
            std::snprintf(buf, sizeof buf, "%s: %g, the target is %s %g", t.figure.c_str(), values[i],
                          upper ? "at most" : "at least", t.limit);
        else
            continue;
        missed.push_back(buf);
    }
    return missed;
}

}  // namespace ordelin::dataset

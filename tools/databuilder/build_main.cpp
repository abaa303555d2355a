// ordelin-build-data: makes a data set for the kanji of a selection, fitted to
// the program's glyph rendering, and replays every record through the
// judging before writing it.

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "data/Items.h"
#include "databuilder/CommandLine.h"
#include "databuilder/Inputs.h"
#include "databuilder/Plan.h"
#include "databuilder/RecordText.h"
#include "databuilder/Replay.h"
#include "practice/GlyphFont.h"

using namespace ordelin;
using namespace ordelin::dataset;

namespace {

struct Options {
    std::string selection = "tools/dataset/selection.tsv";
    std::string medians = "tools/dataset/medians.tsv";
    std::string font = "assets/fonts/OrdelinKyokasho.ttf";
    std::string strokes = "tools/dataset/OrdelinStrokes.ttf";
    std::string out = "assets/data/KanjiDataXP.txt";
    unsigned jobs = 0;
    bool mistakes = true;
    std::string explain;  // kanji whose wrong pixels are listed
};

void Usage() {
    std::cerr << "usage: ordelin-build-data [--selection FILE] [--medians FILE] [--font FILE] [--strokes FILE]\n"
                 "                          [--out FILE] [--jobs N] [--no-mistakes]\n"
                 "                          [--explain KANJI [--explain-stroke N]]\n"
                 "Paths default to the repository's files, relative to the current folder.\n";
}

// What a record must reach after a wrong press to be worth its markers.
int explainStroke = 0;  // with --explain: list the pixels of this stroke a wrong press leaves not Red
constexpr double kMinPressedRed = 0.98;
constexpr double kMaxOthersChanged = 0.015;

struct Made {
    std::string bytes;
    std::vector<std::string> problems;
    ReplayResult replay;
    std::vector<std::string> notes;
};

// Replays the record of `plan` as the program meets it: the glyph printed,
// the correct run and (with `mistakes`) every wrong press, then once more
// pressing where each stroke begins, with strict start judging on. Fills
// `into` with the record's bytes, the replay and the problems found.
void ReplayPlan(const SelectionEntry& e, const GlyphFont& font, const Plan& plan, bool mistakes, Made& into) {
    into.notes = plan.notes;
    into.bytes = RecordBytes(e.group, plan.record);
    QuietHost host;
    Session session(host, &font);
    session.record = plan.record;
    session.surface.Clear();
    session.surface.SetForeColor(colors::Black);
    PrintGlyph(session.surface, font, Utf8ToCodePoints(e.kanji).at(0));
    session.state.Screen = ScreenState::Practice;
    session.state.CurrentStroke = 1;
    session.state.StrictJudging = true;
    ReplayOptions options;
    options.mistakes = mistakes;
    const Surface glyph = session.surface;
    const AppState state = session.state;
    into.replay = Replay(session, host, &plan.owner, options);
    into.problems = into.replay.failures;
    // Strict start judging: presses where each stroke begins pass too.
    session.surface = glyph;
    session.state = state;
    ReplayOptions atStart;
    atStart.mistakes = false;
    atStart.presses = plan.startPress;
    for (const auto& f : Replay(session, host, &plan.owner, atStart).failures) into.problems.push_back(f);
}

// --explain: the plan's wrong pixels with their stroke and role, the
// neighbourhood of the first, and those of stroke --explain-stroke that a
// wrong press leaves not Red.
void ExplainPlan(const SelectionEntry& e, const Plan& plan, const PlanOptions& planOptions, const ReplayResult& r) {
    static const char* roles[] = {"none", "region", "cut", "marker"};
    std::printf("%s%s: %d markers\n", e.kanji.c_str(), planOptions.markers ? " with markers" : "",
                int(plan.record.MarkerCount));
    // The neighbourhood of a pixel: stroke and role.
    auto window = [&](const ReplayResult::Wrong& w) {
        for (int y = w.y - 6; y <= w.y + 6; ++y) {
            std::printf("  %3d ", y);
            for (int x = w.x - 8; x <= w.x + 8; ++x) {
                const int p = Inside(x, y) ? Index(x, y) : 0;
                const int o = plan.owner[p];
                std::printf("%c%c", o ? char('0' + o % 10) : '.', o ? "?rcm"[int(plan.role[p])] : ' ');
            }
            std::printf("\n");
        }
    };
    if (!r.wrongSamples.empty()) window(r.wrongSamples.front());
    for (const auto& w : r.notRedSamples)
        if (w.stroke == explainStroke) {
            window(w);
            break;
        }
    for (const auto& w : r.notRedSamples)
        if (w.stroke == explainStroke)
            std::printf("  pressing stroke %d: (%d, %d) %s is %06X\n", w.stroke, w.x, w.y,
                        roles[int(plan.role[Index(w.x, w.y)])], w.rgb);
    for (const auto& w : r.wrongSamples) {
        const int p = Index(w.x, w.y);
        std::printf("  after stroke %d: (%d, %d) of stroke %d (%s) is %06X\n", w.stroke, w.x, w.y, plan.owner[p],
                    roles[int(plan.role[p])], w.rgb);
    }
}

// --explain: how a plan with markers fared.
void ExplainMarkers(const SelectionEntry& e, const PlanOptions& planOptions, const ReplayResult& r) {
    std::printf("%s with markers%s%s: ok %d, exact %d, pressed stroke Red >= %.4f, others changed <= %.4f\n",
                e.kanji.c_str(), planOptions.markerRuns ? " and runs" : "",
                planOptions.junctionMarkers ? " at junctions" : "", int(r.Ok()), int(r.completed && r.Exact()),
                r.minPressedRed, r.maxOthersChanged);
    for (const auto& f : r.failures) std::printf("  %s\n", f.c_str());
    std::printf("  Red per pressed stroke:");
    for (double v : r.pressedRed) std::printf(" %.3f", v);
    std::printf("\n");
}

// The plan of `planOptions` for the kanji, replayed.
Made Attempt(const SelectionEntry& e, const KanjiShape& shape, const GlyphFont& font, const PlanOptions& planOptions,
             bool mistakes, bool explain) {
    Made made;
    const Plan plan = MakePlan(shape, planOptions);
    ReplayPlan(e, font, plan, mistakes, made);
    if (explain) ExplainPlan(e, plan, planOptions, made.replay);
    return made;
}

// A record with markers is kept only when it is exact at every stroke and a
// mistake still shows well: the pressed stroke Red, the others hardly changed.
bool WorthItsMarkers(const ReplayResult& r) {
    return r.Ok() && r.completed && r.Exact() && r.minPressedRed >= kMinPressedRed &&
           r.maxOthersChanged <= kMaxOthersChanged;
}

// The plans with markers, tried in this order when the plain plan is not
// exact: markers where cuts of two strokes touch, moving whole runs of cut
// (which frees more strokes, but can join two pieces of a stroke that a run
// of cut kept apart) and then single pixels only; then, where three strokes
// meet closely, markers at the junction as well.
std::vector<PlanOptions> MarkerPlans() {
    std::vector<PlanOptions> plans;
    for (int variant = 0; variant < 4; ++variant) {
        PlanOptions withMarkers;
        withMarkers.markers = true;
        withMarkers.markerRuns = variant % 2 == 0;
        withMarkers.junctionMarkers = variant >= 2;
        plans.push_back(withMarkers);
    }
    return plans;
}

// Where strokes run along each other for a long way (賢 魔 欄 鬱 of the
// secondary-school kanji), no plan with markers keeps both every stroke
// exact and 98 % of a wrongly pressed stroke Red: there the builder keeps the
// exact plan that paints most of it Red, trying the plans with markers again
// with other cut shares (a smaller one moves more cut to markers, a larger
// one moves fewer runs and so joins fewer pieces; 麓 is exact only so).
// Such a plan is exact, passes every wrong press and changes as few other
// pixels as those worth their markers; a wrong press paints at least
// kExactMinRed of the pressed stroke Red.
constexpr double kExactMinRed = 0.96;

bool ExactWithMarkers(const ReplayResult& r) {
    return r.Ok() && r.completed && r.Exact() && r.minPressedRed >= kExactMinRed &&
           r.maxOthersChanged <= kMaxOthersChanged;
}

std::vector<PlanOptions> OtherShares() {
    std::vector<PlanOptions> plans;
    for (double share : {0.0099, 0.0149, 0.0299})
        for (PlanOptions withMarkers : MarkerPlans()) {
            withMarkers.cutShare = share;
            plans.push_back(withMarkers);
        }
    return plans;
}

// Of `exactOnes` (ExactWithMarkers), the one that keeps most of a wrongly
// pressed stroke Red, the first of equals; with a note saying so.
Made MostRed(std::vector<Made> exactOnes) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < exactOnes.size(); ++i)
        if (exactOnes[i].replay.minPressedRed > exactOnes[best].replay.minPressedRed) best = i;
    Made made = std::move(exactOnes[best]);
    char note[160];
    std::snprintf(note, sizeof note, "no exact plan keeps %.0f %% of a wrongly pressed stroke Red: kept one with %.2f %%",
                  100 * kMinPressedRed, std::floor(10000 * made.replay.minPressedRed) / 100);
    made.notes.push_back(note);
    return made;
}

// One kanji's record: the plain plan when it is exact, else the first plan
// with markers worth them, else the exact plan with markers that keeps most
// of a wrongly pressed stroke Red, else the plain plan with its faults.
Made MakeOne(const SelectionEntry& e, const GlyphFont& font, const GlyphFont& strokeFont,
             const std::map<std::string, std::vector<std::vector<Point>>>& medians, bool mistakes, bool explain) {
    const auto m = medians.find(e.kanji);
    if (m == medians.end()) {
        Made made;
        made.problems.push_back("no medians");
        return made;
    }
    const KanjiShape shape = LoadShape(font, strokeFont, e.kanji, e.strokes, m->second);
    Made made = Attempt(e, shape, font, {}, mistakes, explain);
    if (made.replay.completed && made.replay.Exact()) return made;
    std::vector<Made> exactOnes;
    for (const PlanOptions& withMarkers : MarkerPlans()) {
        Made marked = Attempt(e, shape, font, withMarkers, mistakes, explain);
        if (explain) ExplainMarkers(e, withMarkers, marked.replay);
        if (WorthItsMarkers(marked.replay)) return marked;
        if (ExactWithMarkers(marked.replay)) exactOnes.push_back(std::move(marked));
    }
    for (const PlanOptions& withMarkers : OtherShares()) {
        Made marked = Attempt(e, shape, font, withMarkers, mistakes, explain);
        if (explain) ExplainMarkers(e, withMarkers, marked.replay);
        if (ExactWithMarkers(marked.replay)) exactOnes.push_back(std::move(marked));
    }
    return exactOnes.empty() ? made : MostRed(std::move(exactOnes));
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CommandLine args(argc, argv, Usage);
    while (args.Next()) {
        const std::string a = args.Arg();
        if (a == "--selection") o.selection = args.Value();
        else if (a == "--medians") o.medians = args.Value();
        else if (a == "--font") o.font = args.Value();
        else if (a == "--strokes") o.strokes = args.Value();
        else if (a == "--out") o.out = args.Value();
        else if (a == "--jobs") o.jobs = unsigned(args.WholeNumber(1));
        else if (a == "--no-mistakes") o.mistakes = false;
        else if (a == "--explain") o.explain = args.Value();
        else if (a == "--explain-stroke") explainStroke = args.WholeNumber(1);
        else {
            std::cerr << "ordelin-build-data: unknown option " << a << "\n";
            Usage();
            return 2;
        }
    }
    if (!CanWrite(o.out)) {
        std::cerr << "ordelin-build-data: " << o.out << ": cannot be written\n";
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<SelectionEntry> selection;
    std::map<std::string, std::vector<std::vector<Point>>> medians;
    try {
        selection = ReadSelection(o.selection);
        medians = ReadMedians(o.medians);
        GlyphFont::Open(o.font);
        GlyphFont::Open(o.strokes);
    } catch (const std::exception& e) {
        std::cerr << "ordelin-build-data: " << e.what() << "\n";
        return 1;
    }

    int perGroup[8] = {};
    for (const auto& e : selection)
        if (++perGroup[e.group] > 100) {
            std::cerr << o.selection << ":" << e.line << ": group " << e.group << " has more than 100 kanji\n";
            return 1;
        }

    std::vector<Made> made(selection.size());
    std::atomic<std::size_t> next{0};
    std::mutex outMutex;
    const unsigned jobs = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            const auto font = GlyphFont::Open(o.font);
            const auto strokeFont = GlyphFont::Open(o.strokes);
            for (std::size_t i; (i = next++) < selection.size();) {
                try {
                    made[i] = MakeOne(selection[i], *font, *strokeFont, medians, o.mistakes, selection[i].kanji == o.explain);
                } catch (const std::exception& e) {
                    made[i].problems.push_back(e.what());
                }
            }
        });
    for (auto& w : workers) w.join();

    int failed = 0, exact = 0, minFirst = 1 << 30;
    double minFid = 1, minRed = 1, maxOther = 0;
    std::string bytes;
    for (std::size_t i = 0; i < selection.size(); ++i) {
        const auto& e = selection[i];
        const auto& m = made[i];
        for (const auto& n : m.notes) std::cout << o.selection << ":" << e.line << ": " << e.kanji << ": " << n << "\n";
        if (!m.problems.empty()) {
            ++failed;
            for (const auto& p : m.problems)
                std::cout << o.selection << ":" << e.line << ": " << e.kanji << ": FAILED: " << p << "\n";
        }
        if (m.bytes.empty()) continue;
        bytes += m.bytes;
        const auto& r = m.replay;
        exact += r.completed && r.Exact() ? 1 : 0;
        for (int f : r.firstRegionSize) minFirst = std::min(minFirst, f);
        minFid = std::min(minFid, r.minFidelity);
        minRed = std::min(minRed, r.minPressedRed);
        maxOther = std::max(maxOther, r.maxOthersChanged);
    }
    std::ofstream out(PathOf(o.out), std::ios::binary);
    if (!(out << bytes) || !out.flush()) {
        std::cerr << "ordelin-build-data: " << o.out << ": cannot be written\n";
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu kanji written to %s in %.1f s with %u threads; %d failed\n", selection.size(), o.out.c_str(),
                seconds, jobs, failed);
    std::printf("exact at every stroke: %d (%.1f %%); worst fidelity %.4f %%; smallest first region %d px\n", exact,
                100.0 * exact / std::max<std::size_t>(1, selection.size()), 100 * minFid, minFirst);
    if (o.mistakes)
        std::printf("after a mistake: pressed stroke Red >= %.2f %%, other glyph pixels changed <= %.2f %%\n",
                    100 * minRed, 100 * maxOther);
    return failed ? 1 : 0;
}

// ordelin-check: reads a data set through the program's own readers and
// replays practice of every kanji through the program's own judging on the
// program's own glyph rendering. Exits non-zero when a record fails.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "data/DataSetTable.h"
#include "data/DataSetError.h"
#include "data/Items.h"
#include "data/KanjiSets.h"
#include "databuilder/CheckTargets.h"
#include "databuilder/CommandLine.h"
#include "databuilder/ContactSheet.h"
#include "databuilder/ExecutableFolder.h"
#include "databuilder/Inputs.h"
#include "databuilder/Plan.h"
#include "databuilder/Replay.h"
#include "databuilder/StartPresses.h"
#include "practice/GlyphFont.h"

using namespace ordelin;
using namespace ordelin::dataset;

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: ordelin-check [--data FILE] [--font FILE] [--strokes STROKEFONT] [--sheet OUT.png]\n"
           "                     [--kanji LIST] [--quiet] [--medians FILE [--start-sheet OUT.png]]\n"
           "                     [TARGETS] [--help]\n"
           "Replays every kanji of a data set through the program's judging.\n"
           "  --data     data set (default: KanjiDataXP.txt beside this program)\n"
           "  --font     glyph font (default: OrdelinKyokasho.ttf beside this program)\n"
           "  --strokes  stroke font; with it, fidelity to the true strokes is measured\n"
           "  --sheet    writes a contact sheet PNG: each kanji of the --kanji LIST after\n"
           "             each stroke, and after a wrong press\n"
           "  --kanji    the kanji of the contact sheet, written together (e.g. 日月);\n"
           "             each must be in the data set (default: the first kanji of\n"
           "             each group). Every kanji is checked whatever the list.\n"
           "  --quiet    prints only failures and the summary\n"
           "  --start-sheet OUT.png  with --medians: the start window of every stroke of the\n"
           "             --kanji LIST (where a press is correct, where it is 書き始め間違い)\n"
        << CheckTargets::Usage()
        << "  --help     prints this help\n"
           "Exit status: 0 every kanji passed and every target was met, 1 a kanji failed,\n"
           "a target was missed or a file could not be read, 2 a wrong command line or a\n"
           "--kanji the data set does not hold.\n";
}

// The medians of every kanji, when --medians names a file.
std::map<std::string, std::vector<std::vector<Point>>> LoadMedians(const CheckTargets& targets) {
    if (targets.medians.empty()) return {};
    return ReadMedians(targets.medians);
}

// One row of the start-window sheet: each stroke of the loaded kanji.
std::vector<Surface> StartWindows(Session& session, QuietHost& host, const std::vector<Surface>& before,
                                  const std::vector<std::vector<Point>>& medians) {
    std::vector<Surface> row;
    for (int s = 1; s <= session.record.StrokeCount && std::size_t(s) <= medians.size(); ++s)
        row.push_back(StartWindow(session, host, s, before[std::size_t(s - 1)], medians[std::size_t(s - 1)]));
    return row;
}

// Prints the figures of presses along the medians and the targets missed;
// returns whether all targets are met.
bool ReportFigures(const CheckTargets& targets, const CheckFigures& figures) {
    if (figures.presses.kanji) std::printf("%s", figures.presses.Text().c_str());
    const std::vector<std::string> missed = MissedTargets(targets, figures);
    for (const auto& m : missed) std::printf("TARGET MISSED: %s\n", m.c_str());
    return missed.empty();
}

void Usage() { PrintUsage(std::cerr); }

std::string Percent(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", 100 * v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = BesideExecutable(DataSetFileName(DataSet::XP));
    std::string fontPath = BesideExecutable(kGlyphFontFile);
    std::string strokesPath, sheetPath, startSheetPath;
    std::u32string sheetKanji;
    bool quiet = false;
    CheckTargets targets;
    CommandLine args(argc, argv, Usage);
    while (args.Next()) {
        const std::string a = args.Arg();
        if (a == "--data") data = args.Value();
        else if (a == "--font") fontPath = args.Value();
        else if (a == "--strokes") strokesPath = args.Value();
        else if (a == "--sheet") sheetPath = args.Value();
        else if (a == "--kanji") sheetKanji = Utf8ToCodePoints(args.Value());
        else if (a == "--quiet") quiet = true;
        else if (a == "--start-sheet") startSheetPath = args.Value();
        else if (targets.Takes(a)) {
            try {
                targets.Take(a, args.Value());
            } catch (const std::exception& e) {
                std::cerr << "ordelin-check: " << e.what() << "\n";
                return 2;
            }
        } else if (a == "--help") {
            PrintUsage(std::cout);
            return 0;
        } else {
            std::cerr << "ordelin-check: unknown option " << a << "\n";
            Usage();
            return 2;
        }
    }

    std::unique_ptr<GlyphFont> font, strokeFont;
    std::map<std::string, std::vector<std::vector<Point>>> medians;
    try {
        medians = LoadMedians(targets);
        font = GlyphFont::Open(fontPath);
        if (!strokesPath.empty()) strokeFont = GlyphFont::Open(strokesPath);
    } catch (const std::exception& e) {
        std::cerr << "ordelin-check: " << e.what() << "\n";
        return 1;
    }

    QuietHost host;
    Session session(host, font.get());
    session.state.DataFile = data;
    session.state.StrictJudging = true;
    try {
        session.BuildIndex();
    } catch (const DataSetError& e) {
        std::cerr << e.File() << ":" << e.Line() << ": " << e.Reason() << "\n";
        return 1;
    }

    for (char32_t ch : sheetKanji) {
        const auto& groups = session.index.GroupKanji;
        if (std::none_of(groups.begin(), groups.end(), [ch](const std::u32string& g) { return g.find(ch) != g.npos; })) {
            std::cerr << "ordelin-check: " << CodePointToUtf8(ch) << " (--kanji) is not in " << data << "\n";
            return 2;
        }
    }
    std::set<char32_t> onSheet(sheetKanji.begin(), sheetKanji.end());
    if (onSheet.empty())
        for (int g = 1; g <= GroupIndex::kGroups; ++g)
            if (!session.index.GroupKanji[std::size_t(g)].empty()) onSheet.insert(session.index.GroupKanji[std::size_t(g)][0]);
    std::vector<std::vector<Surface>> sheet, startSheet;

    int total = 0, failed = 0, completed = 0, exact = 0, withTruth = 0, smallFirst = 0;
    int minFirst = 1 << 30, notGreen = 0;
    double minFid = 1, minRed = 1, maxOther = 0;
    CheckFigures figures;
    std::string groupSizes;
    if (!quiet)
        std::printf("%-5s %-4s %3s %4s %4s %3s %6s %8s %6s %7s %7s  %s\n", "key", "kanji", "T", "R", "S", "M", "first",
                    "fidel%", "wrong", "red%", "other%", "result");
    for (int g = 1; g <= GroupIndex::kGroups; ++g) {
        const int size = session.index.GroupSize[std::size_t(g)];
        groupSizes += (g > 1 ? "," : "") + std::to_string(size);
        for (int pos = 1; pos <= size; ++pos) {
            ++total;
            const int key = GroupIndex::Key(g, pos);
            const long line = session.index.RecordLine[std::size_t(key)];
            const char32_t ch = session.index.GroupKanji[std::size_t(g)][std::size_t(pos - 1)];
            const std::string kanji = CodePointToUtf8(ch);
            std::vector<std::string> problems;
            ReplayResult r;
            try {
                session.state.SelectedGroup = std::int16_t(g);
                session.state.SelectedKanji = std::int16_t(pos);
                session.LoadKanji(key);
                session.state.Screen = ScreenState::Practice;
                std::vector<int> owner;
                if (strokeFont) {
                    KanjiShape shape;
                    shape.glyphMask = font->Render(font->GlyphIndex(ch), kSize, kSize);
                    shape.strokeMasks = StrokeMasks(*strokeFont, ch);
                    if (int(shape.strokeMasks.size()) == session.record.StrokeCount)
                        owner = StrokeOwners(shape);
                    else
                        problems.push_back("the stroke font has " + std::to_string(shape.strokeMasks.size()) +
                                           " strokes, the record " + std::to_string(session.record.StrokeCount));
                }
                ReplayOptions options;
                const auto strokeMedians = medians.find(kanji);
                if (!medians.empty() && strokeMedians == medians.end()) problems.push_back("no medians");
                options.keepSnapshots = onSheet.count(ch) > 0 || strokeMedians != medians.end();
                const Surface glyph = session.surface;
                const AppState state = session.state;
                r = Replay(session, host, owner.empty() ? nullptr : &owner, options);
                for (const auto& f : r.failures) problems.push_back(f);
                if (onSheet.count(ch) && r.completed) {
                    // And one wrong press: the last stroke pressed first.
                    session.surface = glyph;
                    session.state = state;
                    const RegionSeed seed = session.record.Region(session.record.FirstRegionOf(session.record.StrokeCount));
                    session.PressSurface(1, seed.X, seed.Y);
                    r.snapshots.push_back(session.surface);
                    sheet.push_back(r.snapshots);
                }
                if (strokeMedians != medians.end() && r.completed) {
                    if (!startSheetPath.empty() && onSheet.count(ch))
                        startSheet.push_back(StartWindows(session, host, r.snapshots, strokeMedians->second));
                    figures.presses.Add(PressAlongMedians(session, host, r.snapshots, strokeMedians->second));
                }
            } catch (const DataSetError& e) {
                problems.push_back(e.File() + ":" + std::to_string(e.Line()) + ": " + e.Reason());
            } catch (const std::exception& e) {
                problems.push_back(e.what());
            }
            const KanjiRecord& rec = session.record;
            int first = 1 << 30, worst = 0;
            for (int f : r.firstRegionSize) first = std::min(first, f);
            for (int w : r.wrongAfterStroke) worst = std::max(worst, w);
            if (!r.firstRegionSize.empty()) {
                minFirst = std::min(minFirst, first);
                smallFirst += first < kMinFirstRegion ? 1 : 0;
            }
            completed += r.completed ? 1 : 0;
            notGreen += r.notGreenAtEnd;
            if (r.haveTruth) {
                ++withTruth;
                exact += r.completed && r.Exact() ? 1 : 0;
                minFid = std::min(minFid, r.minFidelity);
                minRed = std::min(minRed, r.minPressedRed);
                maxOther = std::max(maxOther, r.maxOthersChanged);
            }
            if (!problems.empty()) ++failed;
            if (!quiet || !problems.empty()) {
                std::printf("%-5d %-4s %3d %4d %4d %3d %6d %8s %6d %7s %7s  %s\n", key, kanji.c_str(),
                            int(rec.StrokeCount), int(rec.RegionCount), int(rec.SeparatorCount), int(rec.MarkerCount),
                            r.firstRegionSize.empty() ? 0 : first, r.haveTruth ? Percent(r.minFidelity).c_str() : "-",
                            worst, r.haveTruth ? Percent(r.minPressedRed).c_str() : "-",
                            r.haveTruth ? Percent(r.maxOthersChanged).c_str() : "-",
                            problems.empty() ? "ok" : "FAILED");
                for (const auto& p : problems) std::printf("  %s:%ld: %s: %s\n", data.c_str(), line, kanji.c_str(), p.c_str());
            }
        }
    }

    std::printf("\n%s: %d kanji in groups of %s\n", data.c_str(), total, groupSizes.c_str());
    std::printf("correct run completed: %d of %d; glyph pixels not Green at the end: %d\n", completed, total, notGreen);
    std::printf("smallest first region: %d px (%d strokes under %d px)\n", minFirst == 1 << 30 ? 0 : minFirst,
                smallFirst, kMinFirstRegion);
    if (withTruth) {
        std::printf("fidelity after every stroke >= %s %%; exact at every stroke: %d of %d (%s %%)\n",
                    Percent(minFid).c_str(), exact, withTruth, Percent(double(exact) / withTruth).c_str());
        std::printf("after a mistake: pressed stroke Red >= %s %%, other glyph pixels changed <= %s %%\n",
                    Percent(minRed).c_str(), Percent(maxOther).c_str());
    }
    figures.withTruth = withTruth;
    figures.exact = exact;
    figures.minFidelity = minFid;
    figures.minPressedRed = minRed;
    const bool targetsMet = ReportFigures(targets, figures);
    if (!sheetPath.empty()) {
        if (WriteContactSheet(sheetPath, sheet))
            std::printf("contact sheet of %zu kanji: %s\n", sheet.size(), sheetPath.c_str());
        else {
            std::fprintf(stderr, "%s: cannot write the contact sheet\n", sheetPath.c_str());
            return 1;
        }
    }
    if (!startSheetPath.empty()) {
        if (!WriteContactSheet(startSheetPath, startSheet, 240)) {
            std::fprintf(stderr, "%s: cannot write the start-window sheet\n", startSheetPath.c_str());
            return 1;
        }
        std::printf("start windows of %zu kanji: %s\n", startSheet.size(), startSheetPath.c_str());
    }
    std::printf("%s\n", failed ? ("FAILED: " + std::to_string(failed) + " records").c_str() : "all records pass");
    return failed || !targetsMet ? 1 : 0;
}

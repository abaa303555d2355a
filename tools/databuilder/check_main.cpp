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
#include "databuilder/WrittenStrokes.h"
#include "practice/GlyphFont.h"

using namespace ordelin;
using namespace ordelin::dataset;

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: ordelin-check [--set NAME] [--data FILE] [--font FILE] [--strokes STROKEFONT]\n"
           "                     [--sheet OUT.png] [--kanji LIST] [--quiet]\n"
           "                     [--medians FILE [--start-sheet OUT.png]] [TARGETS] [--help]\n"
           "Replays every kanji of a data set through the program's judging.\n"
           "  --set      the kanji set whose data set and glyph font beside this program\n"
           "             are checked (grade1: KanjiDataXP-grade1.txt, OrdelinKyokasho-grade1.ttf):\n"
           "            ";
    for (const auto& info : kKanjiSets) out << " " << KanjiSetName(info.Set);
    out << " (default: " << KanjiSetName(kDefaultKanjiSet) << ")\n"
           "  --data     data set (default: the set's, KanjiDataXP.txt for common)\n"
           "  --font     glyph font (default: the set's, OrdelinKyokasho.ttf for common)\n"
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
           "a target was missed or a file could not be read or written, 2 a wrong command\n"
           "line (an unknown option or set, a value that is not a number) or a --kanji\n"
           "the data set does not hold.\n";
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
    if (figures.written.kanji) std::printf("%s", figures.written.Text().c_str());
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

// What the command line asks for.
struct CheckOptions {
    std::string data, fontPath;  // empty: the --set's files beside the executable
    KanjiSet set = kDefaultKanjiSet;
    std::string strokesPath, sheetPath, startSheetPath;
    std::u32string sheetKanji;
    bool quiet = false;
    CheckTargets targets;
};

// Reads the command line into `o`; returns the exit status when the checker
// is to end at once (after --help, or a wrong command line), else -1.
int ReadOptions(int argc, char** argv, CheckOptions& o) {
    CommandLine args(argc, argv, Usage);
    while (args.Next()) {
        const std::string a = args.Arg();
        if (a == "--data") o.data = args.Value();
        else if (a == "--font") o.fontPath = args.Value();
        else if (a == "--set") {
            const std::string name = args.Value();
            if (!KanjiSetNamed(name, o.set)) {
                std::cerr << "ordelin-check: no kanji set is named " << name << " (--set); the sets are";
                for (const auto& info : kKanjiSets) std::cerr << " " << KanjiSetName(info.Set);
                std::cerr << "\n";
                return 2;
            }
        } else if (a == "--strokes") o.strokesPath = args.Value();
        else if (a == "--sheet") o.sheetPath = args.Value();
        else if (a == "--kanji") o.sheetKanji = Utf8ToCodePoints(args.Value());
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--start-sheet") o.startSheetPath = args.Value();
        else if (o.targets.Takes(a)) {
            try {
                o.targets.Take(a, args.Value());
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
    if (o.data.empty()) o.data = BesideExecutable(DataSetFileName(DataSet::XP, o.set));
    if (o.fontPath.empty()) o.fontPath = BesideExecutable(GlyphFontFileName(o.set));
    return -1;
}

// The pictures asked for must be writable before the check begins: false,
// with the reason on stderr, when one is not.
bool OutputsWritable(const CheckOptions& o) {
    for (const std::string* path : {&o.sheetPath, &o.startSheetPath})
        if (!path->empty() && !CanWrite(*path)) {
            std::cerr << "ordelin-check: " << *path << ": cannot be written\n";
            return false;
        }
    return true;
}

// The fonts and the medians the check reads besides the data set.
struct CheckInputs {
    std::unique_ptr<GlyphFont> font, strokeFont;
    std::map<std::string, std::vector<std::vector<Point>>> medians;
};

// Opens them; false, with the reason on stderr, when one cannot be read.
bool OpenInputs(const CheckOptions& o, CheckInputs& in) {
    try {
        in.medians = LoadMedians(o.targets);
        in.font = GlyphFont::Open(o.fontPath);
        if (!o.strokesPath.empty()) in.strokeFont = GlyphFont::Open(o.strokesPath);
    } catch (const std::exception& e) {
        std::cerr << "ordelin-check: " << e.what() << "\n";
        return false;
    }
    return true;
}

// The kanji of the contact sheets: those of --kanji, which must all be in
// the data set (else false, named on stderr), or the first of each group.
bool SheetKanji(const CheckOptions& o, const GroupIndex& index, std::set<char32_t>& onSheet) {
    for (char32_t ch : o.sheetKanji) {
        const auto& groups = index.GroupKanji;
        if (std::none_of(groups.begin(), groups.end(), [ch](const std::u32string& g) { return g.find(ch) != g.npos; })) {
            std::cerr << "ordelin-check: " << CodePointToUtf8(ch) << " (--kanji) is not in " << o.data << "\n";
            return false;
        }
    }
    onSheet.insert(o.sheetKanji.begin(), o.sheetKanji.end());
    if (onSheet.empty())
        for (int g = 1; g <= GroupIndex::kGroups; ++g)
            if (!index.GroupKanji[std::size_t(g)].empty()) onSheet.insert(index.GroupKanji[std::size_t(g)][0]);
    return true;
}

// What the check of every kanji adds up to.
struct Tally {
    int total = 0, failed = 0, completed = 0, exact = 0, withTruth = 0, smallFirst = 0;
    int minFirst = 1 << 30, notGreen = 0;
    double minFid = 1, minRed = 1, maxOther = 0;
    CheckFigures figures;
    std::string groupSizes;
    std::string notExact;  // the kanji not exact at every stroke
    std::vector<std::vector<Surface>> sheet, startSheet;
};

// One kanji's check: its record's problems, and what it adds to the sheets
// and the figures of presses along the medians.
struct KanjiCheck {
    ReplayResult replay;
    std::vector<std::string> problems;
};

// Loads the kanji of `key` into the session and replays it: the correct run
// and every wrong press, against the true strokes when there is a stroke
// font, then, for a kanji of the sheets, one wrong press (the last stroke
// pressed first), and the presses along its medians.
KanjiCheck ReplayKanji(const CheckOptions& o, const CheckInputs& in, const std::set<char32_t>& onSheet, Session& session,
                       QuietHost& host, int g, int pos, Tally& tally) {
    KanjiCheck c;
    const int key = GroupIndex::Key(g, pos);
    const char32_t ch = session.index.GroupKanji[std::size_t(g)][std::size_t(pos - 1)];
    const std::string kanji = CodePointToUtf8(ch);
    try {
        session.state.SelectedGroup = std::int16_t(g);
        session.state.SelectedKanji = std::int16_t(pos);
        session.LoadKanji(key);
        session.state.Screen = ScreenState::Practice;
        std::vector<int> owner;
        if (in.strokeFont) {
            KanjiShape shape;
            shape.glyphMask = in.font->Render(in.font->GlyphIndex(ch), kSize, kSize);
            shape.strokeMasks = StrokeMasks(*in.strokeFont, ch);
            if (int(shape.strokeMasks.size()) == session.record.StrokeCount)
                owner = StrokeOwners(shape);
            else
                c.problems.push_back("the stroke font has " + std::to_string(shape.strokeMasks.size()) +
                                     " strokes, the record " + std::to_string(session.record.StrokeCount));
        }
        ReplayOptions options;
        const auto strokeMedians = in.medians.find(kanji);
        if (!in.medians.empty() && strokeMedians == in.medians.end()) c.problems.push_back("no medians");
        options.keepSnapshots = onSheet.count(ch) > 0 || strokeMedians != in.medians.end();
        const Surface glyph = session.surface;
        const AppState state = session.state;
        c.replay = Replay(session, host, owner.empty() ? nullptr : &owner, options);
        ReplayResult& r = c.replay;
        for (const auto& f : r.failures) c.problems.push_back(f);
        if (onSheet.count(ch) && r.completed) {
            // And one wrong press: the last stroke pressed first.
            session.surface = glyph;
            session.state = state;
            const RegionSeed seed = session.record.Region(session.record.FirstRegionOf(session.record.StrokeCount));
            session.PressSurface(1, seed.X, seed.Y);
            r.snapshots.push_back(session.surface);
            tally.sheet.push_back(r.snapshots);
        }
        if (strokeMedians != in.medians.end() && r.completed) {
            if (!o.startSheetPath.empty() && onSheet.count(ch))
                tally.startSheet.push_back(StartWindows(session, host, r.snapshots, strokeMedians->second));
            tally.figures.presses.Add(PressAlongMedians(session, host, r.snapshots, strokeMedians->second));
            tally.figures.written.Add(
                WriteAlongMedians(session, host, r.snapshots, strokeMedians->second, kanji, kWriteTolerance));
        }
    } catch (const DataSetError& e) {
        c.problems.push_back(e.File() + ":" + std::to_string(e.Line()) + ": " + e.Reason());
    } catch (const std::exception& e) {
        c.problems.push_back(e.what());
    }
    return c;
}

void PrintTableHead() {
    std::printf("%-5s %-4s %3s %4s %4s %3s %6s %8s %6s %7s %7s  %s\n", "key", "kanji", "T", "R", "S", "M", "first",
                "fidel%", "wrong", "red%", "other%", "result");
}

// Adds one kanji's check to the tally and prints its row (with --quiet only
// when it failed).
void TallyKanji(const CheckOptions& o, const Session& session, int g, int pos, const KanjiCheck& c, Tally& t) {
    const int key = GroupIndex::Key(g, pos);
    const long line = session.index.RecordLine[std::size_t(key)];
    const std::string kanji = CodePointToUtf8(session.index.GroupKanji[std::size_t(g)][std::size_t(pos - 1)]);
    const ReplayResult& r = c.replay;
    const KanjiRecord& rec = session.record;
    ++t.total;
    int first = 1 << 30, worst = 0;
    for (int f : r.firstRegionSize) first = std::min(first, f);
    for (int w : r.wrongAfterStroke) worst = std::max(worst, w);
    if (!r.firstRegionSize.empty()) {
        t.minFirst = std::min(t.minFirst, first);
        t.smallFirst += first < kMinFirstRegion ? 1 : 0;
    }
    t.completed += r.completed ? 1 : 0;
    t.notGreen += r.notGreenAtEnd;
    if (r.haveTruth) {
        ++t.withTruth;
        if (r.completed && r.Exact())
            ++t.exact;
        else
            t.notExact += kanji;
        t.minFid = std::min(t.minFid, r.minFidelity);
        t.minRed = std::min(t.minRed, r.minPressedRed);
        t.maxOther = std::max(t.maxOther, r.maxOthersChanged);
    }
    if (!c.problems.empty()) ++t.failed;
    if (o.quiet && c.problems.empty()) return;
    std::printf("%-5d %-4s %3d %4d %4d %3d %6d %8s %6d %7s %7s  %s\n", key, kanji.c_str(), int(rec.StrokeCount),
                int(rec.RegionCount), int(rec.SeparatorCount), int(rec.MarkerCount),
                r.firstRegionSize.empty() ? 0 : first, r.haveTruth ? Percent(r.minFidelity).c_str() : "-", worst,
                r.haveTruth ? Percent(r.minPressedRed).c_str() : "-",
                r.haveTruth ? Percent(r.maxOthersChanged).c_str() : "-", c.problems.empty() ? "ok" : "FAILED");
    for (const auto& p : c.problems) std::printf("  %s:%ld: %s: %s\n", o.data.c_str(), line, kanji.c_str(), p.c_str());
}

// The summary of the whole data set; returns whether the targets are met.
bool PrintSummary(const CheckOptions& o, Tally& t) {
    std::printf("\n%s: %d kanji in groups of %s\n", o.data.c_str(), t.total, t.groupSizes.c_str());
    std::printf("correct run completed: %d of %d; glyph pixels not Green at the end: %d\n", t.completed, t.total,
                t.notGreen);
    std::printf("smallest first region: %d px (%d strokes under %d px)\n", t.minFirst == 1 << 30 ? 0 : t.minFirst,
                t.smallFirst, kMinFirstRegion);
    if (t.withTruth) {
        std::printf("fidelity after every stroke >= %s %%; exact at every stroke: %d of %d (%s %%)\n",
                    Percent(t.minFid).c_str(), t.exact, t.withTruth, Percent(double(t.exact) / t.withTruth).c_str());
        if (!t.notExact.empty()) std::printf("not exact at every stroke: %s\n", t.notExact.c_str());
        std::printf("after a mistake: pressed stroke Red >= %s %%, other glyph pixels changed <= %s %%\n",
                    Percent(t.minRed).c_str(), Percent(t.maxOther).c_str());
    }
    t.figures.withTruth = t.withTruth;
    t.figures.exact = t.exact;
    t.figures.minFidelity = t.minFid;
    t.figures.minPressedRed = t.minRed;
    return ReportFigures(o.targets, t.figures);
}

// Writes the contact sheets asked for; false, named on stderr, when one
// cannot be written.
bool WriteSheets(const CheckOptions& o, const Tally& t) {
    if (!o.sheetPath.empty()) {
        if (!WriteContactSheet(o.sheetPath, t.sheet)) {
            std::fprintf(stderr, "%s: cannot write the contact sheet\n", o.sheetPath.c_str());
            return false;
        }
        std::printf("contact sheet of %zu kanji: %s\n", t.sheet.size(), o.sheetPath.c_str());
    }
    if (!o.startSheetPath.empty()) {
        if (!WriteContactSheet(o.startSheetPath, t.startSheet, 240)) {
            std::fprintf(stderr, "%s: cannot write the start-window sheet\n", o.startSheetPath.c_str());
            return false;
        }
        std::printf("start windows of %zu kanji: %s\n", t.startSheet.size(), o.startSheetPath.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CheckOptions o;
    if (const int status = ReadOptions(argc, argv, o); status >= 0) return status;
    if (!OutputsWritable(o)) return 1;
    CheckInputs in;
    if (!OpenInputs(o, in)) return 1;

    QuietHost host;
    Session session(host, in.font.get());
    session.state.DataFile = o.data;
    session.state.StrictJudging = true;
    try {
        session.BuildIndex();
    } catch (const DataSetError& e) {
        std::cerr << e.File() << ":" << e.Line() << ": " << e.Reason() << "\n";
        return 1;
    }
    std::set<char32_t> onSheet;
    if (!SheetKanji(o, session.index, onSheet)) return 2;

    Tally tally;
    if (!o.quiet) PrintTableHead();
    for (int g = 1; g <= GroupIndex::kGroups; ++g) {
        const int size = session.index.GroupSize[std::size_t(g)];
        tally.groupSizes += (g > 1 ? "," : "") + std::to_string(size);
        for (int pos = 1; pos <= size; ++pos)
            TallyKanji(o, session, g, pos, ReplayKanji(o, in, onSheet, session, host, g, pos, tally), tally);
    }
    const bool targetsMet = PrintSummary(o, tally);
    if (!WriteSheets(o, tally)) return 1;
    std::printf("%s\n", tally.failed ? ("FAILED: " + std::to_string(tally.failed) + " records").c_str()
                                     : "all records pass");
    return tally.failed || !targetsMet ? 1 : 0;
}

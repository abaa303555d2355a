// Benchmarks of the judging core against plain floors measured in the same
// run: a press against one pass over the surface, a load of the last record
// against the first, and an index build against reading the file once.
//
//   core_bench [--data FILE] [--font FILE] [google benchmark flags]
//
// The data set and font default to those beside the executable.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/Items.h"
#include "data/LineReader.h"
#include "data/RecordLoader.h"
#include "practice/GlyphFont.h"
#include "practice/Session.h"
#include "PressCases.h"

namespace ordelin {
namespace {

using bench::Loaded;
using bench::PressCase;
using bench::PressKind;

std::string g_dataFile;
std::string g_fontFile;
std::string g_generatedFile;

Loaded& Data() {
    static Loaded loaded(g_dataFile, g_fontFile);
    return loaded;
}

// The floor: one plain pass that writes every pixel of the surface.
void BM_SurfacePass(benchmark::State& state) {
    Surface surface;
    std::uint32_t color = 0;
    for (auto _ : state) {
        bench::WriteEveryPixel(surface, color++);
        benchmark::ClobberMemory();
    }
}

// One press through the whole handler, timed alone (see PressCase).
void BM_Press(benchmark::State& state, bool most, PressKind kind) {
    PressCase press(Data(), most, kind);
    state.SetLabel(press.Label());
    int k = 0;
    for (auto _ : state) {
        press.Prepare(k++);
        const auto start = std::chrono::steady_clock::now();
        press.Press();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}

// The key of the record that begins first or last in the file.
int EdgeKey(bool last) {
    Loaded& d = Data();
    const auto keys = d.Keys();
    const auto line = [&](int key) { return d.session.index.RecordLine[std::size_t(key)]; };
    return *std::max_element(keys.begin(), keys.end(), [&](int a, int b) { return last ? line(a) < line(b) : line(a) > line(b); });
}

// The whole load: reading the record, clearing and printing the glyph.
void BM_LoadKanji(benchmark::State& state, bool last) {
    Loaded& d = Data();
    const int key = EdgeKey(last);
    state.SetLabel(std::string("line ") + std::to_string(d.session.index.RecordLine[std::size_t(key)]));
    for (auto _ : state) d.Load(key);
}

// Only the reading of the record, which skips every line before it.
void BM_ReadRecord(benchmark::State& state, bool last) {
    Loaded& d = Data();
    const long line = d.session.index.RecordLine[std::size_t(EdgeKey(last))];
    for (auto _ : state) {
        LineReader reader(g_dataFile);
        benchmark::DoNotOptimize(ReadKanjiRecord(reader, line, true));
    }
}

void BM_ReadFile(benchmark::State& state, const std::string* path) {
    for (auto _ : state) {
        std::FILE* f = std::fopen(path->c_str(), "rb");
        std::string bytes(std::filesystem::file_size(*path), '\0');
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_BuildIndex(benchmark::State& state, const std::string* path) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadGroupIndex(*path));
}

// 700 records of 30 strokes: 60 regions, 80 separators and 10 markers each.
std::string WriteGeneratedDataSet() {
    // Named after the process, so that runs at the same time keep apart.
    const auto path = std::filesystem::temp_directory_path() /
                      ("ordelin-bench-700x30-" + std::to_string(getpid()) + ".txt");
    std::ostringstream out;
    std::string glyph;
    EncodeCp932("書", glyph);
    std::string seeds, regionCounts, dirs;
    for (int r = 0; r < 60; ++r) seeds += (r ? "," : "") + std::to_string(100 + r);
    for (int s = 0; s < 30; ++s) regionCounts += s ? ",2" : "2", dirs += s ? ",1" : "1";
    for (int i = 0; i < 700; ++i) {
        out << 1 + i / 100 << "\r\n" << glyph << ",80,60,30,10\r\n";
        for (int m = 0; m < 10; ++m) out << 1 + m << ",200," << 100 + m << "\r\n";
        for (int s = 0; s < 80; ++s) out << "120," << 100 + s << ",180," << 100 + s << "\r\n";
        out << seeds << "\r\n" << seeds << "\r\n" << regionCounts << "\r\n" << dirs << "\r\n\r\n";
    }
    std::ofstream(path, std::ios::binary) << out.str();
    return path.string();
}

// Prints the figures as ratios to their floors, measured in this run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds_[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ratio = [&](const char* what, const std::string& a, const std::string& b, const char* goal) {
            if (!seconds_.count(a) || !seconds_.count(b)) return;
            std::printf("%-44s %9.3f   (%s: %.1f us, %s: %.1f us)%s%s\n", what, seconds_[a] / seconds_[b], a.c_str(),
                        seconds_[a] * 1e6, b.c_str(), seconds_[b] * 1e6, *goal ? "  goal " : "", goal);
        };
        std::printf("\nRatios\n");
        const std::string pass = "BM_SurfacePass";
        ratio("correct press, most strokes / pass", "Press/Correct/MostStrokes/manual_time", pass, "<= 5");
        ratio("correct press, median kanji / pass", "Press/Correct/Median/manual_time", pass, "<= 5");
        ratio("mistake press, most strokes / pass", "Press/Mistake/MostStrokes/manual_time", pass, "<= 5");
        ratio("mistake press, median kanji / pass", "Press/Mistake/Median/manual_time", pass, "<= 5");
        ratio("press on White / pass", "Press/White/Median/manual_time", pass, "<= 0.01");
        ratio("LoadKanji last record / first record", "LoadKanji/Last", "LoadKanji/First", "");
        ratio("reading the last record / the first", "ReadRecord/Last", "ReadRecord/First", "");
        ratio("BuildIndex shipped / read file", "BuildIndex/Shipped", "ReadFile/Shipped", "<= 3");
        ratio("BuildIndex 700 x 30 / read file", "BuildIndex/Generated", "ReadFile/Generated", "<= 3");
        ratio("BuildIndex largest kanji set / read file", "BuildIndex/LargestSet", "ReadFile/LargestSet", "<= 3");
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace
}  // namespace ordelin

int main(int argc, char** argv) {
    using namespace ordelin;
    const std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    g_dataFile = (folder / "KanjiDataXP.txt").string();
    g_fontFile = (folder / "OrdelinKyokasho.ttf").string();
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc)
            g_dataFile = argv[++i];
        else if (arg == "--font" && i + 1 < argc)
            g_fontFile = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    g_generatedFile = WriteGeneratedDataSet();
    // The largest data set of the kanji sets beside the program.
    static std::string largestSet;
    std::uintmax_t largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("KanjiData", 0) == 0 && entry.path().extension() == ".txt" && entry.file_size() > largest) {
            largest = entry.file_size();
            largestSet = entry.path().string();
        }
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    benchmark::RegisterBenchmark("BM_SurfacePass", BM_SurfacePass);
    for (auto [name, kind] : {std::pair{"Correct", PressKind::Correct}, {"Mistake", PressKind::Mistake}}) {
        benchmark::RegisterBenchmark((std::string("Press/") + name + "/MostStrokes").c_str(), BM_Press, true, kind)->UseManualTime();
        benchmark::RegisterBenchmark((std::string("Press/") + name + "/Median").c_str(), BM_Press, false, kind)->UseManualTime();
    }
    benchmark::RegisterBenchmark("Press/White/Median", BM_Press, false, PressKind::White)->UseManualTime();
    benchmark::RegisterBenchmark("Written/Most", BM_Press, true, PressKind::Written)->UseManualTime();
    benchmark::RegisterBenchmark("Written/Median", BM_Press, false, PressKind::Written)->UseManualTime();
    benchmark::RegisterBenchmark("LoadKanji/First", BM_LoadKanji, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("LoadKanji/Last", BM_LoadKanji, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReadRecord/First", BM_ReadRecord, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReadRecord/Last", BM_ReadRecord, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReadFile/Shipped", BM_ReadFile, &g_dataFile)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BuildIndex/Shipped", BM_BuildIndex, &g_dataFile)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReadFile/Generated", BM_ReadFile, &g_generatedFile)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BuildIndex/Generated", BM_BuildIndex, &g_generatedFile)->Unit(benchmark::kMicrosecond);

    if (!largestSet.empty()) {
        benchmark::RegisterBenchmark("ReadFile/LargestSet", BM_ReadFile, &largestSet)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BuildIndex/LargestSet", BM_BuildIndex, &largestSet)->Unit(benchmark::kMicrosecond);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove(g_generatedFile);
    return 0;
}

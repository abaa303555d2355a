// Fuzz target: any bytes as a data set file, through the record loader.
// The loader reads the record at line 1 and at every line the index build
// finds; each read either refuses the record with a DataSetError or hands
// out a record that keeps the format's rules. A session's load of a refused
// record leaves the record and the surface as they were, and the data set
// file closed. Every refusal has its reason in English and in Japanese.

#include <memory>

#include "Checks.h"
#include "data/DataSetError.h"
#include "data/LineReader.h"
#include "practice/GlyphFont.h"
#include "practice/Session.h"

using namespace ordelin;

namespace {
struct QuietHost : PracticeHost {
    void SetCaption(const std::string&) override {}
    void PlaySound(const std::string&) override {}
};

void LoadAt(const std::string& path, long line) {
    for (const bool strict : {false, true}) {
        try {
            LineReader reader(path);
            fuzz::CheckRecord(ReadKanjiRecord(reader, line, strict), strict);
        } catch (const DataSetError& e) {
            ORDELIN_FUZZ_CHECK(e.File() == path && !e.Reason().empty() && !e.JapaneseReason().empty() && e.Line() >= 0);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    static const std::unique_ptr<GlyphFont> font = GlyphFont::Open(ORDELIN_FUZZ_FONT);
    static QuietHost host;
    const std::string& path = file.Write(data, size);

    LoadAt(path, 1);

    GroupIndex index;
    try {
        index = ReadGroupIndex(path);
    } catch (const DataSetError&) {
        return 0;
    }
    int loads = 0;
    for (int key = 101; key <= GroupIndex::kMaxKey && loads < 16; ++key)
        if (index.RecordLine[std::size_t(key)] > 1) LoadAt(path, index.RecordLine[std::size_t(key)]), ++loads;

    // A session loading the first kanji of each group: a refused load keeps
    // the record and the surface of the kanji before it.
    Session session(host, font.get());
    session.state.DataFile = path;
    session.index = index;
    for (int g = 1; g <= GroupIndex::kGroups; ++g) {
        if (index.GroupSize[std::size_t(g)] == 0) continue;
        const std::vector<std::uint32_t> pixels = session.surface.Pixels();
        const std::string glyph = session.record.Glyph;
        try {
            session.LoadKanji(GroupIndex::Key(g, 1));
            fuzz::CheckRecord(session.record, false);
            ORDELIN_FUZZ_CHECK(session.DataFileOpen() && session.state.CurrentStroke == 1);
        } catch (const DataSetError&) {
            ORDELIN_FUZZ_CHECK(session.surface.Pixels() == pixels && session.record.Glyph == glyph &&
                               !session.DataFileOpen());
        }
    }
    return 0;
}

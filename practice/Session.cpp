#include "practice/Session.h"

#include "data/DataSetError.h"
#include "data/Items.h"
#include "data/LineReader.h"
#include "data/RecordLoader.h"
#include "practice/GlyphFont.h"

namespace ordelin {

namespace captions {
std::string NextStroke(int stroke) { return "次の画数 " + std::to_string(stroke); }
std::string Completed(int strokes) { return "正解 総画数 " + std::to_string(strokes); }
}  // namespace captions

Session::Session(PracticeHost& host, const GlyphFont* font) : host_(host), font_(font) {}
Session::~Session() = default;

void Session::CloseDataFile() { dataFile_.reset(); }

void Session::BuildIndex() {
    CloseDataFile();
    index = ReadGroupIndex(state.DataFile);  // assigned only when the whole file was read
}

// Everything that can fail (the record, the glyph) is read before anything
// changes: a load that fails leaves the record and the surface as they were,
// and the data set file closed.
void Session::LoadKanji(int key) {
    CloseDataFile();
    const long firstLine = (key >= 1 && key <= GroupIndex::kMaxKey) ? index.RecordLine[std::size_t(key)] : 0;
    if (firstLine < 1)
        throw DataSetError(state.DataFile, 0,
                           {"no record has the key " + std::to_string(key), "番号 " + std::to_string(key) + " の記録がありません"});

    auto reader = std::make_unique<LineReader>(state.DataFile);
    KanjiRecord loaded = ReadKanjiRecord(*reader, firstLine, state.StrictJudging);
    const char32_t ch = Utf8ToCodePoints(loaded.Glyph).at(0);
    if (!font_) throw DataSetError(state.DataFile, firstLine + 1, {"no glyph font is loaded", "フォントが読み込まれていません"});
    if (font_->GlyphIndex(ch) == 0)
        throw DataSetError(state.DataFile, firstLine + 1,
                           {"the glyph font " + font_->Path() + " has no glyph for " + loaded.Glyph,
                            "フォント「" + font_->Path() + "」に「" + loaded.Glyph + "」の字形がありません"});
    const auto glyph = font_->RenderDrawn(ch, surface);

    dataFile_ = std::move(reader);  // left open until the attempt ends
    record = std::move(loaded);
    surface.Clear();
    surface.SetForeColor(colors::Black);
    PrintMask(surface, glyph);
    regions_.Build(surface, record);
    host_.RefreshSurface();
    state.CurrentStroke = 1;
    host_.SetCaption(captions::NextStroke(state.CurrentStroke));
}

}  // namespace ordelin

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/GroupIndex.h"
#include "data/KanjiRecord.h"
#include "practice/AppState.h"
#include "practice/Surface.h"
#include "practice/WrittenStroke.h"

namespace ordelin {

class GlyphFont;
class LineReader;

// What the judging needs from the program around it: the window, the data
// tools and the tests each plug in their own.
class PracticeHost {
public:
    virtual ~PracticeHost() = default;
    // Back navigation; called first for every press on the surface.
    virtual void HandleBackClick(std::int16_t button) { (void)button; }
    virtual void SetCaption(const std::string& text) = 0;
    // Starts playing the WAV file at `path` and returns at once. Called only
    // while sound is on.
    virtual void PlaySound(const std::string& path) = 0;
    // The surface image changed and should be shown now.
    virtual void RefreshSurface() {}
};

// Captions the practice writes into the window title.
namespace captions {
inline constexpr const char* kTitle = "Ordelin";
inline constexpr const char* kWrongStart = "書き始め間違い";
inline constexpr const char* kWrong = "間違い";
std::string NextStroke(int stroke);   // "次の画数 N"
std::string Completed(int strokes);   // "正解 総画数 N"
}  // namespace captions

inline constexpr const char* kCorrectSound = "seikai.wav";
inline constexpr const char* kMistakeSound = "miss.wav";

// The data and the judging of one run: the application state, the index of
// the data set in use, the record of the kanji being practised and the
// drawing surface. Every operation runs to its end on the caller's thread.
class Session {
public:
    explicit Session(PracticeHost& host, const GlyphFont* font = nullptr);
    ~Session();

    AppState state;
    GroupIndex index;
    KanjiRecord record;
    Surface surface;

    void SetFont(const GlyphFont* font) { font_ = font; }
    const GlyphFont* Font() const { return font_; }

    // Rebuilds the index from state.DataFile; every result becomes Untried.
    // Throws DataSetError when the file cannot be read or breaks the format;
    // the index in use is then kept as it was, results included.
    void BuildIndex();

    // Loads the kanji with RecordKey `key` (group * 100 + position): reads its
    // record, prints its glyph Black on the cleared surface, asks for stroke 1.
    // Throws DataSetError when the record cannot be read or the glyph font has
    // no glyph for it, FontError when that glyph cannot be drawn or draws
    // nothing; record and surface then stay as they were and the data set
    // file is closed.
    void LoadKanji(int key);

    // Whether the data set file is open (a load leaves it open until the
    // attempt ends, another load or index build, or shutdown).
    bool DataFileOpen() const { return dataFile_ != nullptr; }
    void CloseDataFile();

    // A mouse press on the surface at (x, y) in surface pixels: back
    // navigation first, then, on an unwritten Black pixel during practice,
    // the judging. Button codes: 1 left, 2 right, 4 middle.
    void PressSurface(std::int16_t button, double x, double y);

    // A stroke written along `path` (surface pixels, from where it went down
    // to where it came up) during practice, judged on the due stroke's ink
    // with `tolerance` pixels off it (WrittenStroke.h): the due stroke
    // written turns Green as a press on it would; one begun on another
    // stroke, or past the due stroke's beginning, is judged as a press where
    // it began; the due stroke written the wrong way is 書き始め間違い;
    // anything else changes nothing.
    void WriteStroke(const std::vector<PathPoint>& path, double tolerance);
    const RegionMap& Regions() const { return regions_; }

    // Draws Blue every separator whose start pixel is not Green.
    void MarkSeparators();
    // The lowest region whose seed reads Blue, or RegionCount + 1 if none.
    int FindFilledRegion() const;
    // Paints the due stroke Green.
    void ShowCorrectStroke();
    // Asks for the next stroke.
    void AdvanceStroke();
    // Ends the attempt after its last stroke and records the result.
    void FinishKanji();
    // Shows the mistake of a press on region `pressed`: the stroke owning it Red.
    void ShowMistake(std::int16_t pressed);

private:
    void RedrawSeparatorsAfterMistake();
    // Paints the due stroke in RightStroke beside a mistake on another one.
    void ShowRightStroke(int due);
    RegionMap regions_;

    PracticeHost& host_;
    const GlyphFont* font_;
    std::unique_ptr<LineReader> dataFile_;
};

// The stroke that owns `region` (1-based), or 0 when the region counts of the
// record do not reach it.
int OwningStroke(const KanjiRecord& record, int region);

}  // namespace ordelin

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataSetError.h"
#include "practice/Session.h"

namespace ordelin::test {

// Path of a file in tests/fixtures.
std::string TestData(const std::string& name);

// The lines as a data set file: UTF-8 text encoded as code page 932, each
// line ended with CR LF (the last one only when `finalLineEnd`).
std::string DataSetBytes(const std::vector<std::string>& lines, bool finalLineEnd = true);

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

// Records what the judging tells the window.
struct RecordingHost : PracticeHost {
    std::vector<std::string> captions;
    std::vector<std::string> sounds;
    std::vector<int> backClicks;
    int refreshes = 0;
    void HandleBackClick(std::int16_t button) override { backClicks.push_back(button); }
    void SetCaption(const std::string& text) override { captions.push_back(text); }
    void PlaySound(const std::string& path) override { sounds.push_back(path); }
    void RefreshSurface() override { ++refreshes; }
    std::string Caption() const { return captions.empty() ? std::string() : captions.back(); }
};

// Fills the rectangle [x0, x1] x [y0, y1] (inclusive) with `color`.
void FillRect(Surface& surface, int x0, int y0, int x1, int y1, Color color);

// The synthetic glyph of tests/fixtures/synthetic.txt, drawn Black on a clear surface.
void DrawSyntheticGlyph(Surface& surface);

// The glyphs of the records of tests/fixtures/rules.txt, one for each rule of the
// judging that the record exercises; each is drawn Black on a clear surface.
enum class RuleGlyph { LowestSeed = 1, MarkersUpToPressed, FourFifthsProbe, MidpointHalfEven, MarkerBlocksFill };
void DrawRuleGlyph(Surface& surface, RuleGlyph glyph);

// Puts `session` in practice of `record` as kanji 1 of group 1, untried,
// with stroke 1 due, sound on and the program folder "/opt/ordelin/". The
// surface is left as it is: draw the glyph before or after.
void StartPractice(Session& session, KanjiRecord record);

// Counts the pixels of a colour inside a rectangle (inclusive).
int CountColor(const Surface& surface, Color color, int x0 = 0, int y0 = 0, int x1 = 399, int y1 = 399);

// The bytes of the file at `path`.
std::string FileBytes(const std::string& path);

// How TrueTypeWithDamagedGlyph damages a glyph: Empty takes its outline away
// (it loads and draws nothing), Broken makes it unreadable (loading fails).
enum class GlyphDamage { Empty, Broken };

// The TrueType font `font` (the bytes of its file) with glyph `index` damaged;
// every other glyph keeps its outline.
std::string TrueTypeWithDamagedGlyph(std::string font, unsigned index, GlyphDamage damage);

// The first run of three or more Latin letters in `text` outside the corner
// brackets 「」 (in which names and the file's own text are quoted), or ""
// when there is none. A Japanese message, its file name taken out, has none.
std::string EnglishWordIn(const std::string& text);

// What is wrong with the window's message of `e`, or "" when nothing is: it
// must say in Japanese that the kanji data cannot be read, then name the
// file, then the line (when the error has one) and the reason, with no
// English word outside its quotes.
std::string ProblemOfJapaneseMessage(const DataSetError& e);

}  // namespace ordelin::test

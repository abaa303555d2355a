#include "Fixtures.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "data/Items.h"

namespace ordelin::test {

std::string TestData(const std::string& name) { return std::string(ORDELIN_TEST_DATA_DIR) + "/" + name; }

std::string DataSetBytes(const std::vector<std::string>& lines, bool finalLineEnd) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string encoded;
        if (!EncodeCp932(lines[i], encoded)) encoded = lines[i];
        out += encoded;
        if (i + 1 < lines.size() || finalLineEnd) out += "\r\n";
    }
    return out;
}

TempDir::TempDir() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("ordelin-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void FillRect(Surface& surface, int x0, int y0, int x1, int y1, Color color) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) surface.SetPixel(x, y, color);
}

void DrawSyntheticGlyph(Surface& surface) {
    surface.Clear();
    FillRect(surface, 50, 190, 349, 209, colors::Black);   // stroke 1
    FillRect(surface, 190, 50, 209, 349, colors::Black);   // stroke 2
    FillRect(surface, 300, 60, 340, 100, colors::Black);   // stroke 3
    FillRect(surface, 60, 300, 80, 320, colors::Black);    // a piece without a seed
}

void DrawRuleGlyph(Surface& surface, RuleGlyph glyph) {
    surface.Clear();
    switch (glyph) {
    case RuleGlyph::LowestSeed:  // one bar holding the seeds of regions 2 and 1, in that order from the left
        FillRect(surface, 100, 190, 299, 209, colors::Black);
        break;
    case RuleGlyph::MarkersUpToPressed:  // four bars, strokes 1 to 4 from the top
        for (int top : {100, 190, 280, 360}) FillRect(surface, 100, top, 299, top + 19, colors::Black);
        surface.SetPixel(320, 290, colors::Black);  // stroke 3's marker, apart from its bar
        break;
    case RuleGlyph::FourFifthsProbe:
        FillRect(surface, 100, 100, 160, 180, colors::Black);  // stroke 1, region 1: holds both separators
        FillRect(surface, 201, 225, 230, 260, colors::Black);  // stroke 1, region 2: an island
        FillRect(surface, 300, 300, 380, 320, colors::Black);  // stroke 2
        break;
    case RuleGlyph::MidpointHalfEven:  // a bar four pixels wide, cut by a slanting separator
        FillRect(surface, 100, 60, 103, 150, colors::Black);
        break;
    case RuleGlyph::MarkerBlocksFill:
        FillRect(surface, 100, 100, 300, 119, colors::Black);  // stroke 1: regions 1 and 2, cut at x = 200
        FillRect(surface, 201, 121, 300, 140, colors::Black);  // stroke 2
        surface.SetPixel(250, 120, colors::Black);             // the one pixel joining them: stroke 1's marker
        break;
    }
}

void StartPractice(Session& session, KanjiRecord record) {
    session.record = std::move(record);
    session.state.Screen = ScreenState::Practice;
    session.state.CurrentStroke = 1;
    session.state.SelectedGroup = 1;
    session.state.SelectedKanji = 1;
    session.state.SoundOn = true;
    session.state.AppFolder = "/opt/ordelin/";
    session.index.GroupSize[1] = 1;
    session.index.GroupKanji[1] = Utf8ToCodePoints(session.record.Glyph);
    session.index.GroupStatus[1] = "0";
}

int CountColor(const Surface& surface, Color color, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += surface.GetPixel(x, y) == color;
    return n;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {
std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int k = 0; k < size; ++k) value = value << 8 | static_cast<unsigned char>(bytes.at(at + std::size_t(k)));
    return value;
}
}  // namespace

// The table directory of the font gives the places of 'head' (whose field
// indexToLocFormat says whether 'loca' holds 16- or 32-bit entries), 'loca'
// (where each glyph begins in 'glyf', the next entry where it ends) and 'glyf'.
std::string TrueTypeWithDamagedGlyph(std::string font, unsigned index, GlyphDamage damage) {
    std::size_t head = 0, loca = 0, glyf = 0;
    const std::uint32_t tables = BigEndian(font, 4, 2);
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = 12 + 16 * t;
        const std::string tag = font.substr(record, 4);
        const std::size_t offset = BigEndian(font, record + 8, 4);
        if (tag == "head") head = offset;
        if (tag == "loca") loca = offset;
        if (tag == "glyf") glyf = offset;
    }
    if (!head || !loca || !glyf) throw std::runtime_error("not a TrueType font with glyph outlines");
    const int entry = BigEndian(font, head + 50, 2) == 0 ? 2 : 4;
    const std::size_t at = loca + std::size_t(entry) * index;
    if (damage == GlyphDamage::Empty) {
        font.replace(at, std::size_t(entry), font.substr(at + std::size_t(entry), std::size_t(entry)));
    } else {
        // 32,767 contours: far more end points than the glyph's bytes hold.
        const std::size_t start = glyf + BigEndian(font, at, entry) * (entry == 2 ? 2 : 1);
        font[start] = '\x7f';
        font[start + 1] = '\xff';
    }
    return font;
}

std::string EnglishWordIn(const std::string& text) {
    const std::string open = "「", close = "」";
    std::string word;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, open.size(), open) == 0) ++depth;
        if (text.compare(i, close.size(), close) == 0 && depth > 0) --depth;
        const char c = text[i];
        if (depth == 0 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            word += c;
            continue;
        }
        if (word.size() >= 3) return word;
        word.clear();
    }
    return word.size() >= 3 ? word : "";
}

std::string ProblemOfJapaneseMessage(const DataSetError& e) {
    const std::string message = e.JapaneseMessage();
    const std::string head = "漢字データを読めません。\nファイル: " + e.File() + "\n";
    if (message.rfind(head, 0) != 0) return "does not begin with what failed and the file: " + message;
    const std::string line = std::to_string(e.Line()) + " 行目: ";
    if (e.Line() > 0 && message.compare(head.size(), line.size(), line) != 0) return "does not name the line: " + message;
    const std::string english = EnglishWordIn(message.substr(head.size()));
    if (!english.empty()) return "has the English word \"" + english + "\": " + message;
    return "";
}

}  // namespace ordelin::test

#include "databuilder/Inputs.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/Items.h"
#include "practice/GlyphFont.h"

namespace ordelin::dataset {
namespace {

std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(line);
    while (std::getline(in, item, sep)) out.push_back(item);
    return out;
}

[[noreturn]] void Fail(const std::string& path, int line, const std::string& why) {
    throw std::runtime_error(path + ":" + std::to_string(line) + ": " + why);
}

// Calls row(line number, fields) for every line of a tab-separated file that
// is neither empty nor a '#' comment; every such line must have three fields.
template <typename Row>
void ForEachRow(const std::string& path, const char* what, const char* fields, Row&& row) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open the " + what);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto f = Split(line, '\t');
        if (f.size() != 3) Fail(path, n, std::string("expected ") + fields + " separated by tabs");
        row(n, f);
    }
}

}  // namespace

std::vector<SelectionEntry> ReadSelection(const std::string& path) {
    std::vector<SelectionEntry> out;
    ForEachRow(path, "selection", "group, kanji and stroke count", [&](int n, const std::vector<std::string>& f) {
        SelectionEntry e;
        e.line = n;
        try {
            e.group = std::stoi(f[0]);
            e.strokes = std::stoi(f[2]);
        } catch (const std::exception&) {
            Fail(path, n, "group and stroke count must be numbers");
        }
        e.kanji = f[1];
        if (e.group < 1 || e.group > 7) Fail(path, n, "group must be 1 to 7");
        if (e.strokes < 1) Fail(path, n, "stroke count must be at least 1");
        if (Utf8ToCodePoints(e.kanji).size() != 1) Fail(path, n, "kanji must be one character");
        out.push_back(e);
    });
    return out;
}

std::map<std::string, std::vector<std::vector<Point>>> ReadMedians(const std::string& path) {
    std::map<std::string, std::vector<std::vector<Point>>> out;
    ForEachRow(path, "medians", "kanji, stroke and points", [&](int n, const std::vector<std::string>& f) {
        auto& strokes = out[f[0]];
        const int stroke = std::atoi(f[1].c_str());
        if (stroke != int(strokes.size()) + 1) Fail(path, n, "strokes must follow in order from 1");
        std::vector<Point> pts;
        for (const auto& pair : Split(f[2], ' ')) {
            Point p;
            if (std::sscanf(pair.c_str(), "%lf,%lf", &p.x, &p.y) != 2) Fail(path, n, "bad point " + pair);
            pts.push_back(p);
        }
        strokes.push_back(std::move(pts));
    });
    return out;
}

std::string StrokeGlyphName(char32_t ch, int stroke) {
    char buf[32];
    // As the font maker names glyphs: uniXXXX in the BMP, uXXXXX beyond it.
    std::snprintf(buf, sizeof buf, ch <= 0xFFFF ? "uni%04X.s%d" : "u%05X.s%d", unsigned(ch), stroke);
    return buf;
}

std::vector<Mask> StrokeMasks(const GlyphFont& strokeFont, char32_t ch) {
    std::vector<Mask> out;
    for (int s = 1;; ++s) {
        const unsigned index = strokeFont.GlyphIndexByName(StrokeGlyphName(ch, s));
        if (index == 0) break;
        out.push_back(strokeFont.Render(index, kSize, kSize));
    }
    return out;
}

KanjiShape LoadShape(const GlyphFont& glyphFont, const GlyphFont& strokeFont, const std::string& kanji, int strokes,
                     const std::vector<std::vector<Point>>& medians) {
    std::string code;
    if (!EncodeCp932(kanji, code))
        throw std::runtime_error(kanji + " has no code in code page 932, in which data sets are written; "
                                 "a data set cannot hold it");
    const char32_t ch = Utf8ToCodePoints(kanji).at(0);
    KanjiShape shape;
    shape.glyph = kanji;
    const unsigned index = glyphFont.GlyphIndex(ch);
    if (index == 0) throw std::runtime_error(glyphFont.Path() + " has no glyph for " + kanji);
    shape.glyphMask = glyphFont.Render(index, kSize, kSize);
    shape.strokeMasks = StrokeMasks(strokeFont, ch);
    if (int(shape.strokeMasks.size()) != strokes)
        throw std::runtime_error(strokeFont.Path() + " has " + std::to_string(shape.strokeMasks.size()) +
                                 " stroke glyphs for " + kanji + ", the selection says " + std::to_string(strokes));
    if (int(medians.size()) != strokes)
        throw std::runtime_error("the medians of " + kanji + " have " + std::to_string(medians.size()) + " strokes");
    shape.medians = medians;
    return shape;
}

}  // namespace ordelin::dataset

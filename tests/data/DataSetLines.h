#pragma once

// Data set lines for the tests of data/: records made to measure.

#include <initializer_list>
#include <string>
#include <vector>

#include "data/KanjiRecord.h"
#include "data/LineReader.h"
#include "data/RecordLoader.h"

namespace ordelin::test {

// One record of `group` with glyph `glyph`, S separators and no markers.
inline std::vector<std::string> Record(int group, const std::string& glyph, int separators = 1) {
    std::vector<std::string> lines{std::to_string(group), glyph + "," + std::to_string(separators) + ",1,1,0"};
    for (int i = 0; i < separators; ++i) lines.push_back("1,2,3,4");
    lines.insert(lines.end(), {"5", "6", "1", "0", ""});
    return lines;
}

inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> records) {
    std::vector<std::string> all;
    for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
    return all;
}

inline KanjiRecord Load(const std::string& path, long line, bool strict) {
    LineReader reader(path);
    return ReadKanjiRecord(reader, line, strict);
}

}  // namespace ordelin::test

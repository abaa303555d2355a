#include "data/KanjiSets.h"

namespace ordelin {

namespace {

std::string WithSuffix(const std::string& fileName, const char* suffix) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return fileName + suffix;
    return fileName.substr(0, dot) + suffix + fileName.substr(dot);
}

}  // namespace

const KanjiSetInfo& InfoOf(KanjiSet set) {
    for (const KanjiSetInfo& info : kKanjiSets)
        if (info.Set == set) return info;
    return kKanjiSets[0];
}

std::string DataSetFileName(DataSet dataSet, KanjiSet set) {
    const std::string name = DataSetFileName(dataSet);
    if (name.empty()) return name;
    return WithSuffix(name, InfoOf(set).Suffix);
}

std::string GlyphFontFileName(KanjiSet set) { return WithSuffix(kGlyphFontFile, InfoOf(set).Suffix); }

std::string KanjiSetName(KanjiSet set) {
    const std::string suffix = InfoOf(set).Suffix;
    return suffix.empty() ? "common" : suffix.substr(1);
}

bool KanjiSetNamed(const std::string& name, KanjiSet& set) {
    for (const KanjiSetInfo& info : kKanjiSets)
        if (KanjiSetName(info.Set) == name) {
            set = info.Set;
            return true;
        }
    return false;
}

}  // namespace ordelin

#pragma once

#include <array>
#include <string>

#include "data/DataSetTable.h"

namespace ordelin {

// The kanji sets Ordelin ships. A set is a data set in the format of the data
// set files together with the glyph font it fits: the kanji most often met
// (the set every start begins with), every kanji of one primary school grade,
// and the secondary school's jōyō kanji in two halves.
enum class KanjiSet { Common, Grade1, Grade2, Grade3, Grade4, Grade5, Grade6, Secondary1, Secondary2 };

struct KanjiSetInfo {
    KanjiSet Set;
    // The set's name as the learner reads it (UTF-8).
    const char* Label;
    // What the set adds to the names of its files: "" for the common set,
    // whose files keep the names they always had, "-grade4" for grade 4.
    const char* Suffix;
};

inline constexpr std::array<KanjiSetInfo, 9> kKanjiSets{{
    {KanjiSet::Common, "よく使う漢字", ""},
    {KanjiSet::Grade1, "1年", "-grade1"},
    {KanjiSet::Grade2, "2年", "-grade2"},
    {KanjiSet::Grade3, "3年", "-grade3"},
    {KanjiSet::Grade4, "4年", "-grade4"},
    {KanjiSet::Grade5, "5年", "-grade5"},
    {KanjiSet::Grade6, "6年", "-grade6"},
    {KanjiSet::Secondary1, "中学1", "-chugaku1"},
    {KanjiSet::Secondary2, "中学2", "-chugaku2"},
}};

// The set in use at every start.
inline constexpr KanjiSet kDefaultKanjiSet = KanjiSet::Common;

// The glyph font of the common set, in the program folder; every other set's
// font carries the set's suffix ("OrdelinKyokasho-grade4.ttf").
inline constexpr const char* kGlyphFontFile = "OrdelinKyokasho.ttf";

const KanjiSetInfo& InfoOf(KanjiSet set);

// The data set file of `set` for the rendering `dataSet`: the rendering's file
// name with the set's suffix before ".txt" ("KanjiDataXP-grade4.txt",
// "KanjiData2000-grade4.txt"); "" for DataSet::None.
std::string DataSetFileName(DataSet dataSet, KanjiSet set);

// The glyph font file that the data sets of `set` fit.
std::string GlyphFontFileName(KanjiSet set);

// The set whose suffix is `suffix`, for the tools' --set option; false when
// no set has it. The common set's name there is "common".
bool KanjiSetNamed(const std::string& name, KanjiSet& set);
// The name of `set` for the tools: its suffix without the dash, "common" for
// the common set.
std::string KanjiSetName(KanjiSet set);

}  // namespace ordelin

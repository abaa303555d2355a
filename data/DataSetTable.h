#pragma once

#include <array>
#include <string>

namespace ordelin {

// The three data sets, one per rendering generation of the glyph font.
enum class DataSet { None, XP, Win2000, WinME };

struct DataSetFile {
    DataSet Set;
    const char* FileName;
};

inline constexpr std::array<DataSetFile, 3> kDataSetFiles{{
    {DataSet::XP, "KanjiDataXP.txt"},
    {DataSet::Win2000, "KanjiData2000.txt"},
    {DataSet::WinME, "KanjiData.txt"},
}};

// The file name of a data set ("" for None).
std::string DataSetFileName(DataSet set);

// The data set start-up loads, given which files exist: XP whenever its file
// exists, else 2000, else 98/ME, else None. With 2000 and 98/ME present and XP
// missing the 2000 set is chosen: it is the newer rendering, the nearer to XP.
DataSet ChooseDataSet(bool xpExists, bool win2000Exists, bool meExists);

}  // namespace ordelin

#include "data/DataSetTable.h"

namespace ordelin {

std::string DataSetFileName(DataSet set) {
    for (const DataSetFile& f : kDataSetFiles)
        if (f.Set == set) return f.FileName;
    return {};
}

DataSet ChooseDataSet(bool xpExists, bool win2000Exists, bool meExists) {
    if (xpExists) return DataSet::XP;
    if (win2000Exists) return DataSet::Win2000;
    if (meExists) return DataSet::WinME;
    return DataSet::None;
}

}  // namespace ordelin

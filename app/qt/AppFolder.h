#pragma once

#include <QString>

namespace ordelin {

// The program folder as every file is addressed from it: `folder` followed by
// "/" unless it ends in one already (the root folder).
QString AppFolderOf(const QString& folder);

}  // namespace ordelin

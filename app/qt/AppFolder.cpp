#include "app/qt/AppFolder.h"

namespace ordelin {

QString AppFolderOf(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace ordelin

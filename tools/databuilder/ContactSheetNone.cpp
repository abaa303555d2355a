#include <cstdio>

#include "databuilder/ContactSheet.h"

namespace ordelin::dataset {

// Without Qt (the Windows build) there is no PNG painter: the checker says
// so and reports the sheet as not written.
bool WriteContactSheet(const std::string& path, const std::vector<std::vector<Surface>>&, int) {
    std::fprintf(stderr, "%s: this build of ordelin-check makes no contact sheets\n", path.c_str());
    return false;
}

}  // namespace ordelin::dataset

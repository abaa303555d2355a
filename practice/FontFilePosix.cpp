#include "practice/FontFile.h"

namespace ordelin {

FT_Error OpenFontFile(FT_Library library, const std::string& path, FT_Face* face) {
    return FT_New_Face(library, path.c_str(), 0, face);
}

}  // namespace ordelin

#include "data/HeldFiles.h"
#include "practice/FontFile.h"

namespace ordelin {

// A held font (HeldFiles.h) is read where it is held, which it never leaves.
FT_Error OpenFontFile(FT_Library library, const std::string& path, FT_Face* face) {
    if (const held_files::Bytes* held = held_files::Find(path))
        return FT_New_Memory_Face(library, held->Data, FT_Long(held->Size), 0, face);
    if (held_files::HeldOnly()) return FT_Err_Cannot_Open_Resource;
    return FT_New_Face(library, path.c_str(), 0, face);
}

}  // namespace ordelin

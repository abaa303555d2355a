#include <cstdio>

#include "data/OpenFile.h"
#include "practice/FontFile.h"

namespace ordelin {

namespace {
std::FILE* FileOf(FT_Stream stream) { return static_cast<std::FILE*>(stream->descriptor.pointer); }

// FreeType's read: `count` bytes at `offset`; a count of 0 is a seek alone,
// which returns 0 when it succeeded.
unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    std::FILE* file = FileOf(stream);
    const bool sought = _fseeki64(file, static_cast<long long>(offset), SEEK_SET) == 0;
    if (count == 0) return sought ? 0 : 1;
    return sought ? static_cast<unsigned long>(std::fread(buffer, 1, count, file)) : 0;
}

// FreeType calls this when the face is done with, and when opening it failed.
void CloseStream(FT_Stream stream) {
    std::fclose(FileOf(stream));
    delete stream;
}
}  // namespace

FT_Error OpenFontFile(FT_Library library, const std::string& path, FT_Face* face) {
    int error = 0;
    std::FILE* file = OpenForReading(path, error);
    if (!file) return FT_Err_Cannot_Open_Resource;
    long long size = -1;
    if (_fseeki64(file, 0, SEEK_END) == 0) size = _ftelli64(file);
    if (size < 0 || static_cast<unsigned long long>(size) > 0xFFFFFFFFull) {
        std::fclose(file);
        return FT_Err_Cannot_Open_Stream;
    }
    auto* stream = new FT_StreamRec{};
    stream->descriptor.pointer = file;
    stream->size = static_cast<unsigned long>(size);
    stream->read = ReadStream;
    stream->close = CloseStream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    return FT_Open_Face(library, &args, 0, face);
}

}  // namespace ordelin

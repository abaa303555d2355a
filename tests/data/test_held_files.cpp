#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Fixtures.h"
#include "data/DataSetError.h"
#include "data/GroupIndex.h"
#include "data/HeldFiles.h"
#include "data/LineReader.h"
#include "practice/GlyphFont.h"

namespace ordelin {
namespace {
using namespace test;

// `bytes` held at `path` (a path no other test holds).
void Hold(const std::string& path, const std::string& bytes) {
    unsigned char* room = held_files::Hold(path, bytes.size());
    ASSERT_NE(room, nullptr) << path << " is held already";
    std::memcpy(room, bytes.data(), bytes.size());
}

// Held files only, for the life of the object: a program without a file
// system of its own.
struct HeldOnly {
    HeldOnly() { held_files::SetHeldOnly(true); }
    ~HeldOnly() { held_files::SetHeldOnly(false); }
};

// A held file reads as the same bytes on disk would, across many buffer
// fills, to its end; an empty one is at its end at once.
TEST(HeldFiles, ReadAsTheSameFileOnDisk) {
    const std::string bytes = FileBytes(ORDELIN_DATA_SET);
    Hold("/held/KanjiDataXP.txt", bytes);
    const GroupIndex fromDisk = ReadGroupIndex(ORDELIN_DATA_SET);
    const GroupIndex held = ReadGroupIndex("/held/KanjiDataXP.txt");
    EXPECT_EQ(held.GroupKanji, fromDisk.GroupKanji);
    EXPECT_EQ(held.RecordLine, fromDisk.RecordLine);

    Hold("/held/empty.txt", "");
    LineReader empty("/held/empty.txt");
    EXPECT_TRUE(empty.AtEnd());
}

// A path is held once: a second hand-over is refused and the first bytes
// stay, as an open font reads them where they are. A held file is read
// before a file on disk at its path.
TEST(HeldFiles, HeldOnceAndBeforeTheDisk) {
    TempDir dir;
    const std::string path = dir.Write("lines.txt", "on disk\r\n");
    Hold(path, "held\r\n");
    EXPECT_EQ(held_files::Hold(path, 3), nullptr);
    LineReader reader(path);
    EXPECT_EQ(reader.ReadLine({"a line", "行"}), "held");
    EXPECT_TRUE(reader.AtEnd());
}

// With held files only, a file on disk that is not held is no file at all,
// for the data set and the glyph font alike; the held ones still read.
TEST(HeldFiles, WithHeldFilesOnlyTheDiskIsNotRead) {
    TempDir dir;
    const std::string onDisk = dir.Write("d.txt", "1\r\n");
    Hold("/held/only.txt", "1\r\n");
    HeldOnly only;
    EXPECT_THROW(LineReader{onDisk}, DataSetError);
    EXPECT_THROW(GlyphFont::Open(ORDELIN_GLYPH_FONT), FontError);
    LineReader held("/held/only.txt");
    EXPECT_EQ(held.ReadLine({"a line", "行"}), "1");
}

// The glyph font read where it is held draws every pixel as from its file.
TEST(HeldFiles, AHeldGlyphFontDrawsAsItsFile) {
    Hold("/held/OrdelinKyokasho.ttf", FileBytes(ORDELIN_GLYPH_FONT));
    const auto fromDisk = GlyphFont::Open(ORDELIN_GLYPH_FONT);
    const auto held = GlyphFont::Open("/held/OrdelinKyokasho.ttf");
    for (const char32_t ch : {U'日', U'年', U'議'}) {
        ASSERT_NE(held->GlyphIndex(ch), 0u);
        EXPECT_EQ(held->Render(held->GlyphIndex(ch), 400, 400), fromDisk->Render(fromDisk->GlyphIndex(ch), 400, 400))
            << "U+" << std::hex << unsigned(ch);
    }
}

}  // namespace
}  // namespace ordelin

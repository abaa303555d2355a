// The data set and the glyph font open by their UTF-8 paths whatever the
// characters in them and however long they are. On Windows this test program
// has no manifest, so its code page is the system's ANSI one, which holds
// none of these names whole, and the system's long-path setting is off: the
// files must open by their UTF-16 names, long ones with the \\?\ prefix.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Fixtures.h"
#include "data/DataSetError.h"
#include "data/GroupIndex.h"
#include "data/OpenFile.h"
#include "practice/GlyphFont.h"

namespace ordelin {
namespace {

std::string Utf8(const std::u8string& text) { return std::string(text.begin(), text.end()); }

// The path the test's own file calls take: on Windows through the same
// prefix, since std::filesystem does not add it.
std::filesystem::path SystemPath(const std::string& utf8) {
#ifdef _WIN32
    return std::filesystem::path(WindowsFileName(utf8));
#else
    return std::filesystem::path(utf8);
#endif
}

struct FolderCase {
    const char* what;
    std::u8string name;  // below the test's temporary folder
};

// Japanese, Korean, a kanji beyond the BMP, an accented letter; a path of more than 300 characters.
const FolderCase kFolders[] = {
    {"letters of no single code page", u8"漢字 練習/한글 𠮷 é"},
    {"a path of 300 characters and more",
     u8"long-folder-name-0123456789-0123456789-0123456789-0123456789-0123456789/"
     u8"long-folder-name-0123456789-0123456789-0123456789-0123456789-0123456789/"
     u8"long-folder-name-0123456789-0123456789-0123456789-0123456789-0123456789/"
     u8"long-folder-name-0123456789-0123456789-0123456789-0123456789-0123456789/end"},
};

// The data set and the font in the folder of case `c`: both open, and a
// missing data set is named as missing.
void ExpectFilesOpen(const FolderCase& c) {
    test::TempDir dir;
    const std::string folder = dir.Path("") + Utf8(c.name) + "/";
    ASSERT_GT(folder.size(), c.name.size());
    std::filesystem::create_directories(SystemPath(folder));
    std::filesystem::copy_file(test::TestData("ten.txt"), SystemPath(folder + "KanjiDataXP.txt"));
    std::filesystem::copy_file(ORDELIN_GLYPH_FONT, SystemPath(folder + "OrdelinKyokasho.ttf"));

    GroupIndex index;
    ASSERT_NO_THROW(index = ReadGroupIndex(folder + "KanjiDataXP.txt"));
    EXPECT_FALSE(index.GroupKanji[1].empty());
    std::unique_ptr<GlyphFont> font;
    ASSERT_NO_THROW(font = GlyphFont::Open(folder + "OrdelinKyokasho.ttf"));
    EXPECT_NE(font->GlyphIndex(U'十'), 0u);

    // A file that is not there is named as missing, not as unreadable.
    try {
        ReadGroupIndex(folder + "KanjiData2000.txt");
        ADD_FAILURE() << "read a file that does not exist";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.JapaneseReason(), "ファイルを開けません（ファイルがありません）");
    }
}

TEST(FileNames, DataSetAndGlyphFontOpenInAnyFolder) {
    for (const FolderCase& c : kFolders) {
        SCOPED_TRACE(c.what);
        ExpectFilesOpen(c);
    }
}

#ifdef _WIN32
// The name Windows opens: short paths as they are, long ones absolute with
// the prefix that lifts the limit of MAX_PATH characters.
TEST(FileNames, LongPathsGetTheLongPathPrefix) {
    const std::string part(100, 'a');
    const std::string longTail = part + "\\" + part + "\\" + part + "\\KanjiDataXP.txt";
    const std::wstring wideTail(longTail.begin(), longTail.end());
    const struct {
        std::string path;
        std::wstring name;
    } cases[] = {
        {"C:\\Ordelin\\KanjiDataXP.txt", L"C:\\Ordelin\\KanjiDataXP.txt"},
        {"C:/Ordelin/漢字.txt", L"C:/Ordelin/漢字.txt"},
        {"C:\\" + longTail, L"\\\\?\\C:\\" + wideTail},
        {"C:/" + part + "/" + part + "/" + part + "/KanjiDataXP.txt", L"\\\\?\\C:\\" + wideTail},
        {"C:\\x\\..\\" + longTail, L"\\\\?\\C:\\" + wideTail},
        {"\\\\server\\share\\" + longTail, L"\\\\?\\UNC\\server\\share\\" + wideTail},
        {"\\\\?\\C:\\" + longTail, L"\\\\?\\C:\\" + wideTail},
    };
    for (const auto& c : cases) EXPECT_TRUE(WindowsFileName(c.path) == c.name) << c.path;
}
#endif

}  // namespace
}  // namespace ordelin

// ordelin-glyph-digests: prints one line per kanji of a data set with a
// digest of its glyph as the program renders it (the glyph font at the
// surface's size, bold, black and white), so that two builds of the
// rendering (Linux and Windows) can be compared glyph by glyph:
//   U+72AC 犬 ink=<pixels> fnv=<64-bit FNV-1a of the 400 x 400 mask>
// With --dump, the listed kanji are also drawn as rows of '#' and '.'.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>

#include "data/DataSetTable.h"
#include "data/DataSetError.h"
#include "data/GroupIndex.h"
#include "data/Items.h"
#include "data/KanjiSets.h"
#include "databuilder/CommandLine.h"
#include "databuilder/ExecutableFolder.h"
#include "databuilder/Raster.h"
#include "practice/GlyphFont.h"

using namespace ordelin;
using namespace ordelin::dataset;

namespace {

void Usage() {
    std::cerr << "usage: ordelin-glyph-digests [--data FILE] [--font FILE] [--dump LIST]\n"
                 "  --data  data set whose kanji are rendered (default: KanjiDataXP.txt beside this program)\n"
                 "  --font  glyph font (default: OrdelinKyokasho.ttf beside this program)\n"
                 "  --dump  also draws the glyphs of the kanji in LIST, one text row per pixel row\n";
}

std::uint64_t Fnv1a(const std::vector<unsigned char>& bytes) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3u;
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = BesideExecutable(DataSetFileName(DataSet::XP));
    std::string fontPath = BesideExecutable(kGlyphFontFile);
    std::u32string dump;
    CommandLine args(argc, argv, Usage);
    while (args.Next()) {
        const std::string a = args.Arg();
        if (a == "--data") data = args.Value();
        else if (a == "--font") fontPath = args.Value();
        else if (a == "--dump") dump = Utf8ToCodePoints(args.Value());
        else {
            Usage();
            return 2;
        }
    }
    try {
        const auto font = GlyphFont::Open(fontPath);
        const GroupIndex index = ReadGroupIndex(data);
        const std::set<char32_t> drawn(dump.begin(), dump.end());
        for (int g = 1; g <= GroupIndex::kGroups; ++g)
            for (char32_t ch : index.GroupKanji[std::size_t(g)]) {
                const auto mask = font->Render(font->GlyphIndex(ch), kSize, kSize);
                std::size_t ink = 0;
                for (unsigned char m : mask) ink += m;
                std::printf("U+%04X %s ink=%zu fnv=%016llx\n", unsigned(ch), CodePointToUtf8(ch).c_str(), ink,
                            static_cast<unsigned long long>(Fnv1a(mask)));
                if (!drawn.count(ch)) continue;
                for (int y = 0; y < kSize; ++y) {
                    std::string row(std::size_t(kSize), '.');
                    for (int x = 0; x < kSize; ++x)
                        if (mask[std::size_t(Index(x, y))]) row[std::size_t(x)] = '#';
                    std::printf("%3d %s\n", y, row.c_str());
                }
            }
    } catch (const DataSetError& e) {
        std::cerr << e.File() << ":" << e.Line() << ": " << e.Reason() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "ordelin-glyph-digests: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

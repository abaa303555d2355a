#include "Fixtures.h"

#include <fstream>
#include <random>

#include "data/Items.h"

namespace ordelin::test {

std::string TestData(const std::string& name) { return std::string(ORDELIN_TEST_DATA_DIR) + "/" + name; }

std::string DataSetBytes(const std::vector<std::string>& lines, bool finalLineEnd) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string encoded;
        if (!EncodeCp932(lines[i], encoded)) encoded = lines[i];
        out += encoded;
        if (i + 1 < lines.size() || finalLineEnd) out += "\r\n";
    }
    return out;
}

TempDir::TempDir() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("ordelin-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void FillRect(Surface& surface, int x0, int y0, int x1, int y1, Color color) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) surface.SetPixel(x, y, color);
}

void DrawSyntheticGlyph(Surface& surface) {
    surface.Clear();
    FillRect(surface, 50, 190, 349, 209, colors::Black);   // stroke 1
    FillRect(surface, 190, 50, 209, 349, colors::Black);   // stroke 2
    FillRect(surface, 300, 60, 340, 100, colors::Black);   // stroke 3
    FillRect(surface, 60, 300, 80, 320, colors::Black);    // a piece without a seed
}

int CountColor(const Surface& surface, Color color, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += surface.GetPixel(x, y) == color;
    return n;
}

}  // namespace ordelin::test

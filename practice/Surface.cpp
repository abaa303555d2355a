#include "practice/Surface.h"

#include <algorithm>

namespace ordelin {

Surface::Surface(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(std::size_t(width_) * std::size_t(height_), colors::White.Rgb()) {}

void Surface::Clear() { std::fill(pixels_.begin(), pixels_.end(), colors::White.Rgb()); }

std::optional<Color> Surface::GetPixel(long x, long y) const {
    if (!Inside(x, y)) return std::nullopt;
    return Color::FromRgb(pixels_[std::size_t(y) * width_ + std::size_t(x)]);
}

void Surface::SetPixel(long x, long y, Color color) {
    if (Inside(x, y)) pixels_[std::size_t(y) * width_ + std::size_t(x)] = color.Rgb();
}

// Scanline fill: each popped seed is widened to the whole run of the area's
// colour on its row, the run is painted, and one new seed is pushed for every
// run of the area's colour directly above and below it.
void Surface::ExtFloodFill(long x, long y, Color area) {
    if (!Inside(x, y)) return;
    const std::uint32_t target = area.Rgb();
    const std::uint32_t paint = fill_.Rgb();
    std::uint32_t* px = pixels_.data();
    const std::size_t w = std::size_t(width_);
    if (px[std::size_t(y) * w + std::size_t(x)] != target || paint == target) return;

    fillStack_.clear();
    fillStack_.push_back(std::uint32_t(std::size_t(y) * w + std::size_t(x)));
    while (!fillStack_.empty()) {
        const std::size_t p = fillStack_.back();
        fillStack_.pop_back();
        if (px[p] != target) continue;
        const std::size_t row = p - p % w;
        std::size_t left = p, right = p;
        while (left > row && px[left - 1] == target) --left;
        while (right + 1 < row + w && px[right + 1] == target) ++right;
        std::fill(px + left, px + right + 1, paint);

        auto pushRuns = [&](std::size_t rowStart) {
            const std::uint32_t* q = px + rowStart + (left - row);
            const std::uint32_t* const end = px + rowStart + (right - row) + 1;
            while (q < end) {
                while (q < end && *q != target) ++q;
                if (q == end) break;
                fillStack_.push_back(std::uint32_t(q - px));
                while (q < end && *q == target) ++q;
            }
        };
        if (row >= w) pushRuns(row - w);
        if (row + w < pixels_.size()) pushRuns(row + w);
    }
}

// Pixels outside the image are passed over, not clipped away, so the covered
// pixels of a line never depend on the image size.
void Surface::Line(long x1, long y1, long x2, long y2) {
    ForEachLinePixel(x1, y1, x2, y2, [this](long x, long y) { SetPixel(x, y, fore_); });
}

}  // namespace ordelin

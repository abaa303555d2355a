#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "practice/Color.h"

namespace ordelin {

// The drawing surface: a persistent image of exact RGB colours, with the pixel
// operations the judging is built from. Coordinates are pixels, x to the right
// and y downwards from the top-left pixel. Every operation is safe for any
// coordinates: reads outside the image give no colour, writes outside it are
// dropped, so no record can make the program paint outside its surface.
class Surface {
public:
    static constexpr int kDefaultSize = 400;

    explicit Surface(int width = kDefaultSize, int height = kDefaultSize);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Whole image White.
    void Clear();

    // The pixel's colour; std::nullopt (equal to no colour) outside the image.
    std::optional<Color> GetPixel(long x, long y) const;
    void SetPixel(long x, long y, Color color);

    // Fills, with the fill colour, every pixel of exactly the colour `area`
    // that is four-connected (never diagonally) to (x, y). Does nothing when
    // (x, y) is outside the image or has another colour. Iterative, so a fill
    // of the whole image needs no deep stack.
    void ExtFloodFill(long x, long y, Color area);

    // A one-pixel line in the fore colour from (x1, y1) to (x2, y2): the
    // pixels of ForEachLinePixel.
    void Line(long x1, long y1, long x2, long y2);

    void SetForeColor(Color c) { fore_ = c; }
    void SetFillColor(Color c) { fill_ = c; }
    Color ForeColor() const { return fore_; }
    Color FillColor() const { return fill_; }

    // Row-major pixels as 0xRRGGBB, Width() * Height() of them.
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    std::uint32_t* MutablePixels() { return pixels_.data(); }

private:
    bool Inside(long x, long y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    Color fore_ = colors::Black;
    Color fill_ = colors::Black;
    std::vector<std::uint32_t> fillStack_;  // reused by ExtFloodFill
};

// Visits the pixels of the one-pixel line from (x1, y1) to (x2, y2) in order,
// both ends included. Successive pixels always share an edge, so the line
// stops a four-neighbour fill even where it runs diagonally: at every step it
// moves either along x or along y, whichever keeps it nearer the ideal line
// (ties step along y). The data set builder plans separators on these pixels.
template <typename Visit>
void ForEachLinePixel(long x1, long y1, long x2, long y2, Visit&& visit) {
    const long nx = x2 >= x1 ? x2 - x1 : x1 - x2;
    const long ny = y2 >= y1 ? y2 - y1 : y1 - y2;
    const long sx = x2 >= x1 ? 1 : -1;
    const long sy = y2 >= y1 ? 1 : -1;
    long x = x1, y = y1;
    visit(x, y);
    for (long ix = 0, iy = 0; ix < nx || iy < ny;) {
        // Compare (ix + 0.5) / nx with (iy + 0.5) / ny without division.
        if ((2 * ix + 1) * ny < (2 * iy + 1) * nx) {
            x += sx;
            ++ix;
        } else {
            y += sy;
            ++iy;
        }
        visit(x, y);
    }
}

}  // namespace ordelin

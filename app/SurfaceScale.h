#pragma once

#include <cstddef>
#include <cstdint>

namespace ordelin {

// The surface on a screen that draws it at `ratio` device pixels to the
// surface pixel (1.25, 1.5, 2 on a display scaled to 125, 150 or 200 %),
// nearest neighbour, never smoothed: device pixel d along an edge shows the
// surface pixel under its centre, and a press on d is judged on that same
// pixel. Every window draws and maps its presses with these, so that what a
// learner sees under the pointer is what is judged.

// The surface pixel drawn on device pixel `devicePixel` (counted from the
// surface's edge), along an edge of `size` surface pixels; device pixels
// beyond the surface give its nearest edge pixel.
int SurfacePixelOn(int devicePixel, double ratio, int size);

// The first device pixel that shows surface pixel `surfacePixel`; the same
// number is the device length of the first `surfacePixel` pixels, so the
// surface is DeviceEdgeOf(400) device pixels wide and a cell from surface
// pixel a up to b covers device pixels DeviceEdgeOf(a) to DeviceEdgeOf(b) - 1.
int DeviceEdgeOf(int surfacePixel, double ratio);

// Copies rows of 32-bit pixels, `width` x `height` of them (`fromStride`
// pixels from one row to the next), into `to` at `ratio`: DeviceEdgeOf(width)
// x DeviceEdgeOf(height) pixels, `toStride` pixels a row, each the pixel
// SurfacePixelOn names.
void ScaleNearest(const std::uint32_t* from, int width, int height, std::size_t fromStride, double ratio,
                  std::uint32_t* to, std::size_t toStride);

}  // namespace ordelin

#pragma once

#include <cstdint>
#include <optional>

namespace ordelin {

class Surface;

// How a press came: alone, or as the second press of a double press (the
// same pointer and button again soon after and near the first), which a
// learner makes on a cell by habit.
enum class PressKind { Single, SecondOfDouble };

// What pressed: a mouse is exact; a fingertip or a pen tip covers more than
// a stroke's width and is given ink near where it lands.
enum class PointerKind : std::uint8_t { Mouse, Touch, Pen };

// A pointer event as a face reads it from its toolkit, before the shell
// decides what it means.
struct PointerEvent {
    PointerKind Kind = PointerKind::Mouse;
    // The toolkit's number for the pointer: each finger on a screen has its
    // own while it is down. The mouse keeps one.
    std::int64_t Id = 0;
    // 1 left, 2 right, 4 middle; a finger or a pen tip is 1.
    std::int16_t Button = 1;
    // A millisecond clock that may wrap round.
    std::uint32_t TimeMs = 0;
    // Where, in device-independent pixels from the surface's top-left
    // corner (negative or beyond the surface outside it).
    double X = 0;
    double Y = 0;
    // Device pixels to the device-independent pixel (1, 1.25, 1.5, 2, 3),
    // and the surface's side as shown, in device-independent pixels: 400 in
    // a window, whatever fits the screen on a web page.
    double DevicePixelRatio = 1;
    double SurfaceSide = 400;
};

// The system's double-click limits: the time in milliseconds, and the
// rectangle centred on the first press, in device-independent pixels, that
// a mouse's second press falls in.
struct DoubleClickLimits {
    std::uint32_t TimeMs = 500;
    double Width = 4;
    double Height = 4;
};

// A finger's or a pen's second press pairs within this distance of the
// first, in device-independent pixels: a child's double tap drifts far more
// than a mouse's double click.
inline constexpr double kTouchPairDistance = 24;

// A finger or pen press on White is taken to the nearest unjudged ink within
// this distance, in device-independent pixels: 3.5 mm on a 10.2-inch iPad
// (132 to the inch), 3.4 mm on an 11.6-inch Chromebook (135 to the inch),
// 3.0 mm on a phone (about 153 to the inch).
inline constexpr double kSnapRadius = 18;

// A pointer that moves less than this between going down and coming up, in
// device-independent pixels, was pressed, not written with.
inline constexpr double kMoveSlop = 4;
// A finger or a pen held still this long, in milliseconds, is a press and
// hold: the right click of a touch screen.
inline constexpr std::uint32_t kHoldMs = 500;

// The surface pixel drawn under an event: nearest neighbour at the scale the
// surface is shown at, as SurfaceScale draws it (clamped to the edge for
// points outside).
struct SurfacePoint {
    int X = 0;
    int Y = 0;
};
SurfacePoint SurfacePointOf(const PointerEvent& event, int surfaceSize);

// The nearest pixel of unjudged ink (Black) to (x, y) within `radius`
// pixels, (x, y) itself when it is ink; the first met row by row wins a tie.
std::optional<SurfacePoint> NearestInk(const Surface& surface, int x, int y, double radius);

// Tells the second press of a double press from a single one: the same
// pointer kind and button as the press just before, within the double-click
// time, and near it (inside the system's double-click rectangle for a mouse,
// within kTouchPairDistance for a finger or pen). Anything else that the
// learner does between the two (戻る, a menu, a key) ends the pair, and a
// press that completes one is not the first of another.
class PressPairing {
public:
    PressKind Next(const PointerEvent& event, const DoubleClickLimits& limits);
    void Break() { open_ = false; }

private:
    bool open_ = false;  // the last press may start a double press
    PointerEvent last_;
};

}  // namespace ordelin

// The geometry of a stroke's median: the pen's path from where the stroke
// begins, as a polyline in surface pixels.

#include <algorithm>
#include <cmath>
#include <limits>

#include "databuilder/PlanSteps.h"

namespace ordelin::dataset {

double ArcPosition(const std::vector<Point>& line, double x, double y) {
    if (line.size() < 2) return 0;
    double best = std::numeric_limits<double>::max(), bestArc = 0, arc = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const double ax = line[i].x, ay = line[i].y;
        const double dx = line[i + 1].x - ax, dy = line[i + 1].y - ay;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double px = ax + t * dx - x, py = ay + t * dy - y;
        const double d2 = px * px + py * py;
        if (d2 < best) {
            best = d2;
            bestArc = arc + t * std::sqrt(len2);
        }
        arc += std::sqrt(len2);
    }
    return bestArc;
}

double MedianLength(const std::vector<Point>& median) {
    double total = 0;
    for (std::size_t i = 0; i + 1 < median.size(); ++i)
        total += std::hypot(median[i + 1].x - median[i].x, median[i + 1].y - median[i].y);
    return total;
}

Point PointAlong(const std::vector<Point>& median, double arc) {
    if (median.empty()) return {};
    double at = 0;
    for (std::size_t i = 0; i + 1 < median.size(); ++i) {
        const double len = std::hypot(median[i + 1].x - median[i].x, median[i + 1].y - median[i].y);
        if (at + len >= arc && len > 0) {
            const double t = std::max(0.0, arc - at) / len;
            return {median[i].x + t * (median[i + 1].x - median[i].x), median[i].y + t * (median[i + 1].y - median[i].y)};
        }
        at += len;
    }
    return median.back();
}

namespace {

// The way the stroke sets off: from its first median point to the point
// `reach` pixels further along (or half way, for a short stroke), so that the
// entry of the brush does not count as the direction.
Point StartHeading(const std::vector<Point>& median, double reach) {
    const Point p = PointAlong(median, std::min(reach, MedianLength(median) / 2));
    return {p.x - median[0].x, p.y - median[0].y};
}

}  // namespace

int StartDirection(const std::vector<Point>& median) {
    if (median.size() < 2) return 0;
    const Point d = StartHeading(median, 60);
    if (d.x == 0 && d.y == 0) return 0;
    if (std::fabs(d.x) >= std::fabs(d.y)) return d.x > 0 ? 1 : 3;
    return d.y > 0 ? 2 : 4;
}

}  // namespace ordelin::dataset

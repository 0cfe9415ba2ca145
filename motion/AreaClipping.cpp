#include "motion/AreaClipping.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kv {

namespace {

// One side of the picture: which vertices lie inside it, and where an edge crosses it.
struct ClipEdge {
    bool vertical;   // a left or right edge (x fixed), else a top or bottom one
    int64_t at;      // its x or y
    bool keepBelow;  // inside is the side of smaller coordinates
};

bool Inside(const Vertex& v, const ClipEdge& edge) {
    const int64_t c = edge.vertical ? v.x : v.y;
    return edge.keepBelow ? c <= edge.at : c >= edge.at;
}

Vertex Crossing(const Vertex& a, const Vertex& b, const ClipEdge& edge) {
    const double ca = edge.vertical ? a.x : a.y, cb = edge.vertical ? b.x : b.y;
    const double oa = edge.vertical ? a.y : a.x, ob = edge.vertical ? b.y : b.x;
    const double t = (static_cast<double>(edge.at) - ca) / (cb - ca);
    const auto other = static_cast<int32_t>(std::lround(oa + t * (ob - oa)));
    const auto fixed = static_cast<int32_t>(edge.at);
    return edge.vertical ? Vertex{fixed, other} : Vertex{other, fixed};
}

// Sutherland-Hodgman against one side.
std::vector<Vertex> ClipAgainst(const std::vector<Vertex>& polygon, const ClipEdge& edge) {
    std::vector<Vertex> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& current = polygon[i];
        const Vertex& previous = polygon[(i + polygon.size() - 1) % polygon.size()];
        const bool currentIn = Inside(current, edge), previousIn = Inside(previous, edge);
        if (currentIn != previousIn) out.push_back(Crossing(previous, current, edge));
        if (currentIn) out.push_back(current);
    }
    return out;
}

}  // namespace

std::vector<Vertex> ClipPolygonsToPicture(const std::vector<Vertex>& polygons, int32_t width, int32_t height) {
    const ClipEdge sides[] = {{true, 0, false}, {true, width, true}, {false, 0, false}, {false, height, true}};
    std::vector<std::vector<Vertex>> kept;
    for (std::vector<Vertex> polygon : SplitPolygons(polygons)) {
        const bool allInside = std::all_of(polygon.begin(), polygon.end(), [&](const Vertex& v) {
            return std::all_of(std::begin(sides), std::end(sides), [&](const ClipEdge& side) { return Inside(v, side); });
        });
        if (allInside) {
            kept.push_back(std::move(polygon));
            continue;
        }
        for (const ClipEdge& side : sides) polygon = ClipAgainst(polygon, side);
        if (polygon.size() >= 3) kept.push_back(std::move(polygon));
    }
    return JoinPolygons(kept);
}

}  // namespace kv

#pragma once

#include "motion/MonitoredArea.h"

#include <cstdint>
#include <vector>

namespace kv {

// The area's polygons (a flat list with separators) cut to the picture, 0 .. width and
// 0 .. height: what lay outside is dropped, the edges are cut where they leave the picture,
// and a polygon with nothing left inside goes. Polygons inside stay as they are.
std::vector<Vertex> ClipPolygonsToPicture(const std::vector<Vertex>& polygons, int32_t width, int32_t height);

}  // namespace kv

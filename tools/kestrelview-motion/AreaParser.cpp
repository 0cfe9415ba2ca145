/*
 * Parses the --area text into polygons of vertices. The text is split at ';' into polygons, and
 * each polygon at blanks and tabs into "x,y" words. Each word becomes a Vertex, checked against
 * the coordinate range. Any failure throws std::runtime_error that quotes the word or the
 * polygon's number.
 */
#include "tools/kestrelview-motion/AreaParser.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace kv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // Empty parts are kept: "a;;b" gives three parts, and a trailing ';' gives an empty last
        // one. ParseArea then rejects such a part as a polygon with no vertices.
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::vector<std::string_view> BlankSeparatedWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        // Runs of blanks, and blanks at either end, give no empty words.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool ParseCoordinate(std::string_view text, int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Fails on "12," (empty y), "+5", a value outside int32, and trailing characters such as "3a".
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

Vertex ParseVertex(std::string_view word) {
    // Only the first comma splits, so "1,2,3" leaves "2,3" as y, which fails to parse.
    const std::size_t comma = word.find(',');
    Vertex vertex;
    if (comma == std::string_view::npos || !ParseCoordinate(word.substr(0, comma), vertex.x) ||
        !ParseCoordinate(word.substr(comma + 1), vertex.y))
        throw std::runtime_error("'" + std::string(word) + "' is not a vertex x,y of two 32-bit integers");
    // The rasteriser's range, checked here so that a bad area fails before the first frame.
    const std::string lowest = std::to_string(-MaxAreaCoordinate);
    // x is bounded above by PolygonSeparatorX rather than by MaxAreaCoordinate, so its upper limit
    // differs from y's.
    if (vertex.x >= PolygonSeparatorX)
        throw std::runtime_error("x of vertex '" + std::string(word) + "' must be below " +
                                 std::to_string(PolygonSeparatorX));
    if (vertex.x < -MaxAreaCoordinate)
        throw std::runtime_error("x of vertex '" + std::string(word) + "' must be at least " + lowest);
    if (vertex.y < -MaxAreaCoordinate || vertex.y > MaxAreaCoordinate)
        throw std::runtime_error("y of vertex '" + std::string(word) + "' must lie from " + lowest + " to " +
                                 std::to_string(MaxAreaCoordinate));
    return vertex;
}

}  // namespace

std::vector<std::vector<Vertex>> ParseArea(std::string_view text) {
    std::vector<std::vector<Vertex>> polygons;
    for (const std::string_view polygonText : SplitAt(text, ';')) {
        std::vector<Vertex> polygon;
        for (const std::string_view word : BlankSeparatedWords(polygonText)) polygon.push_back(ParseVertex(word));
        // Polygons are counted from 1: empty text gives "polygon 1 has no vertices", and "1,1
        // 2,2;" gives "polygon 2 has no vertices".
        if (polygon.empty())
            throw std::runtime_error("polygon " + std::to_string(polygons.size() + 1) + " has no vertices");
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

}  // namespace kv
